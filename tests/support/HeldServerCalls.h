// HeldServerCalls: keeps every call to the simulated print server waiting, so a worker's fetch stays in
// flight while a test looks at what the main thread does meanwhile. Link kcore to use it.
#pragma once

#include <kcore/SimulatedServer.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class HeldServerCalls {
 public:
  // Holds the calls. After `deadlineSeconds` a watchdog lets them go anyway: a main thread that wrongly
  // waits for the held fetch is freed and finds it ended, which the test then reports, instead of hanging.
  explicit HeldServerCalls(double deadlineSeconds = 30) {
    kcore_holdCalls(1);
    mWatchdog = std::thread([this, deadlineSeconds] {
      std::unique_lock<std::mutex> lock(mLock);
      mDone.wait_for(lock, std::chrono::duration<double>(deadlineSeconds), [this] { return mReleased; });
      kcore_holdCalls(0);
    });
  }
  ~HeldServerCalls() {
    Release();
    mWatchdog.join();
  }
  HeldServerCalls(HeldServerCalls const&) = delete;
  HeldServerCalls& operator=(HeldServerCalls const&) = delete;

  // Lets the held calls and every later one run.
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mLock);
      mReleased = true;
    }
    mDone.notify_all();
    kcore_holdCalls(0);
  }

 private:
  std::mutex mLock;
  std::condition_variable mDone;
  bool mReleased = false;
  std::thread mWatchdog;
};
