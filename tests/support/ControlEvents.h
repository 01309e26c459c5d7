// ControlEvents: what a dialog that tracks a click itself sends to the control: its hit, then the command it
// carries. Each is sent to the control's event target and goes on up to its window as a real one does.
#pragma once

#include <Carbon/Carbon.h>

// An event of the class and kind whose direct object is `data`, sent to `control`; the handlers' status.
inline OSStatus SendToControl(ControlRef control, UInt32 eventClass, UInt32 kind, EventParamType type, ByteCount size,
                              void const* data) {
  EventRef event = nullptr;
  OSStatus status = CreateEvent(nullptr, eventClass, kind, 0, kEventAttributeUserEvent, &event);
  if (status != noErr) return status;
  SetEventParameter(event, kEventParamDirectObject, type, size, data);
  status = SendEventToEventTarget(event, GetControlEventTarget(control));
  ReleaseEvent(event);
  return status;
}

// A control hit on `control`.
inline OSStatus SendControlHit(ControlRef control) {
  return SendToControl(control, kEventClassControl, kEventControlHit, typeControlRef, sizeof(control), &control);
}

// A command-process event carrying `command`, sent to `control`.
inline OSStatus SendCommandToControl(ControlRef control, HICommandExtended const& command) {
  return SendToControl(control, kEventClassCommand, kEventCommandProcess, typeHICommand, sizeof(command), &command);
}
