// libFuzzer target: a property list read, written, read again, and the two readings equal.
// With NUV_FUZZ_PLIST_DUMP set to a folder, each written list and a typed dump of it are kept
// there, so an independent reader can be held against what our reader makes of our writing.
#include <CoreFoundation/CoreFoundation.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "CFNumberWide.h"
#include "FuzzFile.h"

namespace {

// Appends two lowercase digits per byte, high half first, so 0x0a adds "0a"; what out already
// holds stays, which lets Dump put its "d:" tag in front.
void Hex(std::string& out, uint8_t const* bytes, std::size_t size) {
  static char const digits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < size; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
}

// Spells each UTF-16 unit as four hex digits, high byte first whatever the machine's byte order,
// so "A" gives 0041. A line break or an unpaired surrogate in the text therefore cannot upset the
// line format, and an empty string gives an empty result.
std::string StringKey(CFStringRef text) {
  std::vector<UniChar> units(static_cast<std::size_t>(CFStringGetLength(text)));
  if (!units.empty()) CFStringGetCharacters(text, CFRangeMake(0, CFStringGetLength(text)), units.data());
  std::string out;
  for (UniChar unit : units) {
    uint8_t const pair[2] = {static_cast<uint8_t>(unit >> 8), static_cast<uint8_t>(unit & 0xff)};
    Hex(out, pair, 2);
  }
  return out;
}

// One line per value, in a form scripts/plist-agree.py builds the same way from plistlib's reading.
void Dump(CFTypeRef value, std::string& out) {
  CFTypeID const type = CFGetTypeID(value);
  if (type == CFStringGetTypeID()) {
    out += "s:" + StringKey(static_cast<CFStringRef>(value)) + "\n";
  } else if (type == CFBooleanGetTypeID()) {
    out += CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? "b:1\n" : "b:0\n";
  } else if (type == CFNumberGetTypeID()) {
    CFNumberRef number = static_cast<CFNumberRef>(value);
    uint64_t wide = 0;
    if (CFNumberIsFloatType(number)) {
      double real = 0;
      CFNumberGetValue(number, kCFNumberFloat64Type, &real);
      // NaNs can differ in sign and payload bits; one fixed NaN stands for them, so the bits
      // printed below agree.
      if (std::isnan(real)) real = std::nan("");
      uint64_t bits = 0;
      // The bit pattern is printed as an integer, which avoids decimal rounding and keeps 0.0
      // apart from -0.0: 1.0 gives r:4607182418800017408.
      std::memcpy(&bits, &real, sizeof bits);
      out += "r:" + std::to_string(bits) + "\n";
    } else if (cf::NumberBeyondInt64(number, &wide)) {
      out += "i:" + std::to_string(wide) + "\n";
    } else {
      int64_t integer = 0;
      CFNumberGetValue(number, kCFNumberSInt64Type, &integer);
      out += "i:" + std::to_string(integer) + "\n";
    }
  } else if (type == CFDateGetTypeID()) {
    // Fractions of a second are dropped downwards, also before the reference date: -0.5 gives -1,
    // where the cast alone would give 0.
    out +=
        "t:" + std::to_string(static_cast<int64_t>(std::floor(CFDateGetAbsoluteTime(static_cast<CFDateRef>(value))))) +
        "\n";
  } else if (type == CFDataGetTypeID()) {
    CFDataRef data = static_cast<CFDataRef>(value);
    out += "d:";
    Hex(out, CFDataGetBytePtr(data), static_cast<std::size_t>(CFDataGetLength(data)));
    out += "\n";
  } else if (type == CFArrayGetTypeID()) {
    CFArrayRef array = static_cast<CFArrayRef>(value);
    // The count comes before the elements, so the flat lines still tell where a nested array ends.
    out += "a:" + std::to_string(CFArrayGetCount(array)) + "\n";
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) Dump(CFArrayGetValueAtIndex(array, i), out);
  } else if (type == CFDictionaryGetTypeID()) {
    CFDictionaryRef dictionary = static_cast<CFDictionaryRef>(value);
    CFIndex const count = CFDictionaryGetCount(dictionary);
    std::vector<void const*> keys(static_cast<std::size_t>(count)), values(static_cast<std::size_t>(count));
    CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
    std::vector<std::pair<std::string, CFTypeRef>> entries;
    for (CFIndex i = 0; i < count; ++i) {
      CFStringRef key = static_cast<CFStringRef>(keys[static_cast<std::size_t>(i)]);
      // Hex text never contains "?", so this mark for a key that is no string cannot be mistaken
      // for a real key.
      entries.emplace_back(CFGetTypeID(key) == CFStringGetTypeID() ? StringKey(key) : std::string("?"),
                           values[static_cast<std::size_t>(i)]);
    }
    // A dictionary promises no order of its entries, so they are sorted by key. With four digits
    // per unit, this order is that of the UTF-16 unit values, a shorter key coming before a longer
    // one it begins.
    std::sort(entries.begin(), entries.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    out += "m:" + std::to_string(count) + "\n";
    for (auto const& entry : entries) {
      out += "k:" + entry.first + "\n";
      Dump(entry.second, out);
    }
  } else {
    out += "?\n";
  }
}

// Writes a .plist and a .dump under one base name; process id and counter keep parallel fuzzing
// processes and successive inputs from overwriting each other. The dump describes the second
// reading, the one made from the written bytes. A file that cannot be opened ends the keeping
// silently, without failing the input.
void Keep(char const* folder, CFDataRef written, CFPropertyListRef reread) {
  static unsigned counter = 0;
  std::string const base = std::string(folder) + "/" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  std::string dump;
  Dump(reread, dump);
  FILE* file = std::fopen((base + ".plist").c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(CFDataGetBytePtr(written), 1, static_cast<std::size_t>(CFDataGetLength(written)), file);
  std::fclose(file);
  file = std::fopen((base + ".dump").c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(dump.data(), 1, dump.size(), file);
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  CFPropertyListRef first = fuzzsupport::CreatePropertyList(data, size);
  // Bytes that give no property list are an ordinary outcome, not a failure; the checks below
  // concern accepted lists only.
  if (first == nullptr) return 0;
  // A list our reader took can be written, and reads back the same.
  CFDataRef written = CFPropertyListCreateData(kCFAllocatorDefault, first, kCFPropertyListXMLFormat_v1_0, 0, nullptr);
  if (written == nullptr) fuzzsupport::Fail("our writer refuses what our reader took");
  CFPropertyListRef second =
      CFPropertyListCreateWithData(kCFAllocatorDefault, written, kCFPropertyListImmutable, nullptr, nullptr);
  if (second == nullptr) fuzzsupport::Fail("our reader refuses what our writer wrote");
  if (!CFEqual(first, second)) fuzzsupport::Fail("a property list reads back different");
  // Keep reads both the written bytes and the second list, so it has to run before the releases.
  if (char const* folder = std::getenv("NUV_FUZZ_PLIST_DUMP")) Keep(folder, written, second);
  CFRelease(second);
  CFRelease(written);
  CFRelease(first);
  return 0;
}
