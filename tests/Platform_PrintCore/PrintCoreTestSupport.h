// Helpers of the Printing Manager tests: short constructors, owned sessions and tickets.
#pragma once
#include <PrintCore/PrintCore.h>

#include <memory>

#include "CFText.h"

inline CFRef<CFNumberRef> Number(SInt32 value) {
  return CFRef<CFNumberRef>::Adopt(CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &value));
}

// Releases a print session when it goes.
struct SessionReleaser {
  void operator()(OpaquePMPrintSession* session) const {
    if (session != nullptr) PMRelease(session);
  }
};
using OwnedSession = std::unique_ptr<OpaquePMPrintSession, SessionReleaser>;

// Releases a ticket when it goes.
struct TicketHolder {
  PMTicketRef ticket = nullptr;
  ~TicketHolder() {
    if (ticket != nullptr) PMTicketReleaseAndClear(&ticket);
  }
};

// The ticket a session publishes under a data name, read back as the panes do:
// a number holding the 32-bit ticket reference.
inline PMTicketRef SessionTicket(PMPrintSession session, CFStringRef name) {
  CFTypeRef data = nullptr;
  if (PMSessionGetDataFromSession(session, name, &data) != noErr) return nullptr;
  SInt32 value = 0;
  if (CFGetTypeID(data) != CFNumberGetTypeID() ||
      !CFNumberGetValue(static_cast<CFNumberRef>(data), kCFNumberSInt32Type, &value))
    return nullptr;
  return reinterpret_cast<PMTicketRef>(static_cast<intptr_t>(value));
}

inline OwnedSession PrinterSession(const char* ppdPath = "/tmp/no-such.ppd") {
  PMPrintSession session = nullptr;
  PMCreateSessionWithPrinter(Str("Office Printer").get(), Str("lpd://printserver.local/hold").get(),
                             ppdPath != nullptr ? Str(ppdPath).get() : nullptr, &session);
  return OwnedSession(session);
}
