// String items of a Settings store and the UTF-16 stored form of translations.
#include "SettingsStrings.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "CString.h"
#include "Settings.h"

namespace {

// The item's bytes up to the first NUL, where the store keeps them; false when the item is
// missing, empty or cannot be read.
bool ViewText(Settings& store, unsigned long const& tag, long const& id, char const*& text, size_t& length) {
  void const* stored = nullptr;
  long size = 0;
  if (store.View(tag, id, stored, size) != noErr || size <= 0) return false;
  text = static_cast<char const*>(stored);
  void const* const end = std::memchr(text, '\0', static_cast<size_t>(size));
  length = end ? static_cast<size_t>(static_cast<char const*>(end) - text) : static_cast<size_t>(size);
  return true;
}

// The CFString of a stored UTF-16 form; null for a null pointer or bad bytes.
CFStringRef FromExternal(uint8_t const* bytes, long length) {
  if (bytes == nullptr || length < 0) return nullptr;
  return CFStringCreateWithBytes(kCFAllocatorDefault, bytes, length, kCFStringEncodingUnicode, true);
}

}  // namespace

CString* GetSettingsString(Settings& store, unsigned long const& tag, long const& id) {
  char const* text = nullptr;
  size_t length = 0;
  if (!ViewText(store, tag, id, text, length)) return nullptr;
  std::unique_ptr<CString> copy(new (std::nothrow) CString);
  return copy && copy->Assign(text, length) ? copy.release() : nullptr;
}

bool ReadSettingsString(Settings& store, unsigned long const& tag, long const& id, CString& text) {
  char const* bytes = nullptr;
  size_t length = 0;
  return ViewText(store, tag, id, bytes, length) && text.Assign(bytes, length);
}

OSStatus AddSettingsString(Settings& store, unsigned long const& tag, long const& id, CString const* text) {
  if (text == nullptr || text->Empty()) return noErr;
  char const* const bytes = *text;
  return store.Add(tag, id, bytes, static_cast<long>(std::strlen(bytes)));
}

CFStringRef GetSettingsCFString(Settings& store, unsigned long const& tag, long const& id) {
  // Decoded where the store keeps the bytes: nothing is copied first.
  void const* bytes = nullptr;
  long size = 0;
  if (store.View(tag, id, bytes, size) != noErr || size <= 0) return nullptr;
  return FromExternal(static_cast<uint8_t const*>(bytes), size);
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

CFStringRef ExtenalToCFString(unsigned char* bytes, long length) { return FromExternal(bytes, length); }
