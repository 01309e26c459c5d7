// CustomCarbonEvent and EventHack: commands posted from any thread to a window on the main event queue.
#include "CustomCarbonEvent.h"

#include <atomic>

namespace {
// Wraps a command in a Carbon event, posts it to a window's target and wakes the main loop so that
// it is noticed. The wake-up uses one run-loop source, installed once through gEventHack and
// shared by all senders.
std::atomic<bool> gHackInstalled{false};
CFRunLoopRef gHackRunLoop = nullptr;
std::atomic<CFRunLoopSourceRef> gHackSource{nullptr};
}  // namespace

EventHack gEventHack;

CustomCarbonEvent::CustomCarbonEvent(HICommand const& command, WindowRef window, UInt32 eventClass, UInt32 eventKind)
    : mWindow(window), mValid(false), mEvent(nullptr) {
  if (window == nullptr) return;
  if (CreateEvent(kCFAllocatorDefault, eventClass, eventKind, GetCurrentEventTime(), kEventAttributeUserEvent,
                  &mEvent) != noErr) {
    mEvent = nullptr;
    return;
  }
  // The event can exist while mValid is false; the destructor therefore tests mEvent.
  mValid = SetEventParameter(mEvent, kEventParamDirectObject, typeHICommand, sizeof(HICommand), &command) == noErr;
}

CustomCarbonEvent::~CustomCarbonEvent() {
  if (mEvent != nullptr) ReleaseEvent(mEvent);
}

OSStatus CustomCarbonEvent::addParameter(EventParamName name, void const* data, ByteCount size, EventParamType type) {
  if (!mValid) return paramErr;
  return SetEventParameter(mEvent, name, type, size, data);
}

OSStatus CustomCarbonEvent::setEventTarget(EventTargetRef target) {
  if (!mValid || target == nullptr) return paramErr;
  return SetEventParameter(mEvent, kEventParamPostTarget, typeEventTargetRef, sizeof(target), &target);
}

void CustomCarbonEvent::send(EventQueueRef queue, EventPriority priority) {
  if (!mValid) return;
  // The target travels as a parameter of the event, so it must be set before posting.
  setEventTarget(GetWindowEventTarget(mWindow));
  PostEventToQueue(queue != nullptr ? queue : GetMainEventQueue(), mEvent, priority);
  EventHack::wakeHack();
}

EventHack::EventHack() { testHack(); }

int EventHack::testHack() {
  if (gHackInstalled.exchange(true)) return -1;
  gHackRunLoop = CFRunLoopGetCurrent();
  CFRunLoopSourceContext context{};
  context.perform = &EventHack::TkMacOSXRunLoopSourcePeform;
  CFRunLoopSourceRef source = CFRunLoopSourceCreate(kCFAllocatorDefault, 0, &context);
  if (source == nullptr) return -5;
  // The common modes keep the source active in more than the default mode.
  CFRunLoopAddSource(gHackRunLoop, source, kCFRunLoopCommonModes);
  gHackSource = source;
  // The run loop keeps the source.
  CFRelease(source);
  return 0;
}

void EventHack::wakeHack() {
  CFRunLoopSourceRef source = gHackSource.load();
  if (source == nullptr) return;
  // Signalling only marks the source as ready; a sleeping run loop also needs the explicit
  // wake-up.
  CFRunLoopSourceSignal(source);
  CFRunLoopWakeUp(GetCFRunLoopFromEventLoop(GetMainEventLoop()));
}

void EventHack::TkMacOSXRunLoopSourcePeform(void*) {}
