// The event plumbing the option control wrappers share.
#pragma once

#include <Carbon/Carbon.h>

// The control a control event names, or null.
ControlRef EventControl(EventRef event);
// The option's translation followed by ": " as a new string (caller releases).
CFStringRef CopyOptionTitle(CFStringRef translation);

// The click and hit handler of one option control, installed at most once and removed with its owner.
class OptionControlHandler {
 public:
  OptionControlHandler() = default;
  ~OptionControlHandler() { Remove(); }

  OptionControlHandler(OptionControlHandler const&) = delete;
  OptionControlHandler& operator=(OptionControlHandler const&) = delete;

  // Installs the procedure with its user data on the control; true when installed (now or before).
  bool Install(ControlRef control, EventHandlerProcPtr procedure, void* userData);
  // Removes the handler and disposes its procedure.
  void Remove();

 private:
  EventHandlerRef mHandler = nullptr;
  EventHandlerUPP mProcedure = nullptr;
};

// How a wrapper answers a click or hit: on its own visible control `act(control)` runs and the event goes
// on (-9874); a hit on another control is taken (noErr), a click passed on; any other event is taken.
template <typename Act>
OSStatus RouteOptionControlEvent(EventRef event, ControlRef own, Act act) {
  if (GetEventClass(event) != kEventClassControl) return noErr;
  const UInt32 kind = GetEventKind(event);
  if (kind != kEventControlHit && kind != kEventControlClick) return noErr;
  if (own == nullptr || !IsControlVisible(own)) return noErr;
  ControlRef control = EventControl(event);
  if (control == own) {
    act(control);
    return eventNotHandledErr;
  }
  return kind == kEventControlHit ? noErr : eventNotHandledErr;
}
