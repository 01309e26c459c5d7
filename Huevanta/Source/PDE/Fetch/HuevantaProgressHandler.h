// HuevantaProgressHandler: posts a fetch's progress to the pane window and shows it there with chasing arrows.
#pragma once

#include <Carbon/Carbon.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "ProgressEvent.h"
#include "ProgressHandler.h"

class UI_ChasingArrows;

// The progress event: every pane's (ProgressEvent.h), of class 'NVCl'.
enum : UInt32 {
  kHuevantaProgressEventClass = 'NVCl',
  kHuevantaProgressEventKind = kProgressEventKind,
  kHuevantaProgressCommand = kProgressCommand,
  kHuevantaFetchDoneCommand = 'NVFe',  // the completion command
  kHuevantaProgressStart = kProgressStarted,
  kHuevantaProgressEnd = kProgressEnded,
  kHuevantaProgressUpdate = kProgressUpdated,
  kHuevantaProgressError = kProgressFailed
};
// The arrows control of the pane window that the progress shows over.
enum : OSType { kHuevantaArrowsSignature = 'arro' };

class HuevantaProgressHandler : public ProgressHandler {
 public:
  // With a window: installs the event handler and, when that succeeds, the chasing arrows.
  HuevantaProgressHandler(WindowRef window, void* client);
  ~HuevantaProgressHandler() override;

  // Installs the progress event handler on the window; its status.
  OSStatus InstallMyEventHandler();
  // Removes the handler and disposes its callback.
  void RemoveMyEventHandler();
  // Makes the arrows over the window's control ('arro', 0); none without that control.
  void InitializeChasingArrows();
  // Hides the arrows.
  void StopProgress();
  // Shows a progress event with the arrows (main thread); noErr.
  OSStatus ProcessProgressEvent(HICommand* command, EventRef event);
  // The Carbon callback: 'tApp' commands are processed, anything else is passed on (-9874).
  static OSStatus HuevantaProgressEventHandler(EventHandlerCallRef next, EventRef event, void* self);
  // Posts the completion command 'NVFe' to the window.
  void done();
  // The last error (a color error code), from any thread.
  void setError(uint32_t error) { mError = error; }
  uint32_t getError() const { return mError.load(); }

  // Clears the error, the cancelled and the aborted flags.
  void reset() override;
  // The arrows, or null.
  UI_ChasingArrows* arrows() const { return mArrows.get(); }

 protected:
  OSStatus updateImp(uint32_t code, void* data, uint32_t length) override;
  OSStatus startImp(uint32_t code, void* data, uint32_t length) override;
  OSStatus endImp(uint32_t code, void* data, uint32_t length) override;
  OSStatus errorImp(OSStatus error, uint32_t code, void* data, uint32_t length) override;
  OSStatus initImp() override;

 private:
  // Posts a progress event with the attributes and code (and the error for 103).
  void post(UInt32 attributes, uint32_t code, uint32_t error);

  EventHandlerRef mHandlerRef = nullptr;
  EventHandlerUPP mHandlerUPP = nullptr;
  std::unique_ptr<UI_ChasingArrows> mArrows;
  std::atomic<uint32_t> mError{0};
};
