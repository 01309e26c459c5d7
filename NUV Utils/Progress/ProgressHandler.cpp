// ProgressHandler: the sink of a worker's progress reports, with the progress codes and their texts.
#include "ProgressHandler.h"

#include "PDEBundle.h"

// Puts a cancel check in front of a worker's progress reports and hands those that pass to the Imp
// methods of a derived class. The cancelled flag is set by user_cancel() and read at the next
// report, so a worker learns of it from the result 1001. Errors skip the check. The aborted flag
// is only kept here, for others to query.
ProgressHandler::ProgressHandler(WindowRef window, void* client)
    : mTimer(0), mWindow(window), mCancelled(false), mAborted(false), mClient(client) {}

ProgressHandler::~ProgressHandler() = default;

// The check comes before reset(), so starting again does not undo a cancel; that takes an explicit
// reset().
OSStatus ProgressHandler::initProgress() {
  if (mCancelled) return kProgressUserCancelled;
  reset();
  return initImp();
}

OSStatus ProgressHandler::updateProgress(uint32_t code, void* data, uint32_t length) {
  if (mCancelled) return kProgressUserCancelled;
  return updateImp(code, data, length);
}

OSStatus ProgressHandler::startProgress(uint32_t code, void* data, uint32_t length) {
  if (mCancelled) return kProgressUserCancelled;
  return startImp(code, data, length);
}

OSStatus ProgressHandler::endProgress(uint32_t code, void* data, uint32_t length) {
  if (mCancelled) return kProgressUserCancelled;
  return endImp(code, data, length);
}

OSStatus ProgressHandler::reportError(OSStatus error, uint32_t code, void* data, uint32_t length) {
  return errorImp(error, code, data, length);
}

void ProgressHandler::reset() {
  mCancelled = false;
  mAborted = false;
}

CFStringRef ProgressHandler::getProgressString(uint32_t code) {
  CFStringRef key = nullptr;
  switch (code) {
    case kProgressConnecting:
      key = CFSTR("kProgressConnecting");
      break;
    case kProgressInitializing:
      key = CFSTR("kProgressInitializing");
      break;
    case kProgressGettingFeatures:
      key = CFSTR("kProgressGettingFeatures");
      break;
    case kProgressProcessingData:
      key = CFSTR("kProgressProcessingData");
      break;
    case kProgressAborting:
      key = CFSTR("kProgressAborting");
      break;
    case kProgressCleanUp:
      key = CFSTR("kProgressCleanUp");
      break;
    case kProgressProcessingStatus:
      key = CFSTR("kProgressProcessingStatus");
      break;
    default:
      // Covers unknown codes, such as the unused 5; callers must expect null. Any other result is
      // theirs to release.
      return nullptr;
  }
  return PDEBundle::GetLocalizedCFStringFromFile(key, CFSTR("BidiStrings"));
}
