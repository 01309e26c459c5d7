// JobManagement: the job session that counts the server's jobs.
#pragma once

#include "SessionBasedClass.h"

class JobManagement : public SessionBasedClass {
 public:
  // A closed job session of the connection.
  explicit JobManagement(Parvanel* parvanel);
  // Closes an open session.
  ~JobManagement() override;

  // Opens and waits; the result (0 when no ticket was made).
  int16_t OpenSession() override;
  // Starts opening; the ticket (the caller deletes it).
  AsyncTicket* OpenSessionAsync() override;
  // Closes the session; the status.
  int16_t CloseSession() override;
  // Marks the session open when its open succeeded, whatever the state.
  void AsyncCompletion(AsyncTicket* ticket) override;

  // The job count (0 when the server gives none).
  int32_t GetJobCount();
};
