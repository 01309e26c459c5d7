// PrinterInfoThread: the worker of one refresh: it queries the print server and hands the status to the view.
#include "PrinterInfoThread.h"

#include "PrinterInfoProgressHandler.h"
#include "PrinterInfoQuery.h"
#include "UI_PrinterInfo.h"

namespace {
// The progress code of the end of a query; it has no caption.
constexpr uint32_t kProgressQueryDone = 5;
}  // namespace

PrinterInfoThread::PrinterInfoThread(UI_PrinterInfo* view, PrinterInfoProgressHandler* progress, std::string address,
                                     uint32_t refresh)
    : NUVThread(view, false), mProgress(progress), mAddress(std::move(address)), mRefresh(refresh) {}

PrinterInfoThread::~PrinterInfoThread() { cancel(); }

void PrinterInfoThread::threadProc(void* view) {
  if (mProgress != nullptr) mProgress->startProgress(kProgressConnecting, nullptr, 0);
  PrinterStatus status = QueryParvanel(mAddress, mProgress);
  bool const online = status.online;
  if (view != nullptr) static_cast<UI_PrinterInfo*>(view)->Publish(std::move(status), mRefresh);
  if (mProgress == nullptr) return;
  if (!online) mProgress->reportError(0, 0, nullptr, 0);
  mProgress->updateProgress(kProgressQueryDone, nullptr, 0);
  mProgress->endProgress(0, nullptr, 0);
}

void PrinterInfoThread::cancelProc() {
  if (mProgress != nullptr) mProgress->user_cancel();
}

void PrinterInfoThread::threadDone(void*) {
  if (mProgress != nullptr) mProgress->done(mRefresh);
}
