// Gestalt: the process-wide registry of system facts by four-character selector.
#pragma once
#include <CoreServices/MacTypes.h>

enum {
  gestaltSystemVersion = 'sysv',
  gestaltSystemVersionMajor = 'sys1',
  gestaltSystemVersionMinor = 'sys2',
  gestaltSystemVersionBugFix = 'sys3'
};

#ifdef __cplusplus
extern "C" {
#endif

// Reads the value of a selector into *response; gestaltUndefSelectorErr when unknown.
OSErr Gestalt(OSType selector, SInt32* response);
// Registers a new selector; gestaltDupSelectorErr when it exists.
OSErr NewGestaltValue(OSType selector, SInt32 newValue);
// Changes an existing selector's value; gestaltUndefSelectorErr when unknown.
OSErr ReplaceGestaltValue(OSType selector, SInt32 replacementValue);
// Sets a selector's value, registering it when new.
OSErr SetGestaltValue(OSType selector, SInt32 newValue);
// Removes a selector; gestaltUndefSelectorErr when unknown.
OSErr DeleteGestaltValue(OSType selector);

#ifdef __cplusplus
}
#endif
