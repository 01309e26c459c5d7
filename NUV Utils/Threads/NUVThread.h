// NUVThread: a worker thread held at a start gate until its owner runs it.
#pragma once

#include <pthread.h>

#include <atomic>

#include "NUVMutex.h"
#include "StopSignal.h"

class NUVThread {
 public:
  // Creates the thread, held at the gate; `startNow` asks that it run as soon as run() may
  // (a worker never starts before its subclass is built, so the owner still calls run()).
  NUVThread(void* arg, bool startNow);
  // Destroys the gate; subclasses cancel (and so wait for the worker) in their destructors.
  virtual ~NUVThread();
  NUVThread(NUVThread const&) = delete;
  NUVThread& operator=(NUVThread const&) = delete;

  // Opens the gate; the POSIX result.
  virtual int run();
  // The work, on the worker thread.
  virtual void threadProc(void* arg) = 0;
  // Told before the owner waits for the worker to end.
  virtual void cancelProc() = 0;
  // teardown(true).
  virtual void cancel();
  // Ends the work, on the worker thread.
  virtual void threadDone(void* arg) = 0;
  // Waits for the worker to end when one was created.
  virtual void join(void* result);
  // When asked to cancel: raises the stop signal and calls cancelProc() first; then join. Nothing when no
  // thread was created.
  virtual void teardown(bool cancelFirst);

  // True while a worker thread exists that was not yet joined.
  bool isCreated() const { return mCreated.load(); }
  // The diagnostic running flag.
  bool isRunning() const { return mRunning.load(); }
  // Raised when the owner cancels: work that listens or looks at it stops in its long step, or at the next.
  StopSignal const& stopSignal() const { return mStop; }

 private:
  static void* start(void* self);
  void threadInit();

  pthread_t mThread{};
  void* mArg;
  NUVMutex mGate;
  std::atomic<bool> mCreated{false};
  std::atomic<bool> mRunning{false};
  // Set when the worker is released without ever being run: it then skips the work.
  std::atomic<bool> mAbandoned{false};
  std::atomic<bool> mGateOpen{false};
  StopSignal mStop;
};
