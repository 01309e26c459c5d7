// ExpertColorFeaturesThread: the worker that builds an expert item list into its own result.
#include "ExpertColorFeaturesThread.h"

#include "ExpertColorFeatures.h"
#include "HuevantaItemList.h"
#include "HuevantaProgressHandler.h"

ExpertColorFeaturesThread::ExpertColorFeaturesThread(ExpertColorFeatures* features, HuevantaProgressHandler* handler)
    : NUVThread(features, false), mHandler(handler) {}

ExpertColorFeaturesThread::~ExpertColorFeaturesThread() { cancel(); }

HuevantaProgressHandler* ExpertColorFeaturesThread::currentHandler() {
  std::lock_guard<std::mutex> lock(mLock);
  return mHandler;
}

void ExpertColorFeaturesThread::threadProc(void* arg) {
  auto* features = static_cast<ExpertColorFeatures*>(arg);
  for (;;) {
    HuevantaProgressHandler* handler = currentHandler();
    if (handler != nullptr) handler->setError(0);
    uint32_t error = 0;
    std::unique_ptr<HuevantaItemList> list = features->buildExpertList(handler, error);
    std::lock_guard<std::mutex> lock(mLock);
    mResult = std::move(list);
    mResultError = error;
    // A request made meanwhile may see a document or server it did not see yet: build once more.
    if (!mAgain) return;
    mAgain = false;
  }
}

void ExpertColorFeaturesThread::threadDone(void*) {
  HuevantaProgressHandler* handler = nullptr;
  {
    std::lock_guard<std::mutex> lock(mLock);
    handler = mHandler;
    if (handler != nullptr && handler->getError() != 0 && mResultError == 0) mResultError = handler->getError();
    // The result is complete before anyone can read the flag as cleared.
    mRunning = false;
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

bool ExpertColorFeaturesThread::requestAgain(HuevantaProgressHandler* handler) {
  std::lock_guard<std::mutex> lock(mLock);
  if (!mRunning) return false;
  mAgain = true;
  if (handler != nullptr) mHandler = handler;
  return true;
}

std::unique_ptr<HuevantaItemList> ExpertColorFeaturesThread::takeResult() {
  std::lock_guard<std::mutex> lock(mLock);
  return std::move(mResult);
}
