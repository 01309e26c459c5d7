// Helpers of the Printing Manager tests: short constructors, owned sessions and tickets.
#pragma once
#include <PrintCore/PrintCore.h>

#include <memory>

#include "CFText.h"
#include "SessionTickets.h"

inline CFRef<CFNumberRef> Number(SInt32 value) {
  return CFRef<CFNumberRef>::Adopt(CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &value));
}

// Releases a ticket when it goes.
struct TicketHolder {
  PMTicketRef ticket = nullptr;
  ~TicketHolder() {
    if (ticket != nullptr) PMTicketReleaseAndClear(&ticket);
  }
};

inline OwnedSession PrinterSession(const char* ppdPath = "/tmp/no-such.ppd") {
  PMPrintSession session = nullptr;
  PMCreateSessionWithPrinter(Str("Office Printer").get(), Str("lpd://printserver.local/hold").get(),
                             ppdPath != nullptr ? Str(ppdPath).get() : nullptr, &session);
  return OwnedSession(session);
}
