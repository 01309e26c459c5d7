// Printing Manager tickets: creation, reference counts and typed item access at the top level.
#include <PrintCore/PMTicket.h>
#include "PMTicketTable.h"

using pm::Ticket;
using pm::TicketItem;
using pm::WithTicket;

namespace {

// Runs `operation(ticket, item, name)` on the top-level item named `key` under the table lock;
// kPMKeyNotFound when there is none (only the top level holds items).
template <typename Operation>
OSStatus WithTopLevelItem(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key,
                          Operation&& operation) {
  if (key == nullptr) return kPMInvalidParameter;
  // Items are indexed by their UTF-8 text, so two different string objects with equal text reach
  // the same item. The conversion is done before the lock is taken.
  const std::string name = pm::UTF8Text(key);
  return WithTicket(ticket, [&](Ticket& found) -> OSStatus {
    auto entry = found.items.find(name);
    // Both node indexes must be kPMTopLevel. With any other index the result is kPMKeyNotFound,
    // even when an item of that name exists at the top level.
    if (nodeIndex1 != kPMTopLevel || nodeIndex2 != kPMTopLevel || entry == found.items.end()) return kPMKeyNotFound;
    return operation(found, entry->second, name);
  });
}

// Reads an item; `wantedType` 0 accepts every kind.
OSStatus GetItemOfType(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key, CFTypeID wantedType,
                       CFTypeRef* item) {
  if (item == nullptr) return kPMInvalidParameter;
  *item = nullptr;
  return WithTopLevelItem(ticket, nodeIndex1, nodeIndex2, key, [&](Ticket&, TicketItem& entry, const std::string&) {
    CFTypeRef value = entry.value.get();
    // A stored number asked for as a string gives kPMInvalidValue, not kPMKeyNotFound, and leaves
    // the caller's item null. The value handed out on success is not retained, so a caller that
    // keeps it past a replacement or removal of the item must retain it.
    if (wantedType != 0 && CFGetTypeID(value) != wantedType) return static_cast<OSStatus>(kPMInvalidValue);
    *item = value;
    return static_cast<OSStatus>(noErr);
  });
}

// Puts a typed pointer over GetItemOfType. The cast is sound because the caller passes the type ID
// that matches T, and a mismatch has already been refused. On failure the item is null, so the
// output becomes null as well.
template <typename T>
OSStatus GetTyped(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key, CFTypeID wantedType,
                  T* out) {
  if (out == nullptr) return kPMInvalidParameter;
  CFTypeRef item = nullptr;
  const OSStatus status = GetItemOfType(ticket, nodeIndex1, nodeIndex2, key, wantedType, &item);
  *out = static_cast<T>(item);
  return status;
}

// Stores an item; `wantedType` 0 accepts every kind.
OSStatus SetItemOfType(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, CFTypeRef value, CFTypeID wantedType,
                       Boolean locked) {
  // Null is refused before the type test below, because CFGetTypeID needs an object.
  if (clientID == nullptr || key == nullptr || value == nullptr) return kPMInvalidParameter;
  if (wantedType != 0 && CFGetTypeID(value) != wantedType) return kPMInvalidValue;
  const std::string name = pm::UTF8Text(key);
  return WithTicket(ticket, [&](Ticket& found) -> OSStatus {
    auto entry = found.items.find(name);
    // A locked item can be neither replaced here nor removed by PMTicketReleaseItem. There is no
    // unlocking call: it goes only with its ticket or when a load from a file replaces all the
    // items.
    if (entry != found.items.end() && entry->second.locked) return kPMItemIsLocked;
    TicketItem item;
    // The value is retained, not copied, so a change the caller later makes to a mutable object
    // shows in the ticket too.
    item.value = CFRef<CFTypeRef>::Retain(value);
    item.client = CFRef<CFStringRef>::Retain(clientID);
    item.locked = locked;
    // Creates the item or overwrites the unlocked one; the old value and client are released by
    // the assignment. The new lock flag takes effect from the next set, so an unlocked item can be
    // replaced once by a locked one.
    found.items[name] = std::move(item);
    return noErr;
  });
}

}  // namespace

// The allocator argument is ignored. The ticket is prepared before the lock is taken, so the lock
// covers only its insertion in the table. The reference goes back to the caller, who ends it with
// PMTicketRelease.
OSStatus PMTicketCreate(CFAllocatorRef, CFStringRef ticketType, PMTicketRef* newTicket) {
  if (newTicket == nullptr) return kPMInvalidParameter;
  *newTicket = nullptr;
  if (ticketType == nullptr) return kPMInvalidParameter;
  Ticket ticket;
  ticket.type = CFRef<CFStringRef>::Retain(ticketType);
  std::lock_guard<std::mutex> lock(pm::TicketTableMutex());
  *newTicket = pm::InsertTicketLocked(std::move(ticket));
  return *newTicket != nullptr ? noErr : static_cast<OSStatus>(memFullErr);
}

OSStatus PMTicketRetain(PMTicketRef ticket) {
  return WithTicket(ticket, [](Ticket& found) -> OSStatus {
    ++found.references;
    return noErr;
  });
}

// Takes the lock itself because lookup, decrement and erasure have to be one step: another thread
// must not retain or find the ticket between the count reaching 0 and its removal.
OSStatus PMTicketRelease(PMTicketRef ticket) {
  std::lock_guard<std::mutex> lock(pm::TicketTableMutex());
  Ticket* found = pm::FindTicketLocked(ticket);
  if (found == nullptr) return kPMInvalidTicket;
  // The ticket must not be touched through the found pointer after this call, as its entry may be
  // gone.
  if (--found->references == 0) pm::EraseTicketLocked(ticket);
  return noErr;
}

// The caller's reference is cleared even when the release fails, so a second call through the same
// variable cannot drop the same reference twice.
OSStatus PMTicketReleaseAndClear(PMTicketRef* ticket) {
  if (ticket == nullptr) return kPMInvalidParameter;
  const OSStatus status = PMTicketRelease(*ticket);
  *ticket = nullptr;
  return status;
}

OSStatus PMTicketGetType(PMTicketRef ticket, CFStringRef* ticketType) {
  if (ticketType == nullptr) return kPMInvalidParameter;
  *ticketType = nullptr;
  // The type string is returned without a retain and belongs to the ticket.
  return WithTicket(ticket, [&](Ticket& found) -> OSStatus {
    *ticketType = found.type.get();
    return noErr;
  });
}

OSStatus PMTicketGetItem(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key, CFTypeRef* item) {
  return GetItemOfType(ticket, nodeIndex1, nodeIndex2, key, 0, item);
}

// Unlike the getters that return objects, this one leaves the output untouched on failure, so a
// caller may preset a default.
OSStatus PMTicketGetSInt32(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key, SInt32* value) {
  if (value == nullptr) return kPMInvalidParameter;
  CFNumberRef number = nullptr;
  OSStatus status = GetTyped(ticket, nodeIndex1, nodeIndex2, key, CFNumberGetTypeID(), &number);
  if (status != noErr) return status;
  SInt32 converted = 0;
  // The conversion fails when it would lose something. A stored 1.5 or 3000000000, which is above
  // the 32-bit maximum of 2147483647, gives kPMInvalidValue, while a stored 64-bit 7 reads as 7.
  if (!CFNumberGetValue(number, kCFNumberSInt32Type, &converted)) return kPMInvalidValue;
  *value = converted;
  return noErr;
}

OSStatus PMTicketGetCFNumber(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key,
                             CFNumberRef* number) {
  return GetTyped(ticket, nodeIndex1, nodeIndex2, key, CFNumberGetTypeID(), number);
}

OSStatus PMTicketGetCFString(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key,
                             CFStringRef* string) {
  return GetTyped(ticket, nodeIndex1, nodeIndex2, key, CFStringGetTypeID(), string);
}

OSStatus PMTicketGetCFData(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key, CFDataRef* data) {
  return GetTyped(ticket, nodeIndex1, nodeIndex2, key, CFDataGetTypeID(), data);
}

OSStatus PMTicketGetCFArray(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key,
                            CFArrayRef* array) {
  return GetTyped(ticket, nodeIndex1, nodeIndex2, key, CFArrayGetTypeID(), array);
}

OSStatus PMTicketGetCFDictionary(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key,
                                 CFDictionaryRef* dictionary) {
  return GetTyped(ticket, nodeIndex1, nodeIndex2, key, CFDictionaryGetTypeID(), dictionary);
}

// Type 0 turns off the type test, so any Core Foundation object can be stored. A kind that a
// property list cannot hold is accepted here but makes PMSessionWriteTicketsToFile fail.
OSStatus PMTicketSetItem(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, CFTypeRef item, Boolean locked) {
  return SetItemOfType(ticket, clientID, key, item, 0, locked);
}

OSStatus PMTicketSetSInt32(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, SInt32 value, Boolean locked) {
  CFRef<CFNumberRef> number =
      CFRef<CFNumberRef>::Adopt(CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &value));
  if (!number) return memFullErr;
  // The item takes its own reference to the number, so the local holder can release the one from
  // its creation.
  return SetItemOfType(ticket, clientID, key, number.get(), CFNumberGetTypeID(), locked);
}

OSStatus PMTicketSetCFNumber(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, CFNumberRef number,
                             Boolean locked) {
  return SetItemOfType(ticket, clientID, key, number, CFNumberGetTypeID(), locked);
}

OSStatus PMTicketSetCFString(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, CFStringRef string,
                             Boolean locked) {
  return SetItemOfType(ticket, clientID, key, string, CFStringGetTypeID(), locked);
}

OSStatus PMTicketSetCFData(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, CFDataRef data, Boolean locked) {
  return SetItemOfType(ticket, clientID, key, data, CFDataGetTypeID(), locked);
}

OSStatus PMTicketSetCFArray(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, CFArrayRef array,
                            Boolean locked) {
  return SetItemOfType(ticket, clientID, key, array, CFArrayGetTypeID(), locked);
}

OSStatus PMTicketSetCFDictionary(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, CFDictionaryRef dictionary,
                                 Boolean locked) {
  return SetItemOfType(ticket, clientID, key, dictionary, CFDictionaryGetTypeID(), locked);
}

OSStatus PMTicketReleaseItem(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key) {
  return WithTopLevelItem(ticket, nodeIndex1, nodeIndex2, key,
                          [](Ticket& found, TicketItem& entry, const std::string& name) -> OSStatus {
                            if (entry.locked) return kPMItemIsLocked;
                            // Erasing uses the separate name string, and the entry reference is
                            // dead after this line, so the lock test has to come before it.
                            found.items.erase(name);
                            return noErr;
                          });
}

// Either output may be null when the caller does not want it. Both are preset, so a missing key
// leaves a null client and an unlocked flag along with the error status.
OSStatus PMTicketGetItemClient(PMTicketRef ticket, CFStringRef key, CFStringRef* clientID, Boolean* locked) {
  if (clientID != nullptr) *clientID = nullptr;
  if (locked != nullptr) *locked = false;
  return WithTopLevelItem(ticket, kPMTopLevel, kPMTopLevel, key, [&](Ticket&, TicketItem& entry, const std::string&) {
    if (clientID != nullptr) *clientID = entry.client.get();
    if (locked != nullptr) *locked = entry.locked;
    return noErr;
  });
}

// The count is exact only while the lock is held; with other threads creating or releasing tickets
// it may be out of date on return.
CFIndex PMTicketGetLiveCount(void) {
  std::lock_guard<std::mutex> lock(pm::TicketTableMutex());
  return pm::LiveTicketCountLocked();
}
