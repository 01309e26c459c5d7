// Why a pane declined the printer: the status it gave, and whether its bundle lists the PPD at all.
#include "DeclineReason.h"

#include <CoreFoundation/CoreFoundation.h>

#include <fstream>

#include "CFRef.h"
#include "HostFiles.h"
#include "StatusNames.h"

namespace pdehost {
namespace {

// The print dialog looks for *PCFileName only near the top of the file, and the name near the colon.
constexpr std::size_t kHeaderBytes = 4096;
// Counts from the first byte after the blanks, so an opening quote uses up one of the 32.
constexpr std::size_t kNameBytes = 32;

// Returns the raw bytes after the keyword, quotes and any following text included. BundleServesPPD
// searches them as they are; Unquoted makes the readable name.
std::string PCFileNameField(const std::string& ppdPath) {
  std::ifstream in(ppdPath, std::ios::binary);
  std::string head(kHeaderBytes, '\0');
  in.read(&head[0], static_cast<std::streamsize>(head.size()));
  // Shrinks the buffer to what was really read. A file that cannot be opened gives 0 bytes, so the
  // keyword is not found and the result is empty.
  head.resize(static_cast<std::size_t>(in.gcount()));
  const std::string keyword = "*PCFileName:";
  const std::size_t at = head.find(keyword);
  if (at == std::string::npos) return "";
  std::size_t start = at + keyword.size();
  while (start < head.size() && (head[start] == ' ' || head[start] == '\t')) ++start;
  // If the header ends right after the blanks, start equals the size, for which substr gives an
  // empty string and does not throw.
  return head.substr(start, kNameBytes);
}

// For "ABC.PPD" in quotes followed by a line end, this gives ABC.PPD. Without any quote the text
// up to the line end is taken; without a closing quote, which the 32-byte limit may have cut off,
// everything after the opening one.
std::string Unquoted(const std::string& field) {
  const std::size_t first = field.find('"');
  if (first == std::string::npos) return field.substr(0, field.find_first_of("\r\n"));
  const std::size_t last = field.find('"', first + 1);
  return field.substr(first + 1, last == std::string::npos ? std::string::npos : last - first - 1);
}

}  // namespace

bool BundleServesPPD(const std::string& bundlePath, const std::string& ppdPath, std::string* name) {
  const std::string field = PCFileNameField(ppdPath);
  *name = Unquoted(field);
  if (field.empty()) return false;
  std::string unreadable;
  auto list = CFRef<CFPropertyListRef>::Adopt(
      CreatePropertyListFromFile(bundlePath + "/Contents/PrinterList.plist", &unreadable));
  if (!list) return false;
  bool served = false;
  // The list comes from a file and may hold any property list type, so each level is checked
  // before its cast; a wrong type means not served.
  if (CFGetTypeID(list.get()) == CFDictionaryGetTypeID()) {
    const void* names = CFDictionaryGetValue(static_cast<CFDictionaryRef>(list.get()), CFSTR("PCFILENAME"));
    if (names != nullptr && CFGetTypeID(names) == CFArrayGetTypeID()) {
      CFArrayRef array = static_cast<CFArrayRef>(names);
      for (CFIndex i = 0; i < CFArrayGetCount(array) && !served; ++i) {
        const void* entry = CFArrayGetValueAtIndex(array, i);
        if (entry == nullptr || CFGetTypeID(entry) != CFStringGetTypeID()) continue;
        char buffer[256];
        // Fails when the entry does not fit the buffer as UTF-8 with its terminator; the entry is
        // then passed over and the search goes on.
        if (!CFStringGetCString(static_cast<CFStringRef>(entry), buffer, sizeof buffer, kCFStringEncodingUTF8)) {
          continue;
        }
        // An entry matches anywhere in the field, so ABC also matches "ABC1.PPD". Empty entries
        // are ruled out because find would report them at position 0 of every field.
        served = buffer[0] != '\0' && field.find(buffer) != std::string::npos;
      }
    }
  }
  return served;
}

std::string DeclineReason(OSStatus status, const std::string& bundlePath, const std::string& ppdPath) {
  const std::string returned = "; Initialize returned " + NamedStatus(status);
  if (status == kPMInvalidPDEContext) return "the pane object is not valid" + returned;
  // Only status 1 is treated as the pane declining the printer, so the files are read for that
  // status alone.
  if (status != 1) return "the pane failed to start" + returned;
  std::string raw;
  const bool served = BundleServesPPD(bundlePath, ppdPath, &raw);
  // The PPD's own bytes: a control byte in them would act on the terminal.
  const std::string name = PrintableLine(raw);
  if (!served) {
    if (name.empty()) return "the pane declined the printer: its PPD has no *PCFileName" + returned;
    return "the pane declined the printer: its PPD (\"" + name + "\") is not served by this bundle" + returned;
  }
  return "the pane declined the printer: this bundle serves its PPD (\"" + name +
         "\"), but the pane could not be built for it" + returned;
}

}  // namespace pdehost
