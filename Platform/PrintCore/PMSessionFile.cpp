// Print settings and page format tickets of a session, kept in an XML property-list file.
//
// The file's root is a dictionary with one entry per ticket ("PMPrintSettingsTicket",
// "PMPageFormatTicket"); each maps item keys to {"Value", "Client", "Locked"}.
#include <PrintCore/PMHostSupport.h>
#include <PrintCore/PMPrintingDialogExtensions.h>
#include "PMSessionObjects.h"
#include "FileErrors.h"
#include "FileRead.h"
#include "FileWrite.h"
#include "PMTicketTable.h"
#include <string>
#include <vector>

using pm::Session;
using pm::Ticket;
using pm::TicketItem;
using pm::TicketItems;

namespace {

const CFStringRef kValueKey = CFSTR("Value");
const CFStringRef kClientKey = CFSTR("Client");
const CFStringRef kLockedKey = CFSTR("Locked");

// An empty result stands for every failure: a null URL, one with no file system form, or a path
// that does not fit the buffer with its terminator. SessionAndPath turns it into
// kPMInvalidParameter.
std::string FilePath(CFURLRef fileURL) {
  char path[4096];
  if (fileURL == nullptr ||
      !CFURLGetFileSystemRepresentation(fileURL, true, reinterpret_cast<UInt8*>(path), sizeof path))
    return std::string();
  return path;
}

// The live session and the file path a save or load works on; a status when either is unusable.
OSStatus SessionAndPath(PMPrintSession printSession, CFURLRef fileURL, Session** session, std::string* path) {
  *session = pm::LiveSession(printSession);
  if (*session == nullptr) return kPMInvalidPrintSession;
  *path = FilePath(fileURL);
  return path->empty() ? static_cast<OSStatus>(kPMInvalidParameter) : noErr;
}

// Gives a null holder when the bytes are not valid UTF-8 as well as when memory runs out, so
// callers have to test it.
CFRef<CFStringRef> MakeString(const std::string& text) {
  return CFRef<CFStringRef>::Adopt(
      CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text.data()),
                              static_cast<CFIndex>(text.size()), kCFStringEncodingUTF8, false));
}

CFRef<CFMutableDictionaryRef> MakeDictionary() {
  return CFRef<CFMutableDictionaryRef>::Adopt(CFDictionaryCreateMutable(
      kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
}

// The items of a ticket as a dictionary of item records; null when out of memory.
CFRef<CFMutableDictionaryRef> DescribeItems(const TicketItems& items) {
  CFRef<CFMutableDictionaryRef> described = MakeDictionary();
  if (!described) return described;
  for (const auto& entry : items) {
    CFRef<CFStringRef> key = MakeString(entry.first);
    CFRef<CFMutableDictionaryRef> record = MakeDictionary();
    if (!key || !record) return CFRef<CFMutableDictionaryRef>();
    // The record retains the item's own value and client objects; nothing is copied. That keeps
    // them alive in the description even if the ticket later replaces the item.
    CFDictionarySetValue(record.get(), kValueKey, entry.second.value.get());
    CFDictionarySetValue(record.get(), kClientKey, entry.second.client.get());
    // The flag is written for unlocked items too, although ReadItems takes a missing one as
    // unlocked.
    CFDictionarySetValue(record.get(), kLockedKey, entry.second.locked ? kCFBooleanTrue : kCFBooleanFalse);
    CFDictionarySetValue(described.get(), key.get(), record.get());
  }
  return described;
}

// Reads the item records of one ticket; false when any record is malformed.
bool ReadItems(CFTypeRef described, TicketItems& items) {
  // The type is tested before the cast because a property list may hold any kind of object under
  // this key.
  if (CFGetTypeID(described) != CFDictionaryGetTypeID()) return false;
  auto dictionary = static_cast<CFDictionaryRef>(described);
  const CFIndex count = CFDictionaryGetCount(dictionary);
  std::vector<const void*> keys(static_cast<size_t>(count));
  std::vector<const void*> records(static_cast<size_t>(count));
  CFDictionaryGetKeysAndValues(dictionary, keys.data(), records.data());
  for (CFIndex i = 0; i < count; ++i) {
    // These casts only name the pointers. Their real types are tested two lines below, before
    // either is used as a string or dictionary.
    auto key = static_cast<CFStringRef>(keys[i]);
    auto record = static_cast<CFDictionaryRef>(records[i]);
    if (CFGetTypeID(key) != CFStringGetTypeID() || CFGetTypeID(record) != CFDictionaryGetTypeID()) return false;
    CFTypeRef value = CFDictionaryGetValue(record, kValueKey);
    CFTypeRef client = CFDictionaryGetValue(record, kClientKey);
    CFTypeRef locked = CFDictionaryGetValue(record, kLockedKey);
    // A value of any kind will do, but it must be there, and the client must be a string. A record
    // with Value 2 and no Client makes the whole read fail; with a Client and no Locked it becomes
    // an unlocked item.
    if (value == nullptr || client == nullptr || CFGetTypeID(client) != CFStringGetTypeID()) return false;
    if (locked != nullptr && CFGetTypeID(locked) != CFBooleanGetTypeID()) return false;
    TicketItem item;
    // The parsed property list is released when the load ends, so the item needs its own
    // references to the value and client.
    item.value = CFRef<CFTypeRef>::Retain(value);
    item.client = CFRef<CFStringRef>::Retain(static_cast<CFStringRef>(client));
    item.locked = locked != nullptr && CFBooleanGetValue(static_cast<CFBooleanRef>(locked));
    // On a later malformed record the items stored so far stay in the map, so a caller must
    // discard it when the result is false.
    items[pm::UTF8Text(key)] = std::move(item);
  }
  return true;
}

// Copies the items of a ticket out of the table.
OSStatus SnapshotItems(PMTicketRef ticket, CFRef<CFMutableDictionaryRef>& described) {
  // The description is built while the table lock is held. It owns references to the values, so it
  // can be serialized after the lock is gone.
  return pm::WithTicket(ticket, [&](Ticket& found) -> OSStatus {
    described = DescribeItems(found.items);
    return described ? noErr : static_cast<OSStatus>(memFullErr);
  });
}

}  // namespace

// Works from memory up to the last step: both tickets are described, turned into XML and measured
// before the file is touched. A failure in any of those steps therefore leaves an existing file as
// it was.
OSStatus PMSessionWriteTicketsToFile(PMPrintSession printSession, CFURLRef fileURL) {
  Session* session = nullptr;
  std::string path;
  OSStatus status = SessionAndPath(printSession, fileURL, &session, &path);
  if (status != noErr) return status;

  CFRef<CFMutableDictionaryRef> printSettings;
  CFRef<CFMutableDictionaryRef> pageFormat;
  status = SnapshotItems(session->printSettings, printSettings);
  if (status == noErr) status = SnapshotItems(session->pageFormat, pageFormat);
  if (status != noErr) return status;
  CFRef<CFMutableDictionaryRef> root = MakeDictionary();
  if (!root) return memFullErr;
  CFDictionarySetValue(root.get(), kPDE_PMPrintSettingsRef, printSettings.get());
  CFDictionarySetValue(root.get(), kPDE_PMPageFormatRef, pageFormat.get());

  CFRef<CFDataRef> bytes = CFRef<CFDataRef>::Adopt(
      CFPropertyListCreateData(kCFAllocatorDefault, root.get(), kCFPropertyListXMLFormat_v1_0, 0, nullptr));
  // PMTicketSetItem accepts any kind of object, so a ticket can hold a value that a property list
  // cannot express. Such a value ends the save here.
  if (!bytes) return kPMInvalidValue;
  // A file the reader would refuse is never written over one it can read.
  if (CFDataGetLength(bytes.get()) > kPMTicketsFileMaxBytes) return fsDataTooBigErr;
  return platformfile::StatusFromErrno(platformfile::WriteFileSafely(
      path, CFDataGetBytePtr(bytes.get()), static_cast<size_t>(CFDataGetLength(bytes.get()))));
}

// Parses and checks the whole file into local item maps before it looks at the tickets. An
// unreadable or malformed file thus leaves the session's current items unchanged.
OSStatus PMSessionReadTicketsFromFile(PMPrintSession printSession, CFURLRef fileURL) {
  Session* session = nullptr;
  std::string path;
  const OSStatus status = SessionAndPath(printSession, fileURL, &session, &path);
  if (status != noErr) return status;

  std::vector<uint8_t> contents;
  const int error = platformfile::ReadWholeFile(path, kPMTicketsFileMaxBytes, &contents);
  if (error != 0) return platformfile::StatusFromErrno(error);
  CFRef<CFDataRef> bytes = CFRef<CFDataRef>::Adopt(
      CFDataCreate(kCFAllocatorDefault, contents.data(), static_cast<CFIndex>(contents.size())));
  if (!bytes) return memFullErr;
  contents = std::vector<uint8_t>();  // the file's bytes are held once while they are parsed
  CFRef<CFPropertyListRef> root = CFRef<CFPropertyListRef>::Adopt(
      CFPropertyListCreateWithData(kCFAllocatorDefault, bytes.get(), kCFPropertyListImmutable, nullptr, nullptr));
  // The null test must come first, since CFGetTypeID needs an object. Any root other than a
  // dictionary is refused, even if it is a valid property list.
  if (!root || CFGetTypeID(root.get()) != CFDictionaryGetTypeID()) return kPMInvalidValue;

  auto dictionary = static_cast<CFDictionaryRef>(root.get());
  // Both lookups return references borrowed from the root, which stays held to the end of the
  // function.
  CFTypeRef settingsRecords = CFDictionaryGetValue(dictionary, kPDE_PMPrintSettingsRef);
  CFTypeRef pageFormatRecords = CFDictionaryGetValue(dictionary, kPDE_PMPageFormatRef);
  TicketItems printSettings;
  TicketItems pageFormat;
  // Both entries are required. The null tests run before ReadItems, which asks for the type of its
  // argument straight away.
  if (settingsRecords == nullptr || pageFormatRecords == nullptr || !ReadItems(settingsRecords, printSettings) ||
      !ReadItems(pageFormatRecords, pageFormat))
    return kPMInvalidValue;

  // Both tickets change together under one lock, or neither does.
  std::lock_guard<std::mutex> lock(pm::TicketTableMutex());
  // The mutex is not recursive, so the tickets are looked up with the function for callers that
  // already hold the lock; WithTicket would lock it again.
  Ticket* settingsTicket = pm::FindTicketLocked(session->printSettings);
  Ticket* pageFormatTicket = pm::FindTicketLocked(session->pageFormat);
  // Both tickets are tested before either is changed, which is what makes the update all or
  // nothing.
  if (settingsTicket == nullptr || pageFormatTicket == nullptr) return kPMInvalidTicket;
  // The old items are replaced as a whole, locked ones included, not merged. If the ticket held A
  // and B and the file has only B, A is gone afterwards.
  settingsTicket->items = std::move(printSettings);
  pageFormatTicket->items = std::move(pageFormat);
  return noErr;
}
