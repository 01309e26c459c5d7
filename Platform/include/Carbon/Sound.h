// Sound Manager: the system beep.
#pragma once
#include <CoreServices/MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

// Sounds the system alert; here it is counted so callers can be observed.
void SysBeep(short duration);
// Returns how many times SysBeep has been called in this process.
UInt32 SysBeepCount(void);
// Sets the SysBeep counter back to zero.
void SysBeepResetCount(void);

#ifdef __cplusplus
}
#endif
