// The process-wide table of tickets behind the 32-bit ticket references.
#pragma once
#include <PrintCore/PMTicket.h>
#include "CFRef.h"
#include "PMCFText.h"
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace pm {

// One item of a ticket: its value, the client that wrote it, and its lock.
struct TicketItem {
  CFRef<CFTypeRef> value;
  CFRef<CFStringRef> client;
  bool locked = false;
};

using TicketItems = std::map<std::string, TicketItem>;

// A ticket: its type and its top-level items, keyed by the UTF-8 item key.
struct Ticket {
  CFRef<CFStringRef> type;
  TicketItems items;
  int32_t references = 1;
};

// The lock that guards every ticket and the table itself.
std::mutex& TicketTableMutex();

// The ticket behind a reference, or null for an unknown or released one.
// The caller holds TicketTableMutex().
Ticket* FindTicketLocked(PMTicketRef ticket);

// Puts a new ticket in the table and returns its reference; null when the
// table is full. The caller holds TicketTableMutex().
PMTicketRef InsertTicketLocked(Ticket&& ticket);

// Frees a ticket and retires its reference. The caller holds TicketTableMutex().
void EraseTicketLocked(PMTicketRef ticket);

// The number of live tickets. The caller holds TicketTableMutex().
CFIndex LiveTicketCountLocked();

// Runs `operation` on the ticket under the table lock; kPMInvalidTicket when
// the reference names no live ticket.
template <typename Operation>
OSStatus WithTicket(PMTicketRef ticket, Operation&& operation) {
  std::lock_guard<std::mutex> lock(TicketTableMutex());
  Ticket* found = FindTicketLocked(ticket);
  if (found == nullptr) return kPMInvalidTicket;
  return operation(*found);
}

}  // namespace pm
