// ExpertColorFeaturesThread: the worker that builds an expert item list into its own result.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "NUVThread.h"

class ExpertColorFeatures;
class HuevantaItemList;
class HuevantaProgressHandler;

class ExpertColorFeaturesThread : public NUVThread {
 public:
  // A worker for the features object, held at its gate; running from construction until it ends.
  ExpertColorFeaturesThread(ExpertColorFeatures* features, HuevantaProgressHandler* handler);
  // Cancels (through the handler) and waits for the worker.
  ~ExpertColorFeaturesThread() override;

  // Builds lists until no further request is pending, then hands the last one over.
  void threadProc(void* features) override;
  // Asks the handler to cancel and drops a pending request.
  void cancelProc() override;
  // Clears the running flag, then posts the completion command through the handler.
  void threadDone(void* features) override;
  // Waits for the worker; a worker that never ran counts as ended.
  void join(void* result) override;

  // True until the worker has handed its result over (or was cancelled before running).
  bool isExpertThreadRunning() const { return mRunning.load(); }
  // While running: one more build after the current one (a later handler replaces the kept one);
  // false when the worker has already ended, so the caller starts a new one.
  bool requestAgain(HuevantaProgressHandler* handler);
  // The finished list (null when none was built or it was taken); call after the worker ended.
  std::unique_ptr<HuevantaItemList> takeResult();
  // The color error of the finished build (0 for none).
  uint32_t resultError() const { return mResultError.load(); }

 private:
  HuevantaProgressHandler* currentHandler();

  std::mutex mLock;  // guards the handler, the pending request and the running flag's end
  HuevantaProgressHandler* mHandler;
  bool mAgain = false;
  std::atomic<bool> mRunning{true};
  std::unique_ptr<HuevantaItemList> mResult;
  std::atomic<uint32_t> mResultError{0};
};
