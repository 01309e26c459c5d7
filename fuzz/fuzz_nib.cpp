// libFuzzer target: a NIB description read from an arbitrary property list.
#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "HINibDescription.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  CFDataRef bytes = fuzzsupport::CreateData(data, size);
  CFPropertyListRef list =
      CFPropertyListCreateWithData(kCFAllocatorDefault, bytes, kCFPropertyListImmutable, nullptr, nullptr);
  CFRelease(bytes);
  if (list == nullptr) return 0;
  NibDescription description;
  std::string error;
  if (!ParseNibDescription(list, description, error) && error.empty())
    fuzzsupport::Fail("a NIB description is refused without a reason");
  CFRelease(list);
  return 0;
}
