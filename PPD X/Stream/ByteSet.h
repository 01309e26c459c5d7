// ByteSet: a set of byte values looked up by table, in place of strchr over a delimiter string.
#pragma once

#include <cstdint>

class ByteSet {
 public:
  // The bytes of the NUL-terminated `bytes` (the NUL itself is never a member); empty for null.
  explicit ByteSet(char const* bytes = nullptr) {
    for (uint32_t& word : mWords) word = 0;
    for (char const* b = bytes; b != nullptr && *b != '\0'; ++b) Add(*b);
  }
  // Adds one byte value.
  void Add(char byte) { mWords[Index(byte) >> 5] |= 1u << (Index(byte) & 31); }
  // True when the byte is a member.
  bool Contains(char byte) const { return (mWords[Index(byte) >> 5] >> (Index(byte) & 31)) & 1u; }

 private:
  static unsigned Index(char byte) { return static_cast<unsigned char>(byte); }

  uint32_t mWords[8];
};
