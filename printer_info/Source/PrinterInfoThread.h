// PrinterInfoThread: the worker of one refresh: it queries the print server and hands the status to the view.
#pragma once

#include <cstdint>
#include <string>

#include "NUVThread.h"

class PrinterInfoProgressHandler;
class UI_PrinterInfo;

class PrinterInfoThread : public NUVThread {
 public:
  // A worker held at its start gate for refresh number `refresh` of the view, with its own copy of the address.
  PrinterInfoThread(UI_PrinterInfo* view, PrinterInfoProgressHandler* progress, std::string address, uint32_t refresh);
  // Marks the reporter cancelled unless the run finished, then waits for the worker.
  ~PrinterInfoThread() override;

  void threadProc(void* view) override;
  void cancelProc() override;
  void threadDone(void* view) override;

  uint32_t Refresh() const { return mRefresh; }

 private:
  PrinterInfoProgressHandler* mProgress;
  std::string const mAddress;
  uint32_t const mRefresh;
};
