// The main queue across threads (order, priority, post targets), RunCurrentEventLoop, and timers on the
// injected clock.
#include "HIToolboxTestSupport.h"

#include <thread>

namespace {

// Posts numbered events to the main queue and checks, from the numbers and thread ids a handler
// records, in what order and where they arrive; the later tests step a manual clock and compare
// timer fire times. PostNumbered stamps an event with a 'numb' parameter and a post target, and
// Delivery::Handle reads the number back once a test runs the loop or drains the queue. Handlers
// and timers get a raw pointer to the record they fill, so that record has to outlive the
// deliveries.
const UInt32 kTestClass = 'NVCl';
const UInt32 kTestKind = 'NVTy';
const EventTypeSpec kTestEvent = {kTestClass, kTestKind};

struct Delivery {
  std::vector<UInt32> numbers;
  std::vector<std::thread::id> threads;
  // Zero means the handler does not quit a loop, which suits the tests that drain the queue
  // instead of running one.
  size_t quitAfter = 0;

  static OSStatus Handle(EventHandlerCallRef, EventRef event, void* data) {
    auto* self = static_cast<Delivery*>(data);
    UInt32 number = 0;
    GetEventParameter(event, 'numb', typeUInt32, nullptr, sizeof(number), nullptr, &number);
    self->numbers.push_back(number);
    self->threads.push_back(std::this_thread::get_id());
    // Checked after the push, so the event that reaches the limit is itself recorded before the
    // loop is told to stop.
    if (self->quitAfter && self->numbers.size() == self->quitAfter) QuitEventLoop(GetMainEventLoop());
    return noErr;
  }
};

// Posts an event to the window's target, storing the target in `targetBytes` bytes as callers may.
void PostNumbered(WindowRef window, UInt32 number, EventPriority priority,
                  size_t targetBytes = sizeof(EventTargetRef)) {
  EventRef event = nullptr;
  CreateEvent(nullptr, kTestClass, kTestKind, 0, kEventAttributeUserEvent, &event);
  SetEventParameter(event, 'numb', typeUInt32, sizeof(number), &number);
  EventTargetRef target = GetWindowEventTarget(window);
  // Only the first `targetBytes` bytes of the pointer are handed over; with 4 on a build with
  // eight-byte pointers that is half of it.
  SetEventParameter(event, kEventParamPostTarget, typeEventTargetRef, targetBytes, &target);
  PostEventToQueue(GetMainEventQueue(), event, priority);
  // Drops the reference from CreateEvent; the queue holds its own, so the event survives until it
  // is delivered.
  ReleaseEvent(event);
}

class EventQueueTest : public HIToolboxTest {
 protected:
  void SetUp() override {
    HIToolboxTest::SetUp();
    window = MakeWindow();
    ASSERT_EQ(noErr, InstallWindowEventHandler(window, Delivery::Handle, 1, &kTestEvent, &delivery, nullptr));
  }
  WindowRef window = nullptr;
  Delivery delivery;
};

TEST_F(EventQueueTest, WorkerPostsArriveInOrderOnTheMainThread) {
  constexpr UInt32 kCount = 200;
  // Set before the loop runs: the wait has no time limit, and the quit at delivery 200 is what
  // ends it.
  delivery.quitAfter = kCount;
  std::thread worker([this] {
    for (UInt32 i = 1; i <= kCount; ++i) PostNumbered(window, i, kEventPriorityHigh);
  });
  // The loop sleeps until posts wake it; the handler quits it after the last one.
  const OSStatus status = RunCurrentEventLoop(kEventDurationForever);
  // Join before the ASSERT below: a failed ASSERT returns from the test, and destroying a thread
  // that is still joinable terminates the program.
  worker.join();
  EXPECT_EQ(eventLoopQuitErr, status);
  ASSERT_EQ(kCount, delivery.numbers.size());
  for (UInt32 i = 0; i < kCount; ++i) EXPECT_EQ(i + 1, delivery.numbers[i]);
  for (const std::thread::id& id : delivery.threads) EXPECT_EQ(std::this_thread::get_id(), id);
  EXPECT_EQ(0u, GetNumEventsInQueue(GetMainEventQueue()));
}

TEST_F(EventQueueTest, HigherPriorityFirstAndFirstInFirstOutWithinOne) {
  PostNumbered(window, 1, kEventPriorityLow);
  PostNumbered(window, 2, kEventPriorityStandard);
  PostNumbered(window, 3, kEventPriorityHigh);
  PostNumbered(window, 4, kEventPriorityStandard);
  PostNumbered(window, 5, kEventPriorityHigh, 4);  // a target stored in four bytes still arrives
  EXPECT_EQ(5u, GetNumEventsInQueue(GetMainEventQueue()));
  EXPECT_EQ(5u, HIDrainMainEventQueue());
  // High gives 3 then 5, standard 2 then 4, and low 1 comes last although it was posted first.
  EXPECT_EQ((std::vector<UInt32>{3, 5, 2, 4, 1}), delivery.numbers);
}

TEST_F(EventQueueTest, PostsToADisposedWindowGoToTheApplication) {
  Delivery atApplication;
  ASSERT_EQ(noErr, InstallApplicationEventHandler(Delivery::Handle, 1, &kTestEvent, &atApplication, nullptr));
  // Posted while the window still exists, so the event already names the window's target when the
  // window goes away.
  PostNumbered(window, 7, kEventPriorityHigh);
  DisposeWindow(window);
  EXPECT_EQ(1u, HIDrainMainEventQueue());
  EXPECT_TRUE(delivery.numbers.empty());
  EXPECT_EQ(std::vector<UInt32>{7}, atApplication.numbers);
}

TEST_F(EventQueueTest, RemovedAndFlushedEventsAreNotDelivered) {
  EventRef event = nullptr;
  CreateEvent(nullptr, kTestClass, kTestKind, 0, 0, &event);
  ASSERT_EQ(noErr, PostEventToQueue(GetMainEventQueue(), event, kEventPriorityStandard));
  EXPECT_EQ(eventAlreadyPostedErr, PostEventToQueue(GetMainEventQueue(), event, kEventPriorityStandard));
  EXPECT_TRUE(IsEventInQueue(GetMainEventQueue(), event));
  // One reference is the test's and one the queue's; removal gives back the queue's, which brings
  // the count to 1 below.
  EXPECT_EQ(2u, GetEventRetainCount(event));
  EXPECT_EQ(noErr, RemoveEventFromQueue(GetMainEventQueue(), event));
  EXPECT_EQ(eventNotInQueueErr, RemoveEventFromQueue(GetMainEventQueue(), event));
  EXPECT_EQ(1u, GetEventRetainCount(event));
  // A removed event can be posted again, so this time it is the flush that has to take it out.
  PostEventToQueue(GetMainEventQueue(), event, kEventPriorityStandard);
  FlushEventQueue(GetMainEventQueue());
  EXPECT_EQ(0u, HIDrainMainEventQueue());
  ReleaseEvent(event);
}

struct TimerLog {
  std::vector<EventTime> fires;
  EventLoopTimerRef removeAt = nullptr;
  size_t removeAfter = 0;
  static void Fire(EventLoopTimerRef timer, void* data) {
    auto* self = static_cast<TimerLog*>(data);
    self->fires.push_back(GetCurrentEventTime());
    if (self->removeAfter && self->fires.size() == self->removeAfter) RemoveEventLoopTimer(timer);
  }
};

TEST_F(EventQueueTest, TimersFireAtTheirTimesOnTheManualClock) {
  // Set before the timers are installed, because their first delay counts from the clock's time at
  // that moment: 100.0 + 0.5 gives 100.5.
  HIUseManualClock(100.0);
  TimerLog repeating, once;
  EventLoopTimerRef repeatingTimer = nullptr;
  ASSERT_EQ(noErr, InstallEventLoopTimer(GetMainEventLoop(), 0.5, 0.25, NewEventLoopTimerUPP(TimerLog::Fire),
                                         &repeating, &repeatingTimer));
  // An interval of 0 makes this a one-shot timer, due at 100.6.
  ASSERT_EQ(noErr, InstallEventLoopTimer(GetMainEventLoop(), 0.6, 0, TimerLog::Fire, &once, nullptr));
  EXPECT_EQ(2u, HIInspectCountEventLoopTimers());

  HIAdvanceClock(0.4);
  EXPECT_TRUE(repeating.fires.empty());
  HIAdvanceClock(0.6);  // to 101.0
  // Each fire sees its own due time, not the end of the advance. Halves and quarters are exact in
  // binary, so these compare exactly, while 100.6 needs a tolerance.
  EXPECT_EQ((std::vector<EventTime>{100.5, 100.75, 101.0}), repeating.fires);
  ASSERT_EQ(1u, once.fires.size());
  EXPECT_NEAR(100.6, once.fires[0], 1e-9);
  EXPECT_EQ(1u, HIInspectCountEventLoopTimers());  // the one-shot timer is gone

  EXPECT_EQ(eventLoopTimedOutErr, RunCurrentEventLoop(0.5));  // the loop moves the manual clock too
  EXPECT_DOUBLE_EQ(101.5, GetCurrentEventTime());
  // The run from 101.0 to 101.5 adds the fires at 101.25 and 101.5 to the three before.
  EXPECT_EQ(5u, repeating.fires.size());

  EXPECT_EQ(noErr, RemoveEventLoopTimer(repeatingTimer));
  EXPECT_EQ(paramErr, RemoveEventLoopTimer(repeatingTimer));
  HIAdvanceClock(10);
  EXPECT_EQ(5u, repeating.fires.size());
}

TEST_F(EventQueueTest, ATimerMayRemoveItselfWhileFiring) {
  HIUseManualClock(0);
  TimerLog log;
  log.removeAfter = 3;
  InstallEventLoopTimer(GetMainEventLoop(), 0.1, 0.1, TimerLog::Fire, &log, nullptr);
  // Five seconds at 0.1 would leave room for about fifty fires; the removal inside the third one
  // ends them.
  HIAdvanceClock(5);
  EXPECT_EQ(3u, log.fires.size());
  EXPECT_EQ(0u, HIInspectCountEventLoopTimers());
}

}  // namespace
