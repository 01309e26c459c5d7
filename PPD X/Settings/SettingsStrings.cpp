// String items of a Settings store and the UTF-16 stored form of translations.
#include "SettingsStrings.h"

#include <cstring>
#include <new>
#include <string>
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
  std::vector<uint8_t> bytes;
  if (!ReadItemBytes(store, tag, id, bytes)) return nullptr;
  std::string text(bytes.begin(), bytes.end());
  return new (std::nothrow) CString(text.c_str());
}

CFStringRef GetSettingsCFString(Settings& store, unsigned long const& tag, long const& id) {
  std::vector<uint8_t> bytes;
  if (!ReadItemBytes(store, tag, id, bytes)) return nullptr;
  return ExtenalToCFString(bytes.data(), static_cast<long>(bytes.size()));
}

uint8_t* CFStringToExternal(CFStringRef text, long* length) {
  if (length) *length = 0;
  if (text == nullptr) return nullptr;
  CFDataRef data = CFStringCreateExternalRepresentation(kCFAllocatorDefault, text, kCFStringEncodingUnicode, '?');
  if (data == nullptr) return nullptr;
  CFIndex size = CFDataGetLength(data);
  uint8_t* bytes = new (std::nothrow) uint8_t[size > 0 ? size : 1];
  if (bytes != nullptr) {
    if (size > 0) std::memcpy(bytes, CFDataGetBytePtr(data), static_cast<size_t>(size));
    if (length) *length = size;
  }
  CFRelease(data);
  return bytes;
}

CFStringRef ExtenalToCFString(unsigned char* bytes, long length) {
  if (bytes == nullptr || length < 0) return nullptr;
  CFDataRef data = CFDataCreate(kCFAllocatorDefault, bytes, length);
  if (data == nullptr) return nullptr;
  CFStringRef text = CFStringCreateFromExternalRepresentation(kCFAllocatorDefault, data, kCFStringEncodingUnicode);
  CFRelease(data);
  return text;
}
