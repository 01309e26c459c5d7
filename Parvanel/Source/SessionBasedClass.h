// SessionBasedClass: the base of every print server session.
#pragma once

#include <k10/k10.h>

#include <cstdint>

class AsyncTicket;
class Parvanel;

class SessionBasedClass {
 public:
  // A closed session of the connection (not owned).
  explicit SessionBasedClass(Parvanel* parvanel);
  virtual ~SessionBasedClass();
  SessionBasedClass(const SessionBasedClass&) = delete;
  SessionBasedClass& operator=(const SessionBasedClass&) = delete;

  // Opens the session and waits; the status.
  virtual int16_t OpenSession() = 0;
  // Starts opening; a ticket the caller deletes, or null.
  virtual AsyncTicket* OpenSessionAsync() = 0;
  // Closes the session; the status.
  virtual int16_t CloseSession() = 0;
  // Progress of a pending open through the session ticket; true when nothing is pending.
  virtual bool IsDone(float* percent, long* result);
  // Reports the end of an asynchronous operation (ticket null: the session ticket's).
  virtual void AsyncCompletion(AsyncTicket* ticket);

  // Does nothing.
  void GetTransactionError() {}
  // True while the session is open.
  bool IsOpen() const { return mOpen; }
  // The last transaction error.
  int16_t GetLastError() const { return mLastTransactionError; }

 protected:
  // Waits for an open started through ticket, deletes it and returns its result (-1 for none).
  static int16_t WaitForOpen(AsyncTicket* ticket);
  // Cancels an open still pending through the session ticket; nothing writes the session afterwards.
  // True when that open had already made its framework session, which is then the caller's to close.
  bool CancelPendingOpen();
  // At async state 2: marks the session open when the operation succeeded, and returns to idle.
  void CompleteOpen(AsyncTicket* ticket);
  // The connection's server handle (null when there is no connection).
  KorvellServerHandle ServerHandle() const;
  // True once the connection's work is stopping: a call to the server is then not made.
  bool Stopping() const;

  Parvanel* mParvanel;
  uint64_t mSessionTicket = 0;
  KorvellSession mSession = 0;
  int16_t mLastTransactionError = 0;
  bool mOpen = false;
  int32_t mAsyncState = -1;

  static constexpr int32_t kAsyncIdle = -1;
  static constexpr int32_t kAsyncOpenRequested = 2;
};
