// AsyncTicket: one asynchronous framework ticket reporting to its session.
#include "AsyncTicket.h"

#include "SessionBasedClass.h"

// Polls a framework ticket and passes its completion on to the session. BlockUntilDone waits and
// then goes through IsDone, which stores the result and calls the session.
TicketProgress CheckTicketProgress(KorvellTicket ticket) {
  TicketProgress progress;
  int32_t word = 0;
  progress.status = NB_checkTicket(ticket, &progress.percent, &word, &progress.result);
  return progress;
}

AsyncTicket::AsyncTicket(SessionBasedClass* session) : mTicket(korvell_malloc(8)), mSession(session) {}

AsyncTicket::~AsyncTicket() {
  if (mTicket) NB_destroy(mTicket);
}

KorvellTicket AsyncTicket::GetTicket() { return mTicket; }

int16_t AsyncTicket::GetLastResult() { return mLastResult; }

void AsyncTicket::IsDone(float* percent) {
  if (!mTicket) return;
  TicketProgress progress = CheckTicketProgress(mTicket);
  // When the check itself fails, percent keeps the value the caller gave it.
  if (progress.status != 0) return;
  if (percent) *percent = progress.percent;
  // The result is stored first, so GetLastResult is already current inside AsyncCompletion.
  if (progress.percent >= 100.0f) {
    mLastResult = progress.result;
    if (mSession) mSession->AsyncCompletion(this);
  }
}

void AsyncTicket::BlockUntilDone() {
  if (mTicket) NB_block(mTicket);
  IsDone(nullptr);
}
