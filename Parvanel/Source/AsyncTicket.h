// AsyncTicket: one asynchronous framework ticket reporting to its session.
#pragma once

#include <k10/k10.h>

#include <cstdint>

class SessionBasedClass;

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
