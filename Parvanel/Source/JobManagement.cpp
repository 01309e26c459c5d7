// JobManagement: the job session that counts the server's jobs.
#include "JobManagement.h"

#include "AsyncTicket.h"

// Opens a job session directly or through a ticket and queries the server's job count; mOpen is
// set only in AsyncCompletion, on a zero result.
JobManagement::JobManagement(Parvanel* parvanel) : SessionBasedClass(parvanel) {}

JobManagement::~JobManagement() {
  if (mOpen) CloseSession();
}

int16_t JobManagement::OpenSession() {
  AsyncTicket* ticket = OpenSessionAsync();
  if (!ticket) return 0;
  return WaitForOpen(ticket);
}

AsyncTicket* JobManagement::OpenSessionAsync() {
  if (Stopping()) return nullptr;
  auto* ticket = new AsyncTicket(this);
  JOBM_openSession(ServerHandle(), &mSession, ticket->GetTicket());
  mAsyncState = kAsyncOpenRequested;
  return ticket;
}

int16_t JobManagement::CloseSession() {
  int16_t status = JOBM_closeSession(&mSession, 0);
  // Cleared even when the close fails, so the destructor does not close again.
  mOpen = false;
  return status;
}

void JobManagement::AsyncCompletion(AsyncTicket* ticket) {
  int16_t result = ticket ? ticket->GetLastResult() : mLastTransactionError;
  if (result == 0) mOpen = true;
  // A failed open also returns to idle, leaving mOpen as it was.
  mAsyncState = kAsyncIdle;
}

// A stop, a failed query and a server without jobs all give 0.
int32_t JobManagement::GetJobCount() {
  int32_t count = 0;
  if (Stopping()) return 0;
  if (JOBM_getNumJobs(&mSession, &count, 0) != 0) return 0;
  return count;
}
