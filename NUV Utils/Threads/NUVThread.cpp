// NUVThread: a worker thread held at a start gate until its owner runs it.
#include "NUVThread.h"

NUVThread::NUVThread(void* arg, bool) : mArg(arg) {
  mGate.lock();
  if (pthread_create(&mThread, nullptr, &NUVThread::start, this) != 0) {
    // Nothing runs; nothing stays locked.
    mGate.unlock();
    mGateOpen = true;
    return;
  }
  mCreated = true;
  mRunning = false;
}

NUVThread::~NUVThread() {
  // A worker still held at the gate would otherwise wait for ever on a destroyed mutex.
  if (mCreated) {
    mAbandoned = true;
    join(nullptr);
  }
}

void* NUVThread::start(void* self) {
  static_cast<NUVThread*>(self)->threadInit();
  return nullptr;
}

void NUVThread::threadInit() {
  mGate.lock();
  mGate.unlock();
  if (mAbandoned) return;
  threadProc(mArg);
  threadDone(mArg);
}

int NUVThread::run() {
  if (mGateOpen.exchange(true)) return 0;
  return mGate.unlock();
}

void NUVThread::cancel() { teardown(true); }

void NUVThread::teardown(bool cancelFirst) {
  if (!mCreated) return;
  if (cancelFirst) {
    // Whoever cancels no longer wants the work's result: it need not wait for the whole of it.
    mStop.Raise();
    cancelProc();
  }
  join(nullptr);
}

void NUVThread::join(void*) {
  if (mCreated) {
    if (!mGateOpen) {
      // Cancelled before it was run: release the worker without its work.
      mAbandoned = true;
      run();
    }
    pthread_join(mThread, nullptr);
  }
  mCreated = false;
  mRunning = false;
}
