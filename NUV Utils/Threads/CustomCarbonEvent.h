// CustomCarbonEvent and EventHack: commands posted from any thread to a window on the main event queue.
#pragma once

#include <Carbon/Carbon.h>

// A Carbon event of a given class and kind carrying an HICommand, for one window.
class CustomCarbonEvent {
 public:
  // An event for the window (invalid for a null window) with the command as its direct object.
  CustomCarbonEvent(HICommand const& command, WindowRef window, UInt32 eventClass, UInt32 eventKind);
  virtual ~CustomCarbonEvent();
  CustomCarbonEvent(CustomCarbonEvent const&) = delete;
  CustomCarbonEvent& operator=(CustomCarbonEvent const&) = delete;

  // Adds a parameter; -50 when the event is not valid.
  OSStatus addParameter(EventParamName name, void const* data, ByteCount size, EventParamType type);
  // Sets the post target; -50 when the event is not valid or the target is null.
  OSStatus setEventTarget(EventTargetRef target);
  // Posts the event to the window (on the main queue when `queue` is null) and wakes the main loop.
  void send(EventQueueRef queue, EventPriority priority);
  bool isValid() const { return mValid; }

 private:
  WindowRef mWindow;
  bool mValid;
  EventRef mEvent;
};

// The run-loop source that wakes the main loop after a worker posts an event.
class EventHack {
 public:
  EventHack();
  // Installs the source once per process: 0, -1 when already done, -5 when it cannot be made.
  static int testHack();
  // Signals the source and wakes the main event loop's run loop.
  static void wakeHack();
  // The source's perform callback; does nothing.
  static void TkMacOSXRunLoopSourcePeform(void* info);
};

extern EventHack gEventHack;
