// Interface Builder runtime: NIB references of a bundle and windows made from their descriptions.
#pragma once
#include <CoreServices/MacTypes.h>
#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFBundle.h>
#include <Carbon/MacWindows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaqueIBNibRef* IBNibRef;

enum {
  kIBCarbonRuntimeCantFindNibFile = -10960,
  kIBCarbonRuntimeObjectNotOfRequestedType = -10961,
  kIBCarbonRuntimeCantFindObject = -10962
};

// Opens "<name>.nib" from the bundle's (localized) resources; a file that is missing gives -10960, one
// that is not a valid description gives -10961.
OSStatus CreateNibReferenceWithCFBundle(CFBundleRef bundle, CFStringRef nibName, IBNibRef* outNibRef);
// Opens "<name>.nib" from the main bundle.
OSStatus CreateNibReference(CFStringRef nibName, IBNibRef* outNibRef);
// Makes a new hidden window with its controls from the named description; -10962 when there is none.
OSStatus CreateWindowFromNib(IBNibRef nibRef, CFStringRef name, WindowRef* outWindow);
// Releases a NIB reference (windows made from it live on).
void DisposeNibReference(IBNibRef nibRef);

#ifdef __cplusplus
}
#endif
