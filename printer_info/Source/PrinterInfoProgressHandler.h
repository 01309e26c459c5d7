// PrinterInfoProgressHandler: carries a refresh worker's progress to the main thread and shows it.
#pragma once

#include <Carbon/Carbon.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "ProgressEvent.h"
#include "ProgressHandler.h"

class UI_ChasingArrows;

// This pane's progress events (ProgressEvent.h), the completion command, and the refresh both carry.
enum : UInt32 { kProgressEventClass = 'NVPI', kRefreshDoneCommand = 'NVFe' };
enum : EventParamName { kRefreshNumberParam = 'kgen' };

class PrinterInfoProgressHandler : public ProgressHandler {
 public:
  // Listens for progress events on the window and makes the chasing arrows at ('arro', 1).
  PrinterInfoProgressHandler(WindowRef window, void* data);
  ~PrinterInfoProgressHandler() override;

  // Posts the completion command 'NVFe' of refresh number `refresh`. Worker thread.
  void done(uint32_t refresh);
  void reset() override;
  // Reports of refresh `refresh` are shown from now on; those of earlier ones are dropped. Main thread,
  // while no worker runs.
  void SetRefresh(uint32_t refresh);
  // Hides the arrows.
  void StopProgress();

  // Handles a progress event: -9874 for anything else.
  static OSStatus EventHandler(EventHandlerCallRef callRef, EventRef event, void* handler);
  // Shows, captions or hides the arrows, or tells the user that the server did not answer or could not report
  // the printer's status.
  void ProcessProgressEvent(HICommand const& command, EventRef event);

  UI_ChasingArrows* Arrows() const { return mArrows.get(); }

 protected:
  OSStatus updateImp(uint32_t code, void* data, uint32_t length) override;
  OSStatus startImp(uint32_t code, void* data, uint32_t length) override;
  OSStatus endImp(uint32_t code, void* data, uint32_t length) override;
  OSStatus errorImp(OSStatus error, uint32_t code, void* data, uint32_t length) override;
  OSStatus initImp() override { return noErr; }

 private:
  OSStatus Post(UInt32 what, uint32_t code, uint32_t const* error);

  EventHandlerRef mHandler = nullptr;
  EventHandlerUPP mHandlerUPP = nullptr;
  std::unique_ptr<UI_ChasingArrows> mArrows;
  // Set on the main thread before a worker starts, read by that worker.
  std::atomic<uint32_t> mRefresh{0};
};
