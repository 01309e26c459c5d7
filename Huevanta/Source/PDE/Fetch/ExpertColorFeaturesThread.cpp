// ExpertColorFeaturesThread: the worker that builds an expert item list into its own result.
#include "ExpertColorFeaturesThread.h"

#include "ExpertColorFeatures.h"
#include "HuevantaItemList.h"
#include "HuevantaProgressHandler.h"

ExpertColorFeaturesThread::ExpertColorFeaturesThread(ExpertColorFeatures* features, HuevantaProgressHandler* handler)
    : NUVThread(features, false), mHandler(handler) {}

ExpertColorFeaturesThread::~ExpertColorFeaturesThread() { cancel(); }

void ExpertColorFeaturesThread::threadProc(void*) {}
void ExpertColorFeaturesThread::cancelProc() {}
void ExpertColorFeaturesThread::threadDone(void*) { mRunning = false; }
bool ExpertColorFeaturesThread::requestAgain(HuevantaProgressHandler*) { return false; }
std::unique_ptr<HuevantaItemList> ExpertColorFeaturesThread::takeResult() { return std::move(mResult); }
HuevantaProgressHandler* ExpertColorFeaturesThread::currentHandler() { return mHandler; }
