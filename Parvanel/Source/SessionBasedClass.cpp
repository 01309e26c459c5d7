// SessionBasedClass: the base of every print server session.
#include "SessionBasedClass.h"

#include "AsyncTicket.h"
#include "Parvanel.h"

SessionBasedClass::SessionBasedClass(Parvanel* parvanel) : mParvanel(parvanel) {}

SessionBasedClass::~SessionBasedClass() {
  // An open still running through the session ticket must not write into a freed session.
  CancelPendingOpen();
  mOpen = false;
}

bool SessionBasedClass::CancelPendingOpen() {
  const bool pending = mAsyncState == kAsyncOpenRequested;
  NB_cancel(&mSessionTicket);
  mAsyncState = kAsyncIdle;
  if (!pending) return false;
  // A cancelled ticket reports the open's own result when the open had already run.
  TicketProgress progress = CheckTicketProgress(&mSessionTicket);
  return progress.status == 0 && progress.percent >= 100.0f && progress.result == 0;
}

bool SessionBasedClass::IsDone(float* percent, long* result) {
  if (mAsyncState == kAsyncIdle) {
    if (percent) *percent = 100.0f;
    if (result) *result = mLastTransactionError;
    return true;
  }
  TicketProgress progress = CheckTicketProgress(&mSessionTicket);
  if (progress.status != 0) {
    if (percent) *percent = 0.0f;
    if (result) *result = progress.status;
    return false;
  }
  if (percent) *percent = progress.percent;
  if (result) *result = progress.result;
  if (progress.percent < 100.0f) return false;
  // The completion sees the pending state, so it can mark the session open.
  mLastTransactionError = progress.result;
  AsyncCompletion(nullptr);
  mAsyncState = kAsyncIdle;
  return true;
}

void SessionBasedClass::AsyncCompletion(AsyncTicket*) { mAsyncState = kAsyncIdle; }

int16_t SessionBasedClass::WaitForOpen(AsyncTicket* ticket) {
  if (!ticket) return -1;
  ticket->BlockUntilDone();
  int16_t result = ticket->GetLastResult();
  delete ticket;
  return result;
}

void SessionBasedClass::CompleteOpen(AsyncTicket* ticket) {
  if (mAsyncState != kAsyncOpenRequested) return;
  int16_t result = ticket ? ticket->GetLastResult() : mLastTransactionError;
  if (result == 0) mOpen = true;
  mAsyncState = kAsyncIdle;
}

bool SessionBasedClass::Stopping() const { return mParvanel != nullptr && mParvanel->Stopping(); }

KorvellServerHandle SessionBasedClass::ServerHandle() const {
  return mParvanel ? mParvanel->GetServerHandle() : nullptr;
}
