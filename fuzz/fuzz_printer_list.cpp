// libFuzzer target: a bundle's "PrinterList.plist" read from arbitrary bytes, and its served names.
#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "PropertyListFile.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  static fuzzsupport::ScratchPath const file(".contents/PrinterList.plist");
  if (!file.Write(data, size)) return 0;
  // The list is given the folder, not the file; the input's bytes lie in PrinterList.plist inside
  // it.
  static CFURLRef const contents = fuzzsupport::CreateURL(file.Root(), true);
  PrinterListFile list(contents, kCFPropertyListImmutable);
  if (!list.Valid()) return 0;
  CFArrayRef names = list.Get();
  // Null is tested first because CFGetTypeID must not be called on it.
  if (names == nullptr || CFGetTypeID(names) != CFArrayGetTypeID())
    fuzzsupport::Fail("a valid printer list has no array of names");
  // The entries are fetched only to touch them; their types are not checked.
  for (CFIndex i = 0; i < CFArrayGetCount(names); ++i) CFArrayGetValueAtIndex(names, i);
  return 0;
}
