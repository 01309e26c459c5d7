// ServerCallWatch: counts the calls made to the simulated print server while it lives, lets a test wait until a
// worker has begun a number of them, can raise a stop signal as a given call begins, and can make the server slow
// from a given call on (so that a test reaches that call fast and finds it in flight). Link kcore to use it; one
// watch at a time.
#pragma once

#include <kcore/SimulatedServer.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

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
  // As the first call of `operation` (or call number `call`, from 1) begins, every delay and timeout of the
  // simulated server becomes `scale` times its described time (kcore_setTimeScale): that call and the later ones.
  void SlowFrom(char const* operation, double scale) {
    std::lock_guard<std::mutex> lock(mLock);
    mSlowOperation = operation;
    mSlowScale = scale;
  }
  void SlowFrom(int64_t call, double scale) {
    std::lock_guard<std::mutex> lock(mLock);
    mSlowCall = call;
    mSlowScale = scale;
  }
  // Waits until the slow call has begun; false after `deadlineSeconds` (a watchdog, not a measure of speed).
  bool WaitForSlowCall(double deadlineSeconds = 30) {
    std::unique_lock<std::mutex> lock(mLock);
    return mBegun.wait_for(lock, std::chrono::duration<double>(deadlineSeconds), [&] { return mSlowBegun; });
  }

 private:
  static void Seen(const char* operation, void* context) {
    auto* self = static_cast<ServerCallWatch*>(context);
    std::lock_guard<std::mutex> lock(self->mLock);
    ++self->mCalls;
    bool const slow =
        self->mCalls == self->mSlowCall || (!self->mSlowOperation.empty() && self->mSlowOperation == operation);
    if (slow && !self->mSlowBegun) {
      // Read by the call once the observer returns, before it waits.
      kcore_setTimeScale(self->mSlowScale);
      self->mSlowBegun = true;
    }
    if (self->mSignal != nullptr && self->mCalls == self->mRaiseAt) self->mSignal->Raise();
    self->mBegun.notify_all();
  }

  mutable std::mutex mLock;
  std::condition_variable mBegun;
  int64_t mCalls = 0;
  int64_t mRaiseAt = 0;
  StopSignal* mSignal = nullptr;
  std::string mSlowOperation;
  int64_t mSlowCall = 0;
  double mSlowScale = 1.0;
  bool mSlowBegun = false;
};
