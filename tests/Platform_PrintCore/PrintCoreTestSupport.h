// Helpers of the Printing Manager tests: owned CF references and short constructors.
#pragma once
#include <PrintCore/PrintCore.h>

#include <memory>
#include <string>
#include <type_traits>

struct CFReleaser {
  void operator()(const void* ref) const {
    if (ref != nullptr) CFRelease(ref);
  }
};
template <typename T>
using Owned = std::unique_ptr<std::remove_pointer_t<T>, CFReleaser>;

template <typename T>
Owned<T> Adopt(T ref) {
  return Owned<T>(const_cast<std::remove_const_t<std::remove_pointer_t<T>>*>(ref));
}

inline Owned<CFStringRef> Str(const char* text) {
  return Adopt(CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8));
}

inline std::string Text(CFStringRef string) {
  if (string == nullptr) return "(null)";
  char buffer[1024];
  return CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingUTF8) ? buffer : "(unconvertible)";
}

inline Owned<CFNumberRef> Number(SInt32 value) {
  return Adopt(CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &value));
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
