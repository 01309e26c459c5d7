// ExpertColorFeaturesThread: the worker that reads the print server for an expert list into its own result.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "NUVThread.h"

class HuevantaBIDIItemList;
class HuevantaProgressHandler;

// What one fetch reads: the print server (none: the PPD alone, so nothing to read) and the version of
// the features' settings it answers, by which a result that no longer fits them is dropped.
struct ExpertFetchRequest {
  std::optional<std::string> serverName;
  uint32_t generation = 0;
};

class ExpertColorFeaturesThread : public NUVThread {
 public:
  // A worker for the request, held at its gate; running from construction until it ends.
  ExpertColorFeaturesThread(ExpertFetchRequest request, HuevantaProgressHandler* handler);
  // Cancels (the read stops at once, in the server call under way; the handler is told) and waits for the worker.
  ~ExpertColorFeaturesThread() override;

  // Reads until no further request is pending, then hands the last result over and clears the running
  // flag; it never touches a document or anything else of the main thread's.
  void threadProc(void* unused) override;
  // Asks the handler to cancel and drops a pending request.
  void cancelProc() override;
  // Posts the completion command through the handler.
  void threadDone(void* unused) override;
  // Waits for the worker; a worker that never ran counts as ended.
  void join(void* result) override;

  // True until the worker has handed its result over (or was cancelled before running).
  bool isExpertThreadRunning() const { return mRunning.load(); }
  // While running: one more read for this request after the current one (a later handler replaces the
  // kept one); false when the worker has already ended, so the caller starts a new one.
  bool requestAgain(ExpertFetchRequest request, HuevantaProgressHandler* handler);
  // The server read of the last request (null for the PPD alone, or when none could be made); call after
  // the worker ended.
  std::unique_ptr<HuevantaBIDIItemList> takeResult();
  // The color error of the last read (0 for none), and the settings' version it answers.
  uint32_t resultError() const { return mResultError.load(); }
  uint32_t resultGeneration() const;

 private:
  mutable std::mutex mLock;  // guards the handler, the requests, the result and the running flag's end
  HuevantaProgressHandler* mHandler;
  ExpertFetchRequest mRequest;
  bool mAgain = false;
  std::atomic<bool> mRunning{true};
  std::unique_ptr<HuevantaBIDIItemList> mResult;
  uint32_t mResultGeneration = 0;
  std::atomic<uint32_t> mResultError{0};
};
