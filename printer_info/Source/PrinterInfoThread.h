// PrinterInfoThread: the worker of one refresh: it queries the print server into a status of its own.
#pragma once

#include <cstdint>
#include <string>

#include "NUVThread.h"
#include "PrinterStatus.h"

class PrinterInfoProgressHandler;

class PrinterInfoThread : public NUVThread {
 public:
  // A worker held at its start gate for refresh number `refresh`, with its own copy of the address.
  PrinterInfoThread(PrinterInfoProgressHandler* progress, std::string address, uint32_t refresh);
  // Unless the worker was already waited for: stops its query at once (the server call under way too) and marks the
  // reporter cancelled; then waits for it.
  ~PrinterInfoThread() override;

  // Reads the server into the worker's own result and reports its progress; touches nothing else.
  void threadProc(void* unused) override;
  void cancelProc() override;
  // Posts the completion command of the refresh.
  void threadDone(void* unused) override;

  // Waits for the worker to end, then hands its result over (empty and offline when it never ran, or
  // when taken before). Main thread.
  PrinterStatus TakeResult();

 private:
  PrinterInfoProgressHandler* mProgress;
  std::string const mAddress;
  uint32_t const mRefresh;
  // Written by the worker only; read once it has ended.
  PrinterStatus mResult;
};
