// libFuzzer target: a NIB description read from an arbitrary property list.
#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "HINibDescription.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  CFPropertyListRef list = fuzzsupport::CreatePropertyList(data, size);
  if (list == nullptr) return 0;
  NibDescription description;
  std::string error;
  if (!ParseNibDescription(list, description, error) && error.empty())
    fuzzsupport::Fail("a NIB description is refused without a reason");
  CFRelease(list);
  return 0;
}
