// The event plumbing the option control wrappers share.
#pragma once

#include <Carbon/Carbon.h>

// The control a control event names, or null.
ControlRef EventControl(EventRef event);
// The events an option control's handler takes: clicks and hits.
extern EventTypeSpec const kOptionControlEvents[2];
// The option's translation followed by ": " as a new string (caller releases).
CFStringRef CopyOptionTitle(CFStringRef translation);
