// Decoding a job ticket: an XML property list whose root array alternates sites and data.
#include "JobTicketReader.h"

#include <CoreFoundation/CoreFoundation.h>

#include "CFRef.h"
#include "HostFiles.h"

namespace pdehost {

// Turns a property list file into job ticket entries by walking its root array two items at a
// time, a number for the site and then data for the PostScript. The result is all or nothing:
// entries is cleared at the start and again when a later pair has the wrong types, so a caller
// never sees half a ticket. An empty array is a valid ticket with no entries.
bool ReadJobTicket(const std::string& path, std::vector<JobTicketEntry>* entries, std::string* error) {
  entries->clear();
  std::string reason;
  auto root = CFRef<CFPropertyListRef>::Adopt(CreatePropertyListFromFile(path, &reason));
  if (!root) {
    *error = "cannot read the job ticket file " + path + ": " + reason;
    return false;
  }
  // An odd count would leave a site without its data, so a root of 3 items is refused, while 4
  // items give two entries.
  bool ok = root && CFGetTypeID(root.get()) == CFArrayGetTypeID() &&
            CFArrayGetCount(static_cast<CFArrayRef>(root.get())) % 2 == 0;
  if (ok) {
    auto array = static_cast<CFArrayRef>(root.get());
    for (CFIndex i = 0; ok && i < CFArrayGetCount(array); i += 2) {
      CFTypeRef site = CFArrayGetValueAtIndex(array, i);
      CFTypeRef code = CFArrayGetValueAtIndex(array, i + 1);
      ok = CFGetTypeID(site) == CFNumberGetTypeID() && CFGetTypeID(code) == CFDataGetTypeID();
      if (!ok) break;
      JobTicketEntry entry;
      CFNumberGetValue(static_cast<CFNumberRef>(site), kCFNumberSInt32Type, &entry.site);
      auto bytesOf = static_cast<CFDataRef>(code);
      entry.postscript.assign(reinterpret_cast<const char*>(CFDataGetBytePtr(bytesOf)),
                              static_cast<size_t>(CFDataGetLength(bytesOf)));
      entries->push_back(std::move(entry));
    }
  }
  if (!ok) {
    entries->clear();
    *error = "the job ticket file is not a list of sites and PostScript: " + path;
  }
  return ok;
}

}  // namespace pdehost
