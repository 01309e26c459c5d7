// Worker threads and the events they post to the main thread.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "CustomCarbonEvent.h"
#include "NUVThread.h"

namespace {

// Records what ran where; optionally blocks in threadProc until released.
class RecordingThread : public NUVThread {
 public:
  // The thread does not start its work here; run does that. doneOutside, when given, has to
  // outlive the thread, because threadDone writes to it.
  explicit RecordingThread(bool block = false, std::atomic<bool>* doneOutside = nullptr)
      : NUVThread(nullptr, false), mBlock(block), mDoneOutside(doneOutside) {}
  // The cancel belongs in this destructor. By the time the base destructor runs, the members below
  // are gone and the overrides no longer apply, while the worker could still be using both.
  ~RecordingThread() override { cancel(); }

  void threadProc(void*) override {
    procThread = std::this_thread::get_id();
    order.push_back("proc");
    if (mBlock) {
      std::unique_lock<std::mutex> lock(mMutex);
      // The condition covers a Release that comes before the wait begins, as well as a wakeup
      // without one.
      mReleased.wait(lock, [this] { return mRelease; });
    }
  }
  void threadDone(void*) override {
    order.push_back("done");
    finished = true;
    // finished goes away with the object, so a test that destroys the thread needs a flag of its
    // own to see that threadDone ran.
    if (mDoneOutside != nullptr) *mDoneOutside = true;
  }
  // Only counts. It does not release a blocked worker, so a test that asks for blocking has to
  // call Release, or the wait for the worker never ends.
  void cancelProc() override { ++cancels; }
  void Release() {
    std::lock_guard<std::mutex> lock(mMutex);
    mRelease = true;
    mReleased.notify_all();
  }

  // Has no lock: the worker appends to it, and the tests read it only after join or cancel has
  // returned.
  std::vector<std::string> order;
  std::thread::id procThread;
  std::atomic<bool> finished{false};
  std::atomic<int> cancels{0};

 private:
  bool mBlock;
  std::atomic<bool>* mDoneOutside;
  std::mutex mMutex;
  std::condition_variable mReleased;
  bool mRelease = false;
};

}  // namespace

TEST(NUVThreadTest, RunsProcThenDoneOnTheWorker) {
  RecordingThread worker;
  EXPECT_TRUE(worker.isCreated());
  EXPECT_EQ(worker.run(), 0);
  // join waits for the worker and also clears the thread, which is why isCreated is false below.
  worker.join(nullptr);
  EXPECT_EQ(worker.order, (std::vector<std::string>{"proc", "done"}));
  EXPECT_NE(worker.procThread, std::this_thread::get_id());
  EXPECT_FALSE(worker.isCreated());
  // Waited for to its end, not cancelled: nothing asked it to stop.
  EXPECT_FALSE(worker.stopSignal().Raised());
}

TEST(NUVThreadTest, CancelAfterTheEndStillTellsAndDoesNotBlock) {
  RecordingThread worker;
  worker.run();
  worker.join(nullptr);
  worker.cancel();  // nothing left to join: cancelProc is not reached
  EXPECT_EQ(worker.cancels.load(), 0);

  RecordingThread other;
  other.run();
  while (!other.finished) std::this_thread::yield();
  // The worker is done with its work but nobody has joined it, so it still counts as created.
  // cancel calls cancelProc and then joins.
  other.cancel();
  EXPECT_EQ(other.cancels.load(), 1);
  other.cancel();  // join cleared the thread: a second cancel does nothing
  EXPECT_EQ(other.cancels.load(), 1);
}

TEST(NUVThreadTest, CancelBeforeRunNeverRunsTheWorkAndNeverHangs) {
  RecordingThread worker;
  // The thread was created but never told to run. cancel has to end it without threadProc or
  // threadDone, as the empty order shows, and must not wait for work that will never start.
  worker.cancel();
  EXPECT_EQ(worker.cancels.load(), 1);
  EXPECT_TRUE(worker.order.empty());
  EXPECT_FALSE(worker.isCreated());
}

TEST(NUVThreadTest, DestructorWaitsForASlowWorker) {
  std::atomic<bool> done{false};
  auto worker = std::make_unique<RecordingThread>(true, &done);
  // Taken before reset, because the releaser runs while reset is changing worker and must not read
  // it.
  RecordingThread* raw = worker.get();
  worker->run();
  // Released from another thread, possibly while the owner already waits in the destructor.
  std::thread releaser([raw] { raw->Release(); });
  // The worker may still be blocked when the destructor starts. The destructor may return only
  // after threadDone has set done, which lives in the test and so can still be read.
  worker.reset();
  EXPECT_TRUE(done);
  releaser.join();
}

namespace {

// Waits in its work until it is told of a cancel, then notes whether its stop signal was up by then.
class StoppableThread : public NUVThread {
 public:
  StoppableThread() : NUVThread(nullptr, false) {}
  ~StoppableThread() override { cancel(); }

  void threadProc(void*) override {
    std::unique_lock<std::mutex> lock(mMutex);
    mTold.wait(lock, [this] { return mCancelled; });
    // Reached only after cancelProc has set mCancelled. A false value here means that cancel told
    // the worker first and raised the signal later, so a worker woken by cancelProc could miss the
    // stop.
    sawStop = stopSignal().Raised();
  }
  void threadDone(void*) override {}
  void cancelProc() override {
    std::lock_guard<std::mutex> lock(mMutex);
    mCancelled = true;
    mTold.notify_all();
  }

  // Read once the worker was joined.
  bool sawStop = false;

 private:
  std::mutex mMutex;
  std::condition_variable mTold;
  bool mCancelled = false;
};

}  // namespace

TEST(NUVThreadTest, CancelRaisesTheStopSignalBeforeTheWorkerIsTold) {
  StoppableThread worker;
  ASSERT_TRUE(worker.isCreated());
  EXPECT_FALSE(worker.stopSignal().Raised());
  ASSERT_EQ(worker.run(), 0);
  // The cancel follows run at once, yet the work still has to run: sawStop would otherwise keep
  // its initial false. cancel also joins, so the value can be read on the next line.
  worker.cancel();
  EXPECT_TRUE(worker.sawStop);
  EXPECT_TRUE(worker.stopSignal().Raised());
}

TEST(NUVMutexTest, TrylockReportsBusy) {
  NUVMutex mutex;
  EXPECT_EQ(mutex.trylock(), 0);
  EXPECT_TRUE(mutex.islocked());
  int busy = 0;
  // Tried from a second thread, since a second trylock on the owning thread would depend on
  // whether the mutex is recursive.
  std::thread other([&] { busy = mutex.trylock(); });
  other.join();
  EXPECT_NE(busy, 0);
  // The failed attempt must leave the lock as it was: still held, and freed by a single unlock.
  EXPECT_TRUE(mutex.islocked());
  EXPECT_EQ(mutex.unlock(), 0);
  EXPECT_FALSE(mutex.islocked());
}

namespace {

// One event as the window's handler saw it. code and error are 0 when the event carried no such
// parameter.
struct Received {
  UInt32 eventClass;
  UInt32 eventKind;
  UInt32 command;
  UInt32 attributes;
  UInt32 code;
  UInt32 error;
};

OSStatus RecordEvent(EventHandlerCallRef, EventRef event, void* data) {
  // data is the vector given when the handler was installed. It needs no lock, because events are
  // handled only while the main thread drains its queue.
  auto* received = static_cast<std::vector<Received>*>(data);
  HICommand command{};
  GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
  UInt32 code = 0, error = 0;
  GetEventParameter(event, 'kcod', typeUInt32, nullptr, sizeof(code), nullptr, &code);
  GetEventParameter(event, 'kerc', typeUInt32, nullptr, sizeof(error), nullptr, &error);
  received->push_back({GetEventClass(event), GetEventKind(event), command.commandID, command.attributes, code, error});
  // noErr marks the event as handled, so it is not passed on to further handlers.
  return noErr;
}

void Post(WindowRef window, UInt32 eventClass, UInt32 kind, UInt32 commandID, UInt32 attributes, UInt32 code,
          UInt32 error) {
  HICommand command{};
  command.commandID = commandID;
  command.attributes = attributes;
  CustomCarbonEvent event(command, window, eventClass, kind);
  // A zero is left out, since RecordEvent reads a missing parameter as 0 anyway.
  if (code != 0) event.addParameter('kcod', &code, sizeof(code), typeUInt32);
  if (error != 0) event.addParameter('kerc', &error, sizeof(error), typeUInt32);
  // The local event object is destroyed when Post returns, before the main thread drains the
  // queue, so what is queued must not depend on it.
  event.send(nullptr, 2);
}

}  // namespace

TEST(CustomCarbonEventTest, WorkerPostsArriveInOrderOnTheMainThread) {
  HIResetToolbox();
  Rect bounds{0, 0, 100, 100};
  WindowRef window = nullptr;
  ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &bounds, &window), noErr);
  std::vector<Received> received;
  EventTypeSpec const types[] = {{'NVCl', 'NVTy'}, {kEventClassCommand, kEventCommandProcess}};
  EventHandlerRef handler = nullptr;
  // The 2 is the number of entries in types; events of other kinds don't reach RecordEvent.
  InstallWindowEventHandler(window, NewEventHandlerUPP(RecordEvent), 2, types, &received, &handler);

  std::thread worker([window] {
    Post(window, 'NVCl', 'NVTy', 'tApp', 100, 1, 0);
    // 102 is posted before 101 on purpose: the handler has to see the order of posting, not the
    // order of the numbers.
    Post(window, 'NVCl', 'NVTy', 'tApp', 102, 3, 0);
    Post(window, 'NVCl', 'NVTy', 'tApp', 101, 3, 0);
    Post(window, 'NVCl', 'NVTy', 'tApp', 103, 4, 1002);
    Post(window, kEventClassCommand, kEventCommandProcess, 'NVFe', 0, 0, 0);
  });
  // Joined before the drain, so that all five events are queued by then and none can arrive too
  // late to be counted.
  worker.join();
  HIDrainMainEventQueue();

  ASSERT_EQ(received.size(), 5u);
  EXPECT_EQ(received[0].attributes, 100u);
  EXPECT_EQ(received[0].code, 1u);
  EXPECT_EQ(received[1].attributes, 102u);
  EXPECT_EQ(received[2].attributes, 101u);
  EXPECT_EQ(received[3].attributes, 103u);
  EXPECT_EQ(received[3].error, 1002u);
  EXPECT_EQ(received[4].eventClass, static_cast<UInt32>(kEventClassCommand));
  EXPECT_EQ(received[4].command, static_cast<UInt32>('NVFe'));
  // The handler holds a pointer to the local vector, so it is removed before that goes away.
  RemoveEventHandler(handler);
  DisposeWindow(window);
}

TEST(CustomCarbonEventTest, WithoutAWindowNothingIsPosted) {
  HIResetToolbox();
  HICommand command{};
  command.commandID = 'tApp';
  CustomCarbonEvent event(command, nullptr, 'NVCl', 'NVTy');
  // Without a window there is no event to work on, so adding a parameter or setting a target is
  // refused with paramErr, and send does nothing.
  EXPECT_FALSE(event.isValid());
  UInt32 code = 1;
  EXPECT_EQ(event.addParameter('kcod', &code, sizeof(code), typeUInt32), paramErr);
  EXPECT_EQ(event.setEventTarget(GetApplicationEventTarget()), paramErr);
  // Compared with the count afterwards, not with zero, so events already waiting in the queue
  // don't disturb the check.
  ItemCount before = GetNumEventsInQueue(GetMainEventQueue());
  event.send(nullptr, 2);
  EXPECT_EQ(GetNumEventsInQueue(GetMainEventQueue()), before);
}

TEST(EventHackTest, InstalledOncePerProcess) { EXPECT_EQ(EventHack::testHack(), -1); }
