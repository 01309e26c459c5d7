// The event plumbing the option control wrappers share.
#include "OptionControlEvents.h"

#include <iterator>

namespace {

// Gives the option control wrappers their title text, the control an event names, and a handler
// registration whose handler and procedure are created and released as a pair.
EventTypeSpec const kOptionControlEvents[] = {{kEventClassControl, kEventControlClick},
                                              {kEventClassControl, kEventControlHit}};

}  // namespace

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

bool OptionControlHandler::Install(ControlRef control, EventHandlerProcPtr procedure, void* userData) {
  if (mHandler != nullptr) return true;
  if (control == nullptr) return false;
  mProcedure = NewEventHandlerUPP(procedure);
  if (InstallEventHandler(GetControlEventTarget(control), mProcedure, std::size(kOptionControlEvents),
                          kOptionControlEvents, userData, &mHandler) != noErr) {
    mHandler = nullptr;
    // Disposes the procedure made above; mHandler is already null, so no handler that failed to
    // install is removed.
    Remove();
    return false;
  }
  return true;
}

void OptionControlHandler::Remove() {
  // The handler goes before its procedure, because an installed handler still calls through it.
  // Both members end null, so a second call does nothing and Install can run again.
  if (mHandler != nullptr) RemoveEventHandler(mHandler);
  mHandler = nullptr;
  if (mProcedure != nullptr) DisposeEventHandlerUPP(mProcedure);
  mProcedure = nullptr;
}
