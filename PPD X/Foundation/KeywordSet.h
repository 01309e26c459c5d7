// KeywordSet: a few fixed keywords found by length first, in place of a strcmp against each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

class KeywordSet {
 public:
  enum { kCapacity = 16 };

  // An empty set.
  KeywordSet() : mCount(0), mLengths(0), mSecondBytes{} {}

  // The keywords in this order (literals); those past the capacity are left out.
  KeywordSet(std::initializer_list<char const*> keywords) : KeywordSet() {
    for (char const* keyword : keywords) Add(keyword);
  }

  // Adds a keyword that lives as long as the set (a literal); false when the set is full.
  bool Add(char const* keyword) {
    if (mCount == kCapacity) return false;
    std::size_t const length = std::strlen(keyword);
    mKeywords[mCount] = keyword;
    mLength[mCount] = length;
    ++mCount;
    if (length < 64) mLengths |= uint64_t(1) << length;
    if (length >= 2) MarkSecondByte(keyword[1]);
    return true;
  }

  // The position of the keyword equal to `token`, in the order they were added, or -1.
  // Most tokens differ from every keyword in their second byte: those are turned down unmeasured.
  int Find(char const* token) const {
    if (token[0] != '\0' && token[1] != '\0' && !HasSecondByte(token[1])) return -1;
    return Find(std::string_view(token));
  }
  // The same for a token of known length.
  int Find(std::string_view token) const {
    std::size_t const length = token.size();
    if (length < 64 && ((mLengths >> length) & 1) == 0) return -1;
    for (int i = 0; i < mCount; ++i)
      if (mLength[i] == length && std::memcmp(mKeywords[i], token.data(), length) == 0) return i;
    return -1;
  }

  // True when `token` is one of the keywords.
  bool Contains(char const* token) const { return Find(token) >= 0; }
  // The same for a token of known length.
  bool Contains(std::string_view token) const { return Find(token) >= 0; }

 private:
  void MarkSecondByte(char byte) {
    unsigned const value = static_cast<unsigned char>(byte);
    mSecondBytes[value / 64] |= uint64_t(1) << (value % 64);
  }
  bool HasSecondByte(char byte) const {
    unsigned const value = static_cast<unsigned char>(byte);
    return ((mSecondBytes[value / 64] >> (value % 64)) & 1) != 0;
  }

  char const* mKeywords[kCapacity];
  std::size_t mLength[kCapacity];
  int mCount;
  uint64_t mLengths;         // bit n: some keyword is n bytes long (below 64)
  uint64_t mSecondBytes[4];  // bit b: some keyword of two bytes or more has b as its second byte
};
