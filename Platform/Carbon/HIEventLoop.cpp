// The main event loop: the injectable event clock, the thread-safe main queue, timers and RunCurrentEventLoop.
#include "HIObjects.h"
#include <Carbon/HIViewInspection.h>
#include <Carbon/ScriptedUser.h>
#include <CoreFoundation/CFRunLoop.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>

namespace {

// Times this close count as equal, so sums of intervals do not miss a fire by a rounding error.
const EventTime kTimeSlack = 1e-7;

// Captured during static initialization, so the thread that initializes this file's statics is the
// one treated as main.
const std::thread::id gMainThread = std::this_thread::get_id();

bool OnMainThread() { return std::this_thread::get_id() == gMainThread; }

struct EventClock {
  std::mutex mutex;
  bool manual = false;
  // Read only while manual is set; otherwise ClockNow asks the system clock.
  EventTime manualNow = 0;
};

EventClock& TheClock() {
  static EventClock* clock = new EventClock;
  return *clock;
}

EventTime SystemNow() {
  using namespace std::chrono;
  // The steady clock does not jump when the wall clock is changed, so delays keep their length.
  // Its values are seconds from an arbitrary start, not a time of day.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct QueuedEvent {
  EventRef event;
  EventPriority priority;
};

// The mutex guards both the events and the quit flag, and the condition variable announces a
// change to either. Events are kept with the highest priority first, and in posting order within
// one priority.
struct MainQueue {
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<QueuedEvent> events;
  bool quitRequested = false;
};

MainQueue& TheQueue() {
  static MainQueue* queue = new MainQueue;  // workers may still post while statics are destroyed
  return *queue;
}

// A repeating timer's fires are counted from its first one, so that they do not drift.
struct TimerRecord {
  uint32_t handle;
  EventTime firstFire;
  uint64_t fired;
  EventTimerInterval interval;
  EventLoopTimerUPP proc;
  void* userData;

  // With a first fire at 10, an interval of 0.5 and 3 fires done, the next is at 11.5. Multiplying
  // avoids the rounding error that repeated addition would build up.
  EventTime NextFire() const { return firstFire + static_cast<double>(fired) * interval; }
};

// Timers are main-thread objects; handles are never reused.
std::vector<TimerRecord>& Timers() {
  static std::vector<TimerRecord> timers;
  return timers;
}
// Starts at 1, so a null timer reference matches no timer.
uint32_t gNextTimerHandle = 1;

EventTime NextTimerFire() {
  // Infinity stands for "no timer", so callers can take the minimum with a deadline without a
  // special case.
  EventTime next = std::numeric_limits<EventTime>::infinity();
  for (const TimerRecord& timer : Timers()) next = std::min(next, timer.NextFire());
  return next;
}

// The queue's reference to the event passes to the caller, who must release it.
EventRef PopEvent() {
  MainQueue& queue = TheQueue();
  std::lock_guard<std::mutex> lock(queue.mutex);
  if (queue.events.empty()) return nullptr;
  EventRef event = queue.events.front().event;
  queue.events.pop_front();
  return event;
}

// Reads and clears in one locked step, so one quit request ends one run of the loop and does not
// carry over to the next.
bool TakeQuit() {
  MainQueue& queue = TheQueue();
  std::lock_guard<std::mutex> lock(queue.mutex);
  const bool quit = queue.quitRequested;
  queue.quitRequested = false;
  return quit;
}

// Gives the main run loop's signalled sources their turn, as the platform's loop sits on top of it.
void RunMainRunLoopSources() { CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true); }

// Waits in real time until an event is posted, quit is asked for, or `until` (system clock seconds).
void WaitForPostUntil(EventTime until) {
  MainQueue& queue = TheQueue();
  std::unique_lock<std::mutex> lock(queue.mutex);
  // Checked before sleeping and after each wake-up, so a post that came before the wait is not
  // missed and a spurious wake-up does not end it.
  auto ready = [&] { return !queue.events.empty() || queue.quitRequested; };
  // Infinity cannot be converted to the clock's integer ticks, so an open-ended wait needs the
  // form without a timeout.
  if (until == std::numeric_limits<EventTime>::infinity()) {
    queue.posted.wait(lock, ready);
    return;
  }
  const double seconds = std::max(0.0, until - SystemNow());
  queue.posted.wait_for(lock, std::chrono::duration<double>(seconds), ready);
}

bool QueueIsEmpty() {
  MainQueue& queue = TheQueue();
  std::lock_guard<std::mutex> lock(queue.mutex);
  return queue.events.empty();
}

}  // namespace

namespace hi {

EventTime ClockNow() {
  EventClock& clock = TheClock();
  std::lock_guard<std::mutex> lock(clock.mutex);
  return clock.manual ? clock.manualNow : SystemNow();
}

// Fires due timers one at a time, earliest first, and returns how many ran. The search starts over
// after each callback, because a callback may install, remove or reschedule timers and may move
// the clock.
int FireDueTimers() {
  int fired = 0;
  for (;;) {
    const EventTime now = ClockNow();
    auto& timers = Timers();
    auto due = std::min_element(timers.begin(), timers.end(),
                                [](const TimerRecord& a, const TimerRecord& b) { return a.NextFire() < b.NextFire(); });
    if (due == timers.end() || due->NextFire() > now + kTimeSlack) return fired;
    // A copy, because the callback may change the vector and leave the iterator dangling.
    const TimerRecord timer = *due;
    if (timer.interval > 0) {
      // The timer is moved on, or a one-shot erased, before its callback runs. A callback that
      // runs the event loop itself therefore does not fire the same occurrence again.
      ++due->fired;
      // For a timer due at 10 with interval 1 and the time at 12.5, the system clock gives one
      // fire and then 13. A manual clock delivers 10, 11 and 12 separately.
      if (!HIIsManualClock())  // the system clock skips fires it missed
        while (due->NextFire() <= now) ++due->fired;
    } else {
      timers.erase(due);
    }
    ++fired;
    timer.proc(reinterpret_cast<EventLoopTimerRef>(static_cast<uintptr_t>(timer.handle)), timer.userData);
  }
}

// Moves time to the given point and fires the timers on the way, without dispatching queued events
// itself. A manual clock is set forward; with the system clock the calling thread really sleeps.
void AdvanceClockTo(EventTime until) {
  if (HIIsManualClock()) {
    for (;;) {
      FireDueTimers();
      // The clock stops at each fire time in turn, so callbacks read their own time from ClockNow.
      // Going from 0 to 2.5 with a timer at 1 and 2 stops at 1, 2 and then 2.5.
      const EventTime next = NextTimerFire();
      if (next > until + kTimeSlack) break;
      EventClock& clock = TheClock();
      {
        std::lock_guard<std::mutex> lock(clock.mutex);
        // The maximum keeps the clock from running backwards when a callback has already moved it
        // further. The lock ends before timers fire, since FireDueTimers reads the clock under the
        // same mutex.
        clock.manualNow = std::max(clock.manualNow, next);
      }
    }
    EventClock& clock = TheClock();
    {
      std::lock_guard<std::mutex> lock(clock.mutex);
      clock.manualNow = std::max(clock.manualNow, until);
    }
    FireDueTimers();
    return;
  }
  for (;;) {
    FireDueTimers();
    const EventTime now = SystemNow();
    if (now >= until) return;
    // Sleeps only as far as the next timer, then loops to fire it and work out the next stop.
    const EventTime wake = std::min(until, NextTimerFire());
    std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, wake - now)));
  }
}

ItemCount DispatchWaitingEvents() {
  ItemCount count = 0;
  // Runs until the queue is empty, so events that handlers post meanwhile are dispatched and
  // counted in the same call.
  while (EventRef event = PopEvent()) {
    SendEventToEventTarget(event, GetEventDispatcherTarget());
    // Drops the reference that PostEventToQueue took and PopEvent handed over.
    ReleaseEvent(event);
    ++count;
  }
  return count;
}

void ResetEventLoop() {
  FlushEventQueue(GetMainEventQueue());
  // The result is ignored on purpose: the call is made to clear a pending quit, which would
  // otherwise end the next loop run early.
  TakeQuit();
  Timers().clear();
  HIUseSystemClock();
}

}  // namespace hi

EventQueueRef GetMainEventQueue(void) {
  // Only the address matters. It gives the queue a unique non-null identity for comparisons, while
  // the real state lives in TheQueue.
  static int queueTag;
  return reinterpret_cast<EventQueueRef>(&queueTag);
}

EventQueueRef GetCurrentEventQueue(void) { return GetMainEventQueue(); }

OSStatus PostEventToQueue(EventQueueRef queue, EventRef event, EventPriority priority) {
  if (!event || queue != GetMainEventQueue()) return paramErr;
  MainQueue& main = TheQueue();
  {
    std::lock_guard<std::mutex> lock(main.mutex);
    // An event can be queued only once, so RemoveEventFromQueue has at most one entry to find.
    for (const QueuedEvent& queued : main.events)
      if (queued.event == event) return eventAlreadyPostedErr;
    RetainEvent(event);
    // Inserts before the first entry of lower priority. Posting priority 1 into 2, 1, 1, 0 puts it
    // just ahead of the 0, behind its equals.
    auto at = std::find_if(main.events.begin(), main.events.end(),
                           [priority](const QueuedEvent& queued) { return queued.priority < priority; });
    main.events.insert(at, QueuedEvent{event, priority});
  }
  main.posted.notify_all();
  return noErr;
}

OSStatus RemoveEventFromQueue(EventQueueRef queue, EventRef event) {
  if (!event || queue != GetMainEventQueue()) return paramErr;
  MainQueue& main = TheQueue();
  std::lock_guard<std::mutex> lock(main.mutex);
  auto it = std::find_if(main.events.begin(), main.events.end(),
                         [event](const QueuedEvent& queued) { return queued.event == event; });
  if (it == main.events.end()) return eventNotInQueueErr;
  main.events.erase(it);
  // This is the queue's reference; a caller that wants to go on using the event must hold its own.
  ReleaseEvent(event);
  return noErr;
}

ItemCount GetNumEventsInQueue(EventQueueRef queue) {
  if (queue != GetMainEventQueue()) return 0;
  MainQueue& main = TheQueue();
  std::lock_guard<std::mutex> lock(main.mutex);
  return main.events.size();
}

Boolean IsEventInQueue(EventQueueRef queue, EventRef event) {
  if (queue != GetMainEventQueue()) return false;
  MainQueue& main = TheQueue();
  std::lock_guard<std::mutex> lock(main.mutex);
  return std::any_of(main.events.begin(), main.events.end(),
                     [event](const QueuedEvent& queued) { return queued.event == event; });
}

OSStatus FlushEventQueue(EventQueueRef queue) {
  if (queue != GetMainEventQueue()) return paramErr;
  std::deque<QueuedEvent> dropped;
  {
    MainQueue& main = TheQueue();
    std::lock_guard<std::mutex> lock(main.mutex);
    // Swapping empties the queue in one step under the lock, and the events are then released
    // without it, so posting threads are not held up.
    dropped.swap(main.events);
  }
  for (const QueuedEvent& queued : dropped) ReleaseEvent(queued.event);
  return noErr;
}

EventLoopRef GetMainEventLoop(void) {
  static int loopTag;
  return reinterpret_cast<EventLoopRef>(&loopTag);
}

EventLoopRef GetCurrentEventLoop(void) { return GetMainEventLoop(); }

CFRunLoopRef GetCFRunLoopFromEventLoop(EventLoopRef loop) {
  return loop == GetMainEventLoop() ? CFRunLoopGetMain() : nullptr;
}

OSStatus RunCurrentEventLoop(EventTimeout timeout) {
  // The timer list has no lock, so the loop that fires timers is confined to the main thread.
  if (!OnMainThread()) return paramErr;
  const bool forever = timeout < 0;
  // A negative timeout means no deadline. A timeout of 0 still makes a full pass over sources,
  // timers and events before it reports a timeout.
  const EventTime deadline = forever ? std::numeric_limits<EventTime>::infinity() : hi::ClockNow() + timeout;
  for (;;) {
    RunMainRunLoopSources();
    hi::FireDueTimers();
    hi::DispatchWaitingEvents();
    // Tested after dispatch and before the deadline, so events already waiting are still
    // delivered, and a quit wins over a timeout in the same pass.
    if (TakeQuit()) return eventLoopQuitErr;
    // Catches an event posted since the dispatch above, which is handled before the deadline is
    // considered.
    if (!QueueIsEmpty()) continue;
    const EventTime now = hi::ClockNow();
    if (now >= deadline) return eventLoopTimedOutErr;
    // The sooner of deadline and next timer; it is infinite when there is neither, and then only a
    // post or a quit ends the wait.
    const EventTime wake = std::min(deadline, NextTimerFire());
    // A manual clock jumps to the next wake-up; otherwise (or with nothing ahead) wait for a post.
    if (HIIsManualClock() && wake != std::numeric_limits<EventTime>::infinity())
      hi::AdvanceClockTo(wake);
    else
      WaitForPostUntil(wake);
  }
}

OSStatus QuitEventLoop(EventLoopRef loop) {
  if (loop != GetMainEventLoop()) return paramErr;
  MainQueue& main = TheQueue();
  {
    std::lock_guard<std::mutex> lock(main.mutex);
    // Changed under the lock so that a waiter cannot miss it between testing its condition and
    // going to sleep. The flag stays set until taken, so a quit asked for before the loop starts
    // ends the next run after one pass.
    main.quitRequested = true;
  }
  main.posted.notify_all();
  return noErr;
}

OSStatus InstallEventLoopTimer(EventLoopRef loop, EventTimerInterval fireDelay, EventTimerInterval interval,
                               EventLoopTimerUPP procedure, void* userData, EventLoopTimerRef* outTimer) {
  // An interval of 0 is valid and makes a one-shot timer; a delay of 0 makes it due at the next
  // check.
  if (loop != GetMainEventLoop() || !procedure || fireDelay < 0 || interval < 0) return paramErr;
  const uint32_t handle = gNextTimerHandle++;
  // The fire time is absolute and taken from the clock in use now; switching clocks later does not
  // convert it.
  Timers().push_back(TimerRecord{handle, hi::ClockNow() + fireDelay, 0, interval, procedure, userData});
  if (outTimer) *outTimer = reinterpret_cast<EventLoopTimerRef>(static_cast<uintptr_t>(handle));
  return noErr;
}

OSStatus RemoveEventLoopTimer(EventLoopTimerRef timer) {
  const auto handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(timer));
  auto& timers = Timers();
  auto it = std::find_if(timers.begin(), timers.end(), [handle](const TimerRecord& t) { return t.handle == handle; });
  // A one-shot timer is erased before its callback runs, so removing it from inside that callback
  // gives paramErr. A repeating timer can remove itself there.
  if (it == timers.end()) return paramErr;
  timers.erase(it);
  return noErr;
}

OSStatus SetEventLoopTimerNextFireTime(EventLoopTimerRef timer, EventTimerInterval nextFire) {
  const auto handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(timer));
  for (TimerRecord& record : Timers())
    if (record.handle == handle) {
      // Restarts the series from a new first fire and keeps the interval. With the time at 20, a
      // delay of 3 and an interval of 5, it fires at 23, 28 and so on. A negative delay counts as
      // 0.
      record.firstFire = hi::ClockNow() + std::max(0.0, nextFire);
      record.fired = 0;
      return noErr;
    }
  return paramErr;
}

void HIUseManualClock(EventTime start) {
  EventClock& clock = TheClock();
  std::lock_guard<std::mutex> lock(clock.mutex);
  clock.manual = true;
  // May be earlier than the previous time. Timers already installed keep their absolute fire
  // times.
  clock.manualNow = start;
}

void HIUseSystemClock(void) {
  EventClock& clock = TheClock();
  std::lock_guard<std::mutex> lock(clock.mutex);
  clock.manual = false;
}

bool HIIsManualClock(void) {
  EventClock& clock = TheClock();
  std::lock_guard<std::mutex> lock(clock.mutex);
  return clock.manual;
}

// A negative amount counts as 0, which moves no time but still fires timers that are already due.
void HIAdvanceClock(EventTime seconds) { hi::AdvanceClockTo(hi::ClockNow() + std::max(0.0, seconds)); }

// Alternates timers and events until a pass dispatches no event, because a timer may post events
// and a handler may install a timer that is due at once. The total counts events, not timer fires.
ItemCount HIDrainMainEventQueue(void) {
  ItemCount total = 0;
  for (;;) {
    hi::FireDueTimers();
    const ItemCount count = hi::DispatchWaitingEvents();
    if (count == 0) return total;
    total += count;
  }
}

ItemCount HIInspectCountEventLoopTimers(void) { return Timers().size(); }
