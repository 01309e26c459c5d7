// Component Manager: component instances and closing them.
#pragma once
#include <CoreServices/MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ComponentInstanceRecord* ComponentInstance;
typedef SInt32 ComponentResult;

enum { badComponentInstance = (SInt32)0x80008001 };

// Closes a component instance; badComponentInstance for one that is not open.
OSErr CloseComponent(ComponentInstance instance);

#ifdef __cplusplus
}
#endif
