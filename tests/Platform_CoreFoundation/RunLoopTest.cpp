// CFRunLoop: signalled sources run on their loop's thread; waking, stopping, timing out.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "CFText.h"

namespace {

// Checks when a run loop calls its sources, on which thread, and what each run returns. A Counter
// goes into a source's context as the info pointer, and the callbacks from ContextFor count
// performs, schedules and cancels in it. Tests add a source to a loop, signal it, run the loop in
// a mode and then compare the counts. The tests here that run a loop use the main thread's one, so
// each of them must take its sources off again or the next would not find the loop empty.
struct Counter {
  std::atomic<int> performed{0};
  std::atomic<int> scheduled{0};
  std::atomic<int> cancelled{0};
  std::thread::id performedOn;
};

// The context keeps a bare pointer, so the Counter has to outlive the source and any loop that may
// still cancel it. The lambdas capture nothing, which is what lets them convert to the C function
// pointers the context needs.
CFRunLoopSourceContext ContextFor(Counter* counter) {
  CFRunLoopSourceContext context = {};
  context.info = counter;
  context.perform = [](void* info) {
    auto* c = static_cast<Counter*>(info);
    c->performedOn = std::this_thread::get_id();
    ++c->performed;
  };
  context.schedule = [](void* info, CFRunLoopRef, CFRunLoopMode) { ++static_cast<Counter*>(info)->scheduled; };
  context.cancel = [](void* info, CFRunLoopRef, CFRunLoopMode) { ++static_cast<Counter*>(info)->cancelled; };
  return context;
}

TEST(RunLoop, LoopsArePerThreadAndTheMainLoopIsShared) {
  CFRunLoopRef here = CFRunLoopGetCurrent();
  EXPECT_EQ(CFRunLoopGetCurrent(), here);
  EXPECT_EQ(here, CFRunLoopGetMain());  // tests run on the main thread
  CFRunLoopRef there = nullptr;
  std::thread([&] { there = CFRunLoopGetCurrent(); }).join();
  // The other thread has ended, so its loop may be gone. The pointer is only compared and must not
  // be used.
  EXPECT_NE(there, here);
  // A mode without sources has nothing to wait for, so the run returns finished at once.
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunFinished);
}

TEST(RunLoop, ASourceSignalledFromAnotherThreadRunsOnTheLoopThread) {
  Counter counter;
  CFRunLoopSourceContext context = ContextFor(&counter);
  CFRef<CFRunLoopSourceRef> source = CFRef<CFRunLoopSourceRef>::Adopt(CFRunLoopSourceCreate(nullptr, 0, &context));
  CFRunLoopRef loop = CFRunLoopGetCurrent();
  // The common modes include the default mode, which is why the source is found there below.
  CFRunLoopAddSource(loop, source.get(), kCFRunLoopCommonModes);
  EXPECT_EQ(counter.scheduled, 1);
  EXPECT_TRUE(CFRunLoopContainsSource(loop, source.get(), kCFRunLoopDefaultMode));

  // The source is present but not signalled, so a run of zero seconds times out instead of
  // reporting finished.
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunTimedOut);
  std::thread signaller([&] {
    // Signalling only marks the source as pending. A loop that is already asleep needs the wake-up
    // to notice it.
    CFRunLoopSourceSignal(source.get());
    CFRunLoopWakeUp(loop);
  });
  // The 30 seconds are an upper bound for a failing run: the third argument makes the loop return
  // as soon as a source was handled. The signal may arrive before or during the run, as it stays
  // pending.
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 30, true), kCFRunLoopRunHandledSource);
  signaller.join();
  EXPECT_EQ(counter.performed, 1);
  EXPECT_EQ(counter.performedOn, std::this_thread::get_id());

  std::thread stopper([&] { CFRunLoopStop(loop); });
  // No source is signalled here, so only the stop can end this run before its 30 seconds are up.
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 30, false), kCFRunLoopRunStopped);
  stopper.join();

  // Invalidating takes the source off its loop and calls cancel once. The later signal has no
  // effect: the mode is empty, so the run finishes and the perform count stays at 1.
  CFRunLoopSourceInvalidate(source.get());
  EXPECT_FALSE(CFRunLoopSourceIsValid(source.get()));
  EXPECT_EQ(counter.cancelled, 1);
  CFRunLoopSourceSignal(source.get());
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunFinished);
  EXPECT_EQ(counter.performed, 1);
}

// Schedule and cancel are called once for each mode, so two modes give two of each. The cancels
// come when the thread's loop is torn down, which has to be over by the time join returns.
TEST(RunLoop, AThreadsLoopLetsGoOfItsSourcesWhenTheThreadEnds) {
  Counter counter;
  CFRunLoopSourceContext context = ContextFor(&counter);
  CFRunLoopSourceRef source = CFRunLoopSourceCreate(nullptr, 0, &context);
  std::thread([source] {
    CFRunLoopAddSource(CFRunLoopGetCurrent(), source, kCFRunLoopDefaultMode);
    CFRunLoopAddSource(CFRunLoopGetCurrent(), source, CFSTR("OtherMode"));
    CFRelease(source);  // the loop holds the only references now
  }).join();
  EXPECT_EQ(counter.scheduled, 2);
  EXPECT_EQ(counter.cancelled, 2);
}

TEST(RunLoop, ALoopThatGoesFirstLetsGoOfItsSourcesAndModes) {
  Counter counter;
  CFRunLoopSourceContext context = ContextFor(&counter);
  CFRef<CFRunLoopSourceRef> source = CFRef<CFRunLoopSourceRef>::Adopt(CFRunLoopSourceCreate(nullptr, 0, &context));
  CFRunLoopRef loop = nullptr;
  std::thread([&] {
    loop = CFRunLoopGetCurrent();
    // This reference keeps the loop alive after its thread has ended, so that it can be used and
    // then freed from here.
    CFRetain(loop);
  }).join();
  CFRef<CFStringRef> mode = Str("PrintingMode");
  CFRunLoopAddSource(loop, source.get(), mode.get());
  CFRelease(loop);  // the source outlives the loop that held it
  // The loop is gone, so signalling and invalidating must not reach back to it through the source.
  // Both counts are then 1, which shows that the loop gave back its references to the source and
  // the mode name.
  CFRunLoopSourceSignal(source.get());
  CFRunLoopSourceInvalidate(source.get());
  EXPECT_EQ(CFGetRetainCount(source.get()), 1);
  EXPECT_EQ(CFGetRetainCount(mode.get()), 1);
}

TEST(RunLoop, SourcesRunInOrderAndOnlyInTheirMode) {
  // Static because the perform callback cannot capture anything. It is cleared first in case the
  // test runs more than once in a process.
  static std::string trace;
  trace.clear();
  auto make = [](CFIndex order, const char* tag) {
    CFRunLoopSourceContext context = {};
    context.info = const_cast<char*>(tag);
    context.perform = [](void* info) { trace += static_cast<const char*>(info); };
    return CFRef<CFRunLoopSourceRef>::Adopt(CFRunLoopSourceCreate(nullptr, order, &context));
  };
  // The source with order 5 is added and signalled before the one with order -1, so the trace
  // shows that the order value decides and not the sequence of adding.
  CFRef<CFRunLoopSourceRef> late = make(5, "late ");
  CFRef<CFRunLoopSourceRef> early = make(-1, "early ");
  CFRef<CFRunLoopSourceRef> modal = make(0, "modal ");
  CFRunLoopRef loop = CFRunLoopGetCurrent();
  CFStringRef modalMode = CFSTR("ModalMode");
  CFRunLoopAddSource(loop, late.get(), kCFRunLoopDefaultMode);
  CFRunLoopAddSource(loop, early.get(), kCFRunLoopDefaultMode);
  CFRunLoopAddSource(loop, modal.get(), modalMode);
  for (CFRunLoopSourceRef source : {late.get(), early.get(), modal.get()}) CFRunLoopSourceSignal(source);
  // One run performs both pending sources of the mode although it is told to return after handling
  // a source. The modal source stays pending until its own mode runs.
  EXPECT_EQ(CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, true), kCFRunLoopRunHandledSource);
  EXPECT_EQ(trace, "early late ");
  EXPECT_EQ(CFRunLoopRunInMode(modalMode, 0, true), kCFRunLoopRunHandledSource);
  EXPECT_EQ(trace, "early late modal ");
  // Leaves the shared main loop empty again. The count of 1 then confirms that removal released
  // the loop's reference.
  CFRunLoopRemoveSource(loop, late.get(), kCFRunLoopDefaultMode);
  CFRunLoopRemoveSource(loop, early.get(), kCFRunLoopDefaultMode);
  CFRunLoopRemoveSource(loop, modal.get(), modalMode);
  EXPECT_EQ(CFGetRetainCount(late.get()), 1);
}

}  // namespace
