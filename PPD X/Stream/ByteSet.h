// ByteSet: a set of byte values looked up by table, in place of strchr over a delimiter string.
#pragma once

#include <cstdint>
#include <cstring>

class ByteSet {
 public:
  // The bytes of the NUL-terminated `bytes` (the NUL itself is never a member); empty for null.
  explicit ByteSet(char const* bytes = nullptr) {
    std::memset(mMembers, 0, sizeof mMembers);
    for (char const* b = bytes; b != nullptr && *b != '\0'; ++b) Add(*b);
  }
  // Adds one byte value.
  void Add(char byte) { mMembers[Index(byte)] = 1; }
  // True when the byte is a member.
  bool Contains(char byte) const { return mMembers[Index(byte)] != 0; }

 private:
  static unsigned Index(char byte) { return static_cast<unsigned char>(byte); }

  // One byte a value: a load and a test per byte scanned, where bits would cost a shift and a mask too.
  uint8_t mMembers[256];
};
