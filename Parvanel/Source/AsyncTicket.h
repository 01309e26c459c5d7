// AsyncTicket: one asynchronous framework ticket reporting to its session.
#pragma once

#include <k10/k10.h>

#include <cstdint>

class SessionBasedClass;

// Where a ticket's operation stands.
struct TicketProgress {
  int16_t status = 0;    // of the check itself; non-zero: the framework does not know the ticket
  float percent = 0.0f;  // 100 or more: done
  int16_t result = 0;    // the operation's status once done
};

// Checks a ticket block (NB_checkTicket).
TicketProgress CheckTicketProgress(KorvellTicket ticket);

class AsyncTicket {
 public:
  // A fresh ticket block reporting to session (not owned).
  explicit AsyncTicket(SessionBasedClass* session);
  virtual ~AsyncTicket();
  AsyncTicket(const AsyncTicket&) = delete;
  AsyncTicket& operator=(const AsyncTicket&) = delete;

  // The ticket block to hand to a framework call.
  virtual KorvellTicket GetTicket();
  // The status the ticket's operation ended with (0 until it ended).
  virtual int16_t GetLastResult();

  // Checks the ticket; when done, stores its result and reports to the session.
  void IsDone(float* percent);
  // Waits for the ticket's operation to end, then checks it.
  void BlockUntilDone();

 private:
  KorvellTicket mTicket;
  int16_t mLastResult = 0;
  SessionBasedClass* mSession;
};
