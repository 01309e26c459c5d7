// libFuzzer target: a bundle's ".strings" table parsed from arbitrary bytes, and every entry read.
#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CFBundleInternal.h"
#include "FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  CFDictionaryRef table = cf::CreateStringsTable(std::string(reinterpret_cast<char const*>(data), size));
  if (table == nullptr) return 0;
  CFIndex const count = CFDictionaryGetCount(table);
  std::vector<void const*> keys(static_cast<std::size_t>(count)), values(static_cast<std::size_t>(count));
  CFDictionaryGetKeysAndValues(table, keys.data(), values.data());
  for (CFIndex i = 0; i < count; ++i) {
    std::size_t const at = static_cast<std::size_t>(i);
    // A table in property-list form may hold other values; the bundle's look-up takes strings only.
    if (CFGetTypeID(keys[at]) != CFStringGetTypeID() || values[at] == nullptr)
      fuzzsupport::Fail("a strings table holds a key that is not a string, or no value");
    if (CFDictionaryGetValue(table, keys[at]) != values[at]) fuzzsupport::Fail("a strings table key is not found");
  }
  CFRelease(table);
  return 0;
}
