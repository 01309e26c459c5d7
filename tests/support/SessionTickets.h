// Print sessions of a test and their tickets: owned sessions, the tickets they publish, and settings files
// the session writer makes to a size.
#pragma once
#include <PrintCore/PMHostSupport.h>
#include <PrintCore/PrintCore.h>

#include <memory>
#include <string>
#include <sys/stat.h>

#include "CFText.h"

// Releases a print session when it goes.
struct SessionReleaser {
  void operator()(OpaquePMPrintSession* session) const {
    if (session != nullptr) PMRelease(session);
  }
};
using OwnedSession = std::unique_ptr<OpaquePMPrintSession, SessionReleaser>;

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

// Writes, with the session writer, a tickets file of exactly `bytes` bytes: the print settings of a fresh
// session hold one string item "filler" of the length that makes it so. False when it cannot be made.
inline bool WriteSettingsFileOfSize(std::string const& path, long long bytes) {
  PMPrintSession made = nullptr;
  PMCreateSessionWithPrinter(Str("Office Printer").get(), nullptr, nullptr, &made);
  OwnedSession const session(made);
  PMTicketRef const settings = SessionTicket(made, kPDE_PMPrintSettingsRef);
  auto url = CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
      nullptr, reinterpret_cast<UInt8 const*>(path.c_str()), static_cast<CFIndex>(path.size()), false));
  // The filler's characters are written as they are: the file grows by one byte per character.
  auto writeWith = [&](long long length) {
    auto filler = Str(std::string(static_cast<size_t>(length), 'f'));
    struct stat info;
    return PMTicketSetItem(settings, CFSTR("test"), CFSTR("filler"), filler.get(), false) == noErr &&
                   PMSessionWriteTicketsToFile(made, url.get()) == noErr && stat(path.c_str(), &info) == 0
               ? static_cast<long long>(info.st_size)
               : -1;
  };
  long long const withOne = writeWith(1);
  if (withOne < 0 || withOne > bytes) return false;
  return writeWith(bytes - withOne + 1) == bytes;
}
