// The event plumbing the option control wrappers share.
#include "OptionControlEvents.h"

EventTypeSpec const kOptionControlEvents[2] = {{kEventClassControl, kEventControlClick},
                                               {kEventClassControl, kEventControlHit}};

ControlRef EventControl(EventRef event) {
  ControlRef control = nullptr;
  if (GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof(control), nullptr, &control) !=
      noErr)
    return nullptr;
  return control;
}

CFStringRef CopyOptionTitle(CFStringRef translation) {
  return CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, CFSTR("%@: "), translation ? translation : CFSTR(""));
}
