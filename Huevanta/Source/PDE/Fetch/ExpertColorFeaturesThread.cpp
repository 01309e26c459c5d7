// ExpertColorFeaturesThread: the worker that reads the print server for an expert list into its own result.
#include "ExpertColorFeaturesThread.h"

#include "HuevantaBIDIItemList.h"
#include "HuevantaErrors.h"
#include "HuevantaProgressHandler.h"

ExpertColorFeaturesThread::ExpertColorFeaturesThread(ExpertFetchRequest request, HuevantaProgressHandler* handler)
    : NUVThread(nullptr, false), mHandler(handler), mRequest(std::move(request)) {}

ExpertColorFeaturesThread::~ExpertColorFeaturesThread() { cancel(); }

void ExpertColorFeaturesThread::threadProc(void*) {
  for (;;) {
    HuevantaProgressHandler* handler = nullptr;
    ExpertFetchRequest request;
    {
      std::lock_guard<std::mutex> lock(mLock);
      handler = mHandler;
      request = mRequest;
    }
    if (handler != nullptr) handler->setError(0);
    std::unique_ptr<HuevantaBIDIItemList> read;
    uint32_t error = kHuevantaNoErr;
    if (request.serverName) {
      read = HuevantaBIDIItemList::Fetch(request.serverName->c_str(), handler, true, &stopSignal());
      error = read ? read->getHuevantaErr() : static_cast<uint32_t>(kHuevantaMemoryErr);
    }
    std::lock_guard<std::mutex> lock(mLock);
    mResult = std::move(read);
    mResultError = error;
    mResultGeneration = request.generation;
    // A request made meanwhile may name another server or settings: read once more.
    if (mAgain) {
      mAgain = false;
      continue;
    }
    if (mHandler != nullptr && mHandler->getError() != 0 && mResultError == 0) mResultError = mHandler->getError();
    // Cleared under the same lock as the last look at mAgain, so no request is taken that is never read; the
    // result is complete before anyone can read the flag as cleared.
    mRunning = false;
    return;
  }
}

void ExpertColorFeaturesThread::threadDone(void*) {
  HuevantaProgressHandler* handler = nullptr;
  {
    std::lock_guard<std::mutex> lock(mLock);
    handler = mHandler;
  }
  if (handler != nullptr) handler->done();
}

void ExpertColorFeaturesThread::cancelProc() {
  std::lock_guard<std::mutex> lock(mLock);
  mAgain = false;
  if (mRunning && mHandler != nullptr) mHandler->user_cancel();
}

void ExpertColorFeaturesThread::join(void* result) {
  NUVThread::join(result);
  mRunning = false;
}

bool ExpertColorFeaturesThread::requestAgain(ExpertFetchRequest request, HuevantaProgressHandler* handler) {
  std::lock_guard<std::mutex> lock(mLock);
  if (!mRunning) return false;
  mAgain = true;
  mRequest = std::move(request);
  if (handler != nullptr) mHandler = handler;
  return true;
}

std::unique_ptr<HuevantaBIDIItemList> ExpertColorFeaturesThread::takeResult() {
  std::lock_guard<std::mutex> lock(mLock);
  return std::move(mResult);
}

uint32_t ExpertColorFeaturesThread::resultGeneration() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mResultGeneration;
}
