// CFUUID: random and constant UUIDs, their string and byte forms.
#include <CoreFoundation/CFUUID.h>

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "CFStringObject.h"

using UUIDBytes = std::array<UInt8, 16>;

// Turns sixteen bytes into immutable UUID objects and converts them to and from text or a byte
// struct. The creating functions differ only in how they gather the bytes (random source,
// arguments, text or struct) before they build a __CFUUID. Functions that read a UUID first pass
// the reference through UUIDOf for the typed object. Constant UUIDs also go through a
// mutex-guarded table, so equal bytes give the same pointer, while the other creators make a new
// object per call.
struct __CFUUID : cf::Object {
  explicit __CFUUID(const UUIDBytes& bytes) : cf::Object(cf::kTypeUUID), bytes(bytes) {}
  // The cast is unchecked, so other must already be known to be a UUID.
  bool Equals(const cf::Object& other) const override { return bytes == static_cast<const __CFUUID&>(other).bytes; }
  // Takes the leading bytes as the hash. Equal UUIDs therefore hash alike, and those that differ
  // only in later bytes collide and are told apart by Equals.
  CFHashCode Hash() const override {
    CFHashCode hash = 0;
    std::memcpy(&hash, bytes.data(), sizeof hash);
    return hash;
  }
  std::string Describe() const override {
    // 32 hex digits, 4 hyphens and the closing NUL make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
  }

  // Const because the hash is computed from these bytes and must not change while the object sits
  // in a collection.
  const UUIDBytes bytes;
};

namespace {

const __CFUUID* UUIDOf(CFTypeRef ref) { return cf::Cast<__CFUUID>(ref, cf::kTypeUUID); }

// Gives 0 to 15, or -1 for any other character; 'b' gives 1 + 10 = 11.
int HexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Fills the buffer from getrandom; false when the source fails, so no weak UUID is ever made.
bool FillRandom(UInt8* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    // One call may deliver fewer bytes than asked, so the loop requests the rest; a signal that
    // interrupts it just means another try.
    const ssize_t got = getrandom(buffer + done, size - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

CFTypeID CFUUIDGetTypeID(void) { return cf::kTypeUUID; }

CFUUIDRef CFUUIDCreate(CFAllocatorRef) {
  // Every UUID straight from the kernel's cryptographic source: names made from them (job
  // tickets in /tmp) must not let one seen name predict the next.
  UUIDBytes bytes;
  if (!FillRandom(bytes.data(), bytes.size())) return nullptr;
  // Keeps the low four bits and forces the high four to 4: 0xF3 becomes 0x43.
  bytes[6] = static_cast<UInt8>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  // Keeps the low six bits and forces the top two to binary 10: 0xFF becomes 0xBF.
  bytes[8] = static_cast<UInt8>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return new __CFUUID(bytes);
}

CFUUIDRef CFUUIDCreateWithBytes(CFAllocatorRef, UInt8 byte0, UInt8 byte1, UInt8 byte2, UInt8 byte3, UInt8 byte4,
                                UInt8 byte5, UInt8 byte6, UInt8 byte7, UInt8 byte8, UInt8 byte9, UInt8 byte10,
                                UInt8 byte11, UInt8 byte12, UInt8 byte13, UInt8 byte14, UInt8 byte15) {
  // The bytes are taken as given, with no version or variant bits forced in.
  return new __CFUUID({byte0, byte1, byte2, byte3, byte4, byte5, byte6, byte7, byte8, byte9, byte10, byte11, byte12,
                       byte13, byte14, byte15});
}

CFUUIDRef CFUUIDCreateFromString(CFAllocatorRef, CFStringRef uuidStr) {
  std::u16string_view text = cf::TextOf(uuidStr);
  // Only the bare 8-4-4-4-12 form has 36 characters, so braces or surrounding spaces are refused
  // here.
  if (text.size() != 36) return nullptr;
  UUIDBytes bytes;
  size_t k = 0;
  for (size_t i = 0; i < text.size();) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return nullptr;
      ++i;
      continue;
    }
    // Reading i + 1 stays in range: each group has an even number of digits, so pairs never
    // straddle a hyphen and the last one starts at 34. The 32 digits fill all 16 bytes.
    int high = HexValue(text[i]), low = HexValue(text[i + 1]);
    if (high < 0 || low < 0) return nullptr;
    bytes[k++] = static_cast<UInt8>(high * 16 + low);
    i += 2;
  }
  return new __CFUUID(bytes);
}

CFStringRef CFUUIDCreateString(CFAllocatorRef, CFUUIDRef uuid) {
  const __CFUUID* object = UUIDOf(uuid);
  return object ? cf::NewStringFromUtf8Lossy(object->Describe()) : nullptr;
}

CFUUIDRef CFUUIDGetConstantUUIDWithBytes(CFAllocatorRef, UInt8 byte0, UInt8 byte1, UInt8 byte2, UInt8 byte3,
                                         UInt8 byte4, UInt8 byte5, UInt8 byte6, UInt8 byte7, UInt8 byte8, UInt8 byte9,
                                         UInt8 byte10, UInt8 byte11, UInt8 byte12, UInt8 byte13, UInt8 byte14,
                                         UInt8 byte15) {
  // The table and its UUIDs live for the whole process.
  static std::mutex* lock = new std::mutex;
  static auto* constants = new std::map<UUIDBytes, __CFUUID*>;
  UUIDBytes bytes = {byte0, byte1, byte2,  byte3,  byte4,  byte5,  byte6,  byte7,
                     byte8, byte9, byte10, byte11, byte12, byte13, byte14, byte15};
  // Held across both lookup and insertion, so two threads asking for the same bytes cannot each
  // add an object.
  std::lock_guard<std::mutex> guard(*lock);
  auto found = constants->find(bytes);
  if (found != constants->end()) return found->second;
  auto* uuid = new __CFUUID(bytes);
  uuid->MakeImmortal();
  constants->emplace(bytes, uuid);
  return uuid;
}

CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid) {
  CFUUIDBytes result{};
  // Without an object the result stays all zero bytes.
  if (const __CFUUID* object = UUIDOf(uuid)) std::memcpy(&result, object->bytes.data(), sizeof result);
  return result;
}

CFUUIDRef CFUUIDCreateFromUUIDBytes(CFAllocatorRef, CFUUIDBytes bytes) {
  UUIDBytes copy;
  std::memcpy(copy.data(), &bytes, sizeof bytes);
  return new __CFUUID(copy);
}
