// ServerCallWatch: counts the calls made to the simulated print server while it lives, lets a test wait until a
// worker has begun a number of them, and can raise a stop signal as a given call begins. Link kcore to use it;
// one watch at a time.
#pragma once

#include <kcore/SimulatedServer.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "StopSignal.h"

class ServerCallWatch {
 public:
  ServerCallWatch() { kcore_observeCalls(&Seen, this); }
  ~ServerCallWatch() { kcore_observeCalls(nullptr, nullptr); }
  ServerCallWatch(ServerCallWatch const&) = delete;
  ServerCallWatch& operator=(ServerCallWatch const&) = delete;

  // The calls begun since the watch was made.
  int64_t Calls() const {
    std::lock_guard<std::mutex> lock(mLock);
    return mCalls;
  }
  // Waits until `count` calls have begun; false when that has not happened after `deadlineSeconds` (a
  // watchdog against a hang, not a measure of speed).
  bool WaitForCalls(int64_t count, double deadlineSeconds = 30) {
    std::unique_lock<std::mutex> lock(mLock);
    return mBegun.wait_for(lock, std::chrono::duration<double>(deadlineSeconds), [&] { return mCalls >= count; });
  }
  // Raises `signal` as call number `call` (from 1) begins, on the thread that makes it.
  void RaiseAt(int64_t call, StopSignal& signal) {
    std::lock_guard<std::mutex> lock(mLock);
    mRaiseAt = call;
    mSignal = &signal;
  }

 private:
  static void Seen(const char*, void* context) {
    auto* self = static_cast<ServerCallWatch*>(context);
    std::lock_guard<std::mutex> lock(self->mLock);
    ++self->mCalls;
    if (self->mSignal != nullptr && self->mCalls == self->mRaiseAt) self->mSignal->Raise();
    self->mBegun.notify_all();
  }

  mutable std::mutex mLock;
  std::condition_variable mBegun;
  int64_t mCalls = 0;
  int64_t mRaiseAt = 0;
  StopSignal* mSignal = nullptr;
};
