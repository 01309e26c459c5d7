// String items of a Settings store and the UTF-16 stored form of translations.
#include "SettingsStrings.h"

#include <cstring>
#include <new>
#include <vector>

#include "CString.h"
#include "Settings.h"

namespace {

// An item's bytes followed by a NUL, on the stack when they fit (keywords, header values and
// translations are short); empty when the item is missing, empty or cannot be read.
class ItemBytes {
 public:
  ItemBytes(Settings& store, unsigned long const& tag, long const& id) {
    void const* stored = nullptr;
    long size = 0;
    if (store.View(tag, id, stored, size) != noErr || size <= 0) return;
    char* bytes = mLocal;
    if (static_cast<size_t>(size) >= sizeof mLocal) {
      try {
        mLarge.resize(static_cast<size_t>(size) + 1);
      } catch (std::bad_alloc const&) {
        return;
      }
      bytes = mLarge.data();
    }
    std::memcpy(bytes, stored, static_cast<size_t>(size));
    bytes[size] = '\0';
    mBytes = bytes;
  }
  ItemBytes(ItemBytes const&) = delete;
  ItemBytes& operator=(ItemBytes const&) = delete;

  char* Bytes() const { return mBytes; }

 private:
  char mLocal[256];
  std::vector<char> mLarge;
  char* mBytes = nullptr;
};

// The CFString of a stored UTF-16 form; null for a null pointer or bad bytes.
CFStringRef FromExternal(uint8_t const* bytes, long length) {
  if (bytes == nullptr || length < 0) return nullptr;
  return CFStringCreateWithBytes(kCFAllocatorDefault, bytes, length, kCFStringEncodingUnicode, true);
}

}  // namespace

CString* GetSettingsString(Settings& store, unsigned long const& tag, long const& id) {
  ItemBytes const item(store, tag, id);
  return item.Bytes() ? new (std::nothrow) CString(item.Bytes()) : nullptr;
}

bool ReadSettingsString(Settings& store, unsigned long const& tag, long const& id, CString& text) {
  ItemBytes const item(store, tag, id);
  if (!item.Bytes()) return false;
  text = static_cast<char const*>(item.Bytes());
  return true;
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
