// ProgressHandler: the sink of a worker's progress reports, with the progress codes and their texts.
#pragma once

#include <Carbon/Carbon.h>

#include <atomic>
#include <cstdint>

// Progress codes; each has a text in the bundle's "BidiStrings" table.
enum : uint32_t {
  kProgressConnecting = 1,
  kProgressInitializing = 2,
  kProgressGettingFeatures = 3,
  kProgressProcessingData = 4,
  kProgressAborting = 6,
  kProgressCleanUp = 7,
  kProgressProcessingStatus = 8
};

// The result of a report made after the user cancelled.
enum : OSStatus { kProgressUserCancelled = 1001 };

class ProgressHandler {
 public:
  ProgressHandler(WindowRef window, void* client);
  virtual ~ProgressHandler();
  ProgressHandler(ProgressHandler const&) = delete;
  ProgressHandler& operator=(ProgressHandler const&) = delete;

  virtual void setTimer(uint32_t value) { mTimer = value; }
  // Makes every later report but errors return 1001, until reset().
  virtual void user_cancel() { mCancelled = true; }
  virtual void abort() { mAborted = true; }
  // 1001 when cancelled; else reset() and initImp().
  virtual OSStatus initProgress();
  // 1001 when cancelled; else updateImp().
  virtual OSStatus updateProgress(uint32_t code, void* data, uint32_t length);
  // 1001 when cancelled; else startImp().
  virtual OSStatus startProgress(uint32_t code, void* data, uint32_t length);
  // 1001 when cancelled; else endImp().
  virtual OSStatus endProgress(uint32_t code, void* data, uint32_t length);
  // errorImp(), also when cancelled.
  virtual OSStatus reportError(OSStatus error, uint32_t code, void* data, uint32_t length);
  // Clears the cancelled and aborted flags.
  virtual void reset();

  bool isCancelled() const { return mCancelled.load(); }
  bool isAborted() const { return mAborted.load(); }
  WindowRef window() const { return mWindow; }
  void* client() const { return mClient; }

  // A new string with the code's text from "BidiStrings"; null for a code without text or without bundle.
  static CFStringRef getProgressString(uint32_t code);

 protected:
  virtual OSStatus updateImp(uint32_t code, void* data, uint32_t length) = 0;
  virtual OSStatus startImp(uint32_t code, void* data, uint32_t length) = 0;
  virtual OSStatus endImp(uint32_t code, void* data, uint32_t length) = 0;
  virtual OSStatus errorImp(OSStatus error, uint32_t code, void* data, uint32_t length) = 0;
  virtual OSStatus initImp() = 0;

 private:
  uint32_t mTimer;
  WindowRef mWindow;
  // Written on the main thread, read by the worker at its next report.
  std::atomic<bool> mCancelled;
  std::atomic<bool> mAborted;
  void* mClient;
};
