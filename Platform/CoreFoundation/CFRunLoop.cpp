// CFRunLoop: per-thread loops performing signalled sources; signals and wake-ups from any thread.
#include <CoreFoundation/CFRunLoop.h>
#include <CoreFoundation/CFString.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "CFRuntime.h"

namespace {

// Guards every loop's and source's shared state; loops wait on their own condition.
std::mutex& RunLoopLock() {
  // Allocated once and never destroyed, so that thread-exit and process-exit code can still lock
  // it. It isn't recursive: callbacks, and releases that may run callbacks, have to happen with it
  // unlocked.
  static std::mutex* lock = new std::mutex;
  return *lock;
}

}  // namespace

// A unit of work that any thread can signal and that a loop performs on its own thread. Signalling
// only sets a flag and notifies the loops listed here; the loop finds the flag on its next pass,
// clears it and calls perform. The context is copied, so the creator's struct needn't outlive the
// call.
struct __CFRunLoopSource : cf::Object {
  __CFRunLoopSource(CFIndex order, const CFRunLoopSourceContext& context)
      : cf::Object(cf::kTypeRunLoopSource), order(order), context(context) {
    // The pointer that retain returns is the one stored, and the destructor hands that same
    // pointer to release.
    if (context.retain && context.info) this->context.info = const_cast<void*>(context.retain(context.info));
  }
  ~__CFRunLoopSource() override {
    if (context.release && context.info) context.release(context.info);
  }
  // The cast relies on the caller having checked that both objects are of the same type. Without
  // an equal callback, two sources match when order, perform function and info pointer are the
  // same.
  bool Equals(const cf::Object& other) const override {
    const auto& source = static_cast<const __CFRunLoopSource&>(other);
    if (this == &source) return true;
    if (order != source.order || context.perform != source.context.perform) return false;
    if (context.equal) return context.equal(context.info, source.context.info);
    return context.info == source.context.info;
  }
  CFHashCode Hash() const override {
    return context.hash ? context.hash(context.info) : reinterpret_cast<CFHashCode>(context.info);
  }

  const CFIndex order;
  CFRunLoopSourceContext context;
  // A flag and not a counter: several signals before the loop gets to the source lead to one
  // perform call.
  bool signalled = false;           // guarded by RunLoopLock
  // Goes from true to false once and is not set back.
  bool valid = true;                // guarded by RunLoopLock
  // Plain pointers without a reference, one for each entry in a loop, so a loop holding the source
  // in two modes is listed twice. Detach keeps this list in step when entries go.
  std::vector<CFRunLoopRef> loops;  // loops holding it, guarded by RunLoopLock
};

// One thread's loop: the list of sources by mode, and the flags through which other threads reach
// it. Those flags are read and written under RunLoopLock, the mutex that wake waits with.
struct __CFRunLoop : cf::Object {
  __CFRunLoop() : cf::Object(cf::kTypeRunLoop) {}
  ~__CFRunLoop() override;

  struct Entry {
    // Retained by the entry; the mode string beside it is owned by the entry too.
    CFRunLoopSourceRef source;
    CFStringRef mode;  // kCFRunLoopCommonModes runs in every mode
  };

  bool RunsIn(const Entry& entry, CFStringRef mode) const {
    return CFEqual(entry.mode, kCFRunLoopCommonModes) || CFEqual(entry.mode, mode);
  }

  std::condition_variable wake;
  std::vector<Entry> sources;  // guarded by RunLoopLock
  // Stays set until a run consumes it, so a stop requested while the loop is idle ends the next
  // run at once.
  bool stopRequested = false;
  // If set while the loop is busy, it makes the next wait return immediately.
  bool wakeRequested = false;
  bool waiting = false;
  // Borrowed from the caller of the current run; null when no run is active.
  CFStringRef currentMode = nullptr;
};

namespace {

CFStringRef DefaultMode() { return CFSTR("kCFRunLoopDefaultMode"); }
CFStringRef CommonModes() { return CFSTR("kCFRunLoopCommonModes"); }

__CFRunLoop* LoopOf(CFTypeRef ref) { return cf::Cast<__CFRunLoop>(ref, cf::kTypeRunLoop); }
__CFRunLoopSource* SourceOf(CFTypeRef ref) { return cf::Cast<__CFRunLoopSource>(ref, cf::kTypeRunLoopSource); }

// On Linux the main thread's ID equals the process ID.
bool IsMainThread() { return syscall(SYS_gettid) == getpid(); }

// The loop is immortal, so retains and releases on it have no effect and it outlives the thread
// that first asked for it.
CFRunLoopRef MainLoop() {
  static CFRunLoopRef loop = [] {
    auto* made = new __CFRunLoop;
    made->MakeImmortal();
    return made;
  }();
  return loop;
}

// Holds the calling thread's loop and releases it when the thread ends.
struct ThreadLoop {
  CFRunLoopRef loop = nullptr;
  // Works in two steps because CFRunLoopRemoveSource takes the same lock and runs cancel
  // callbacks. The sources are first collected and retained under the lock, then removed without
  // it. A source present in several modes is collected once, since removal from the common modes
  // takes out all its entries.
  ~ThreadLoop() {
    if (!loop) return;
    std::vector<CFRunLoopSourceRef> held;
    {
      std::lock_guard<std::mutex> guard(RunLoopLock());
      for (auto& entry : loop->sources) {
        if (std::find(held.begin(), held.end(), entry.source) != held.end()) continue;
        CFRetain(entry.source);
        held.push_back(entry.source);
      }
    }
    for (CFRunLoopSourceRef source : held) {
      CFRunLoopRemoveSource(loop, source, kCFRunLoopCommonModes);
      CFRelease(source);
    }
    CFRelease(loop);
  }
};

// Call with RunLoopLock held. Erases a single occurrence, matching the one entry being removed, so
// that entries in other modes stay listed.
void Detach(__CFRunLoop* loop, __CFRunLoopSource* source) {
  auto& loops = source->loops;
  auto found = std::find(loops.begin(), loops.end(), loop);
  if (found != loops.end()) loops.erase(found);
}

}  // namespace

__CFRunLoop::~__CFRunLoop() {
  std::vector<Entry> held;
  {
    // Sources outlive the loop, so they must stop naming it before it goes.
    std::lock_guard<std::mutex> guard(RunLoopLock());
    held.swap(sources);
    for (auto& entry : held) Detach(this, SourceOf(entry.source));
  }
  // Done after unlocking, because the last release of a source runs its context's release
  // callback, which may call back into this API.
  for (auto& entry : held) {
    CFRelease(entry.mode);
    CFRelease(entry.source);
  }
}

const CFRunLoopMode kCFRunLoopDefaultMode = DefaultMode();
const CFRunLoopMode kCFRunLoopCommonModes = CommonModes();

CFTypeID CFRunLoopGetTypeID(void) { return cf::kTypeRunLoop; }

CFRunLoopRef CFRunLoopGetMain(void) { return MainLoop(); }

// Returns a borrowed reference. A secondary thread's loop is made on first use and released when
// that thread ends, so another thread that keeps it must retain it.
CFRunLoopRef CFRunLoopGetCurrent(void) {
  if (IsMainThread()) return MainLoop();
  thread_local ThreadLoop current;
  if (!current.loop) current.loop = new __CFRunLoop;
  return current.loop;
}

CFRunLoopMode CFRunLoopCopyCurrentMode(CFRunLoopRef rl) {
  __CFRunLoop* loop = LoopOf(rl);
  if (!loop) return nullptr;
  std::lock_guard<std::mutex> guard(RunLoopLock());
  return loop->currentMode ? static_cast<CFStringRef>(CFRetain(loop->currentMode)) : nullptr;
}

// Each pass looks for a stop request, then for sources in the mode, performs the signalled ones,
// and only then checks the time and waits. With seconds at 0 it therefore still performs what is
// already signalled.
SInt32 CFRunLoopRunInMode(CFRunLoopMode mode, CFTimeInterval seconds, Boolean returnAfterSourceHandled) {
  __CFRunLoop* loop = LoopOf(CFRunLoopGetCurrent());
  // The limit of 1.0e9 seconds keeps the conversion to clock ticks from overflowing; the 1.0e10
  // that CFRunLoopRun passes is cut to it. The steady clock ignores changes to the wall time.
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(std::max(0.0, std::min(seconds, 1.0e9))));
  std::unique_lock<std::mutex> lock(RunLoopLock());
  // A perform callback may run the loop again in another mode, so the outer mode is saved here and
  // restored on the way out.
  CFStringRef outerMode = loop->currentMode;
  loop->currentMode = mode;
  SInt32 result = kCFRunLoopRunTimedOut;
  while (true) {
    if (loop->stopRequested) {
      // Consumed here, so one request ends one run and not the runs nested around it.
      loop->stopRequested = false;
      result = kCFRunLoopRunStopped;
      break;
    }
    std::vector<__CFRunLoopSource*> ready;
    bool anySource = false;
    for (auto& entry : loop->sources) {
      if (!loop->RunsIn(entry, mode)) continue;
      anySource = true;
      __CFRunLoopSource* source = SourceOf(entry.source);
      // A source added both to this mode and to the common modes has two entries but must be
      // performed once per pass.
      if (source->signalled && source->valid && std::find(ready.begin(), ready.end(), source) == ready.end()) {
        ready.push_back(source);
      }
    }
    if (!anySource) {
      result = kCFRunLoopRunFinished;
      break;
    }
    if (!ready.empty()) {
      // Lower orders go first and ties keep the order of addition: orders 5, 0, 5 run as 0, first
      // 5, second 5.
      std::stable_sort(ready.begin(), ready.end(), [](auto* a, auto* b) { return a->order < b->order; });
      // All are retained before the lock is first dropped, because a callback may remove any of
      // them from the loop and with it the last other reference.
      for (__CFRunLoopSource* source : ready) CFRetain(source);
      for (__CFRunLoopSource* source : ready) {
        // Checked again because an earlier callback, or a nested run, may have performed or
        // invalidated this source meanwhile.
        if (!source->signalled || !source->valid) continue;
        // Cleared before the call, so that a signal raised during perform is kept for another
        // pass.
        source->signalled = false;
        lock.unlock();
        if (source->context.perform) source->context.perform(source->context.info);
        lock.lock();
      }
      lock.unlock();
      for (__CFRunLoopSource* source : ready) CFRelease(source);
      lock.lock();
      if (returnAfterSourceHandled) {
        result = kCFRunLoopRunHandledSource;
        break;
      }
      continue;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      result = kCFRunLoopRunTimedOut;
      break;
    }
    loop->waiting = true;
    // The condition runs with the lock held and reads the list afresh, so a source added during
    // the wait counts. Signals for sources of other modes don't end the wait. It needn't test
    // valid, since invalidating clears the signal and an invalid source can't be signalled.
    loop->wake.wait_until(lock, deadline, [&] {
      if (loop->stopRequested || loop->wakeRequested) return true;
      for (auto& entry : loop->sources) {
        if (loop->RunsIn(entry, mode) && SourceOf(entry.source)->signalled) return true;
      }
      return false;
    });
    loop->waiting = false;
    // A wake-up only causes another pass; it doesn't make the run return.
    loop->wakeRequested = false;
  }
  loop->currentMode = outerMode;
  return result;
}

// A run that times out is simply started again, so this ends on a stop request or when the default
// mode has no sources.
void CFRunLoopRun(void) {
  SInt32 result;
  do {
    result = CFRunLoopRunInMode(kCFRunLoopDefaultMode, 1.0e10, false);
  } while (result != kCFRunLoopRunStopped && result != kCFRunLoopRunFinished);
}

void CFRunLoopStop(CFRunLoopRef rl) {
  __CFRunLoop* loop = LoopOf(rl);
  if (!loop) return;
  std::lock_guard<std::mutex> guard(RunLoopLock());
  // Set under the lock so that the change can't fall between the waiting thread's check and its
  // sleep, where the notification would be lost.
  loop->stopRequested = true;
  loop->wake.notify_all();
}

void CFRunLoopWakeUp(CFRunLoopRef rl) {
  __CFRunLoop* loop = LoopOf(rl);
  if (!loop) return;
  std::lock_guard<std::mutex> guard(RunLoopLock());
  loop->wakeRequested = true;
  loop->wake.notify_all();
}

Boolean CFRunLoopIsWaiting(CFRunLoopRef rl) {
  __CFRunLoop* loop = LoopOf(rl);
  if (!loop) return false;
  std::lock_guard<std::mutex> guard(RunLoopLock());
  return loop->waiting;
}

void CFRunLoopAddSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode mode) {
  __CFRunLoop* loop = LoopOf(rl);
  __CFRunLoopSource* object = SourceOf(source);
  if (!loop || !object || !mode) return;
  {
    std::lock_guard<std::mutex> guard(RunLoopLock());
    if (!object->valid) return;
    // The same pair of source and mode is added once; another mode gets an entry of its own.
    for (auto& entry : loop->sources) {
      if (entry.source == source && CFEqual(entry.mode, mode)) return;
    }
    CFRetain(source);
    // The mode is copied so that a later change to a mutable string can't alter the entry.
    loop->sources.push_back({source, CFStringCreateCopy(nullptr, mode)});
    object->loops.push_back(rl);
    // The source may have been signalled before it was added, so a waiting loop has to look again.
    loop->wake.notify_all();
  }
  // Called without the lock, so the callback can use this API.
  if (object->context.schedule) object->context.schedule(object->context.info, rl, mode);
}

// Naming the common modes removes the source from every mode. Entries move out under the lock, and
// cancel callbacks and releases follow without it.
void CFRunLoopRemoveSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode mode) {
  __CFRunLoop* loop = LoopOf(rl);
  __CFRunLoopSource* object = SourceOf(source);
  if (!loop || !object || !mode) return;
  std::vector<__CFRunLoop::Entry> removed;
  {
    std::lock_guard<std::mutex> guard(RunLoopLock());
    bool everyMode = CFEqual(mode, kCFRunLoopCommonModes);
    auto& entries = loop->sources;
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->source == source && (everyMode || CFEqual(it->mode, mode))) {
        removed.push_back(*it);
        Detach(loop, object);
        it = entries.erase(it);
      } else {
        ++it;
      }
    }
  }
  // For each entry cancel comes before the releases, since the entry may hold the last reference
  // to the source.
  for (auto& entry : removed) {
    if (object->context.cancel) object->context.cancel(object->context.info, rl, entry.mode);
    CFRelease(entry.mode);
    CFRelease(entry.source);
  }
}

// A source added to the common modes is reported as present in any mode, as RunsIn decides.
Boolean CFRunLoopContainsSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode mode) {
  __CFRunLoop* loop = LoopOf(rl);
  if (!loop || !mode) return false;
  std::lock_guard<std::mutex> guard(RunLoopLock());
  for (auto& entry : loop->sources) {
    if (entry.source == source && loop->RunsIn(entry, mode)) return true;
  }
  return false;
}

CFTypeID CFRunLoopSourceGetTypeID(void) { return cf::kTypeRunLoopSource; }

CFRunLoopSourceRef CFRunLoopSourceCreate(CFAllocatorRef, CFIndex order, CFRunLoopSourceContext* context) {
  if (!context || context->version != 0) return nullptr;
  return new __CFRunLoopSource(order, *context);
}

CFIndex CFRunLoopSourceGetOrder(CFRunLoopSourceRef source) {
  __CFRunLoopSource* object = SourceOf(source);
  return object ? object->order : 0;
}

// Copies the struct without retaining info, which stays owned by the source.
void CFRunLoopSourceGetContext(CFRunLoopSourceRef source, CFRunLoopSourceContext* context) {
  __CFRunLoopSource* object = SourceOf(source);
  if (object && context) *context = object->context;
}

void CFRunLoopSourceSignal(CFRunLoopSourceRef source) {
  __CFRunLoopSource* object = SourceOf(source);
  if (!object) return;
  std::lock_guard<std::mutex> guard(RunLoopLock());
  if (!object->valid) return;
  object->signalled = true;
  // The flag alone satisfies the waiting loop's condition, so no separate CFRunLoopWakeUp is
  // needed. A source not yet in a loop keeps its signal until one picks it up.
  for (CFRunLoopRef loop : object->loops) loop->wake.notify_all();
}

// Marks the source invalid first, which turns away later adds, signals and repeated calls, and
// then takes it out of its loops.
void CFRunLoopSourceInvalidate(CFRunLoopSourceRef source) {
  __CFRunLoopSource* object = SourceOf(source);
  if (!object) return;
  std::vector<CFRunLoopRef> loops;
  {
    std::lock_guard<std::mutex> guard(RunLoopLock());
    if (!object->valid) return;
    object->valid = false;
    object->signalled = false;
    loops = object->loops;
    // The source's own list holds no references, so the loops are retained for the time after the
    // lock is dropped.
    for (CFRunLoopRef loop : loops) CFRetain(loop);
  }
  // The loops may own the last references, so this one keeps the source alive through the
  // removals. A loop listed twice does no harm: its second removal finds no entry.
  CFRetain(source);
  for (CFRunLoopRef loop : loops) {
    CFRunLoopRemoveSource(loop, source, kCFRunLoopCommonModes);
    CFRelease(loop);
  }
  CFRelease(source);
}

Boolean CFRunLoopSourceIsValid(CFRunLoopSourceRef source) {
  __CFRunLoopSource* object = SourceOf(source);
  if (!object) return false;
  std::lock_guard<std::mutex> guard(RunLoopLock());
  return object->valid;
}
