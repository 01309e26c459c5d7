// String items of a Settings store and the UTF-16 stored form of translations.
#include "SettingsStrings.h"

#include <cstring>
#include <new>
#include <vector>

#include "CString.h"
#include "Settings.h"

namespace {

// The item's bytes; false when it is missing, empty or cannot be read.
bool ReadItemBytes(Settings& store, unsigned long const& tag, long const& id, std::vector<uint8_t>& bytes) {
  long size = 0;
  if (store.Get(tag, id, nullptr, size, false) != noErr || size <= 0) return false;
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (std::bad_alloc const&) {
    return false;
  }
  return store.Get(tag, id, bytes.data(), size, false) == noErr;
}

}  // namespace

CString* GetSettingsString(Settings& store, unsigned long const& tag, long const& id) {
  long size = 0;
  if (store.Get(tag, id, nullptr, size, false) != noErr || size <= 0) return nullptr;
  // Keywords and header values are short: most fit the buffer on the stack.
  char local[256];
  std::vector<char> large;
  char* text = local;
  if (static_cast<size_t>(size) >= sizeof local) {
    try {
      large.resize(static_cast<size_t>(size) + 1);
    } catch (std::bad_alloc const&) {
      return nullptr;
    }
    text = large.data();
  }
  if (store.Get(tag, id, text, size, false) != noErr) return nullptr;
  text[size] = '\0';
  return new (std::nothrow) CString(text);
}

CFStringRef GetSettingsCFString(Settings& store, unsigned long const& tag, long const& id) {
  std::vector<uint8_t> bytes;
  if (!ReadItemBytes(store, tag, id, bytes)) return nullptr;
  return ExtenalToCFString(bytes.data(), static_cast<long>(bytes.size()));
}

uint8_t* CFStringToExternal(CFStringRef text, long* length) {
  if (length) *length = 0;
  if (text == nullptr) return nullptr;
  // The external UTF-16 form: a byte-order mark, then every unit, both in this machine's order.
  CFIndex const units = CFStringGetLength(text);
  if (units < 0) return nullptr;
  size_t const size = (static_cast<size_t>(units) + 1) * sizeof(UniChar);
  uint8_t* bytes = new (std::nothrow) uint8_t[size];
  if (bytes == nullptr) return nullptr;
  UniChar const mark = 0xFEFF;
  std::memcpy(bytes, &mark, sizeof mark);
  if (units > 0) {
    // Translations are short: most fit the buffer on the stack.
    UniChar local[256];
    std::vector<UniChar> large;
    UniChar* characters = local;
    if (units > CFIndex(sizeof local / sizeof local[0])) {
      try {
        large.resize(static_cast<size_t>(units));
      } catch (std::bad_alloc const&) {
        delete[] bytes;
        return nullptr;
      }
      characters = large.data();
    }
    CFStringGetCharacters(text, CFRangeMake(0, units), characters);
    std::memcpy(bytes + sizeof mark, characters, static_cast<size_t>(units) * sizeof(UniChar));
  }
  if (length) *length = static_cast<long>(size);
  return bytes;
}

CFStringRef ExtenalToCFString(unsigned char* bytes, long length) {
  if (bytes == nullptr || length < 0) return nullptr;
  return CFStringCreateWithBytes(kCFAllocatorDefault, bytes, length, kCFStringEncodingUnicode, true);
}
