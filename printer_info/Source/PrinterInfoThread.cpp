// PrinterInfoThread: the worker of one refresh: it queries the print server into a status of its own.
#include "PrinterInfoThread.h"

#include <utility>

#include "PrinterInfoProgressHandler.h"
#include "PrinterInfoQuery.h"

namespace {
// The progress code of the end of a query; it has no caption.
constexpr uint32_t kProgressQueryDone = 5;
}  // namespace

PrinterInfoThread::PrinterInfoThread(PrinterInfoProgressHandler* progress, std::string address, uint32_t refresh)
    : NUVThread(nullptr, false), mProgress(progress), mAddress(std::move(address)), mRefresh(refresh) {}

PrinterInfoThread::~PrinterInfoThread() { cancel(); }

void PrinterInfoThread::threadProc(void*) {
  if (mProgress != nullptr) mProgress->startProgress(kProgressConnecting, nullptr, 0);
  mResult = QueryParvanel(mAddress, mProgress, &stopSignal());
  if (mProgress == nullptr) return;
  // The failure's kind goes with the report, so the user is told what happened.
  if (!mResult.online) mProgress->reportError(static_cast<OSStatus>(mResult.failure), 0, nullptr, 0);
  mProgress->updateProgress(kProgressQueryDone, nullptr, 0);
  mProgress->endProgress(0, nullptr, 0);
}

void PrinterInfoThread::cancelProc() {
  if (mProgress != nullptr) mProgress->user_cancel();
}

void PrinterInfoThread::threadDone(void*) {
  if (mProgress != nullptr) mProgress->done(mRefresh);
}

PrinterStatus PrinterInfoThread::TakeResult() {
  // The worker posts its completion as its last act: this wait is short, and after it the result is ours.
  join(nullptr);
  return std::exchange(mResult, PrinterStatus());
}
