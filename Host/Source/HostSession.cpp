// The dialog's print session: made for a printer, kept in a settings file between runs.
#include "HostSession.h"

#include "HostFiles.h"
#include "PaneExtension.h"
#include "StatusNames.h"

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <sys/stat.h>

#include "CFRef.h"

namespace pdehost {
namespace {

// Owns one print session and moves its tickets to and from a settings file, with a sentence for
// each way that can fail. Create must succeed first, because the other instance methods hand
// session_ on unchecked; LoadSettings, SetOrientation and SaveSettings then work on that session.
// ItemsWrittenBy needs no session: it parses a saved file again and picks out the records of one
// client. DescribeValue turns the values it finds there into text, calling itself for arrays and
// dictionaries.
CFRef<CFURLRef> FileURL(const std::string& path) {
  return CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.c_str()), static_cast<CFIndex>(path.size()), false));
}

// Only a path where nothing at all is found is a first run; anything else there must be read.
bool Missing(const std::string& path) {
  struct stat info;
  // lstat looks at the link itself, so a dangling link counts as present, and LoadSettings then
  // tries to read it rather than taking it for a first run. Errors other than ENOENT, such as a
  // folder that may not be searched, count as present too.
  return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// Why the settings file at `path` was refused with `status`, looked at again by the host.
std::string SettingsProblem(const std::string& path, OSStatus status) {
  // The session call gives only a status, so the file is parsed again to find a closer reason. If
  // that parse fails, its own reason wins; otherwise the words are chosen from the status.
  std::string reason;
  auto root = CFRef<CFPropertyListRef>::Adopt(CreatePropertyListFromFile(path, &reason));
  if (!root) return reason;
  return status == kPMInvalidValue ? "it does not hold a print settings and a page format ticket in the expected form"
                                   : FileStatusReason(status);
}

// Why the print settings could not be written with `status`.
std::string SaveProblem(OSStatus status) {
  if (status == kPMInvalidValue) return "a value cannot be kept in a property list";
  // The writer refuses a file its reader would refuse; a file size limit of the system says the same.
  if (status == fsDataTooBigErr)
    return "the file would be larger than the " + std::to_string(kPMTicketsFileMaxBytes) +
           " bytes a settings file may hold (or than the system lets a file be)";
  return FileStatusReason(status);
}

// Stores borrowed pointers without retaining them, so the entries may be used only while the
// dictionary lives. The cast of the key is unchecked and relies on string keys, which property
// lists have.
void CollectEntry(const void* key, const void* value, void* context) {
  auto* entries = static_cast<std::vector<std::pair<CFStringRef, CFTypeRef>>*>(context);
  entries->emplace_back(static_cast<CFStringRef>(key), static_cast<CFTypeRef>(value));
}

}  // namespace

std::string DescribeValue(CFTypeRef value) {
  if (value == nullptr) return "(none)";
  const CFTypeID type = CFGetTypeID(value);
  if (type == CFStringGetTypeID()) return Utf8(static_cast<CFStringRef>(value));
  if (type == CFBooleanGetTypeID()) return CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? "true" : "false";
  if (type == CFNumberGetTypeID()) {
    auto number = static_cast<CFNumberRef>(value);
    if (CFNumberIsFloatType(number)) {
      double d = 0;
      CFNumberGetValue(number, kCFNumberDoubleType, &d);
      // Default stream formatting keeps six significant digits: 0.5 shows as 0.5 and 1234567.0 as
      // 1.23457e+06.
      std::ostringstream out;
      out << d;
      return out.str();
    }
    long long n = 0;
    CFNumberGetValue(number, kCFNumberLongLongType, &n);
    return std::to_string(n);
  }
  if (type == CFDataGetTypeID())
    return "<data, " + std::to_string(CFDataGetLength(static_cast<CFDataRef>(value))) + " bytes>";
  if (type == CFArrayGetTypeID()) {
    auto array = static_cast<CFArrayRef>(value);
    std::string text = "(";
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i)
      text += (i > 0 ? ", " : "") + DescribeValue(CFArrayGetValueAtIndex(array, i));
    return text + ")";
  }
  if (type == CFDictionaryGetTypeID()) {
    std::vector<std::pair<CFStringRef, CFTypeRef>> entries;
    CFDictionaryApplyFunction(static_cast<CFDictionaryRef>(value), CollectEntry, &entries);
    std::vector<std::string> parts;
    for (const auto& entry : entries) parts.push_back(DescribeValue(entry.first) + " = " + DescribeValue(entry.second));
    // CFDictionaryApplyFunction promises no order, so the finished parts are sorted to keep the
    // text the same from run to run: b = 2 and a = 1 become {a = 1; b = 2}.
    std::sort(parts.begin(), parts.end());
    std::string text = "{";
    for (size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? "; " : "") + parts[i];
    return text + "}";
  }
  return "<value>";
}

HostSession::~HostSession() {
  if (session_ != nullptr) PMRelease(session_);
}

bool HostSession::Create(const std::string& printerName, const std::string& deviceURI, const std::string& ppdPath,
                         std::string* error) {
  // The temporaries from NewCFString live until the whole call has returned, so the three strings
  // stay valid throughout it. A null session counts as failure even with noErr.
  const OSStatus status = PMCreateSessionWithPrinter(NewCFString(printerName).get(), NewCFString(deviceURI).get(),
                                                     NewCFString(ppdPath).get(), &session_);
  if (status != noErr || session_ == nullptr) {
    *error = "the print session cannot be made: " + NamedStatus(status);
    return false;
  }
  return true;
}

bool HostSession::SetOrientation(PMOrientation orientation, std::string* error) {
  if (PMSessionSetOrientation(session_, orientation) != noErr) {
    *error = "the page orientation cannot be set";
    return false;
  }
  return true;
}

bool HostSession::LoadSettings(const std::string& path, std::string* error) {
  // A first run succeeds without touching the session, which keeps the state it had.
  if (Missing(path)) return true;
  CFRef<CFURLRef> url = FileURL(path);
  const OSStatus status = url ? PMSessionReadTicketsFromFile(session_, url.get()) : OSStatus(-50);
  if (status != noErr) {
    *error = "the print settings file cannot be read: " + NamedStatus(status) + ": " + path + ": " +
             SettingsProblem(path, status);
    return false;
  }
  return true;
}

bool HostSession::SaveSettings(const std::string& path, std::string* error) {
  // A failed write leaves what was there: the message says which it was.
  const bool existed = !Missing(path);
  // The test for an existing file has to come before the write, which may itself put a file at the
  // path.
  CFRef<CFURLRef> url = FileURL(path);
  const OSStatus status = url ? PMSessionWriteTicketsToFile(session_, url.get()) : OSStatus(-50);
  if (status != noErr) {
    *error = "the print settings cannot be written: " + NamedStatus(status) + ": " + path + ": " + SaveProblem(status) +
             (existed ? "; the file there is kept as it was" : "; no file was written");
    return false;
  }
  return true;
}

bool HostSession::ItemsWrittenBy(const std::string& settingsPath, const std::string& client,
                                 std::vector<SettingsItem>* items, std::string* error) {
  items->clear();
  // This text stands when the file parses but its root is not a dictionary; a failed read or parse
  // replaces it.
  std::string reason = "it does not hold a dictionary";
  auto root = CFRef<CFPropertyListRef>::Adopt(CreatePropertyListFromFile(settingsPath, &reason));
  if (!root || CFGetTypeID(root.get()) != CFDictionaryGetTypeID()) {
    *error = "the print settings file cannot be read back: " + settingsPath + ": " + reason;
    return false;
  }
  // The file keeps each ticket as key -> {"Value", "Client", "Locked"}.
  CFTypeRef ticket = CFDictionaryGetValue(static_cast<CFDictionaryRef>(root.get()), kPDE_PMPrintSettingsRef);
  // A file without this ticket is no error: the list stays empty and the result is true.
  if (ticket != nullptr && CFGetTypeID(ticket) == CFDictionaryGetTypeID()) {
    std::vector<std::pair<CFStringRef, CFTypeRef>> entries;
    CFDictionaryApplyFunction(static_cast<CFDictionaryRef>(ticket), CollectEntry, &entries);
    for (const auto& entry : entries) {
      if (CFGetTypeID(entry.second) != CFDictionaryGetTypeID()) continue;
      auto record = static_cast<CFDictionaryRef>(entry.second);
      CFTypeRef writer = CFDictionaryGetValue(record, CFSTR("Client"));
      // The type is tested before the cast, since a property list can hold another kind of value
      // under Client. A record with no writer, or a different one, is passed over.
      if (writer == nullptr || CFGetTypeID(writer) != CFStringGetTypeID() ||
          Utf8(static_cast<CFStringRef>(writer)) != client)
        continue;
      // A matching record that has no Value is still listed, with (none) as its value.
      items->push_back({Utf8(entry.first), DescribeValue(CFDictionaryGetValue(record, CFSTR("Value")))});
    }
  }
  std::sort(items->begin(), items->end(), [](const SettingsItem& a, const SettingsItem& b) { return a.key < b.key; });
  return true;
}

std::string HostSession::PrintSettingsString(const std::string& key) const {
  CFTypeRef number = nullptr;
  // The order of the tests matters: number is looked at only after the call succeeded, and
  // CFGetTypeID needs a value that is not null.
  if (PMSessionGetDataFromSession(session_, kPDE_PMPrintSettingsRef, &number) != noErr || number == nullptr ||
      CFGetTypeID(number) != CFNumberGetTypeID())
    return {};
  SInt32 reference = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(number), kCFNumberSInt32Type, &reference);
  // The session carries the ticket as its small reference number.
  PMTicketRef ticket = reinterpret_cast<PMTicketRef>(static_cast<intptr_t>(reference));
  CFStringRef value = nullptr;
  const OSStatus status = PMTicketGetCFString(ticket, kPMTopLevel, kPMTopLevel, NewCFString(key).get(), &value);
  return status == noErr ? Utf8(value) : std::string();
}

}  // namespace pdehost
