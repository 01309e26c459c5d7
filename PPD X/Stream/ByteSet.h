// ByteSet: a set of byte values looked up by table, in place of strchr over a delimiter string.
#pragma once

#include <cstddef>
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
  void Add(char byte) {
    unsigned const index = Index(byte);
    if (mMembers[index] != 0) return;
    mMembers[index] = 1;
    if (index > kLowest) {
      mHighMember = static_cast<unsigned char>(index);
      ++mHighCount;
    } else if (index >= mLowLimit) {
      mLowLimit = index + 1;
      mLowLimits = 0x0101010101010101ull * mLowLimit;
    }
  }
  // True when the byte is a member.
  bool Contains(char byte) const { return mMembers[Index(byte)] != 0; }
  // The first member in [begin, end), or end. Delimiter sets are mostly bytes up to the blank and
  // at most one other: for those, eight bytes are tested at a time and the table decides on the
  // bytes flagged. Inlined: the tokens scanned are short, and a call cost as much as the scan.
  [[gnu::always_inline]] char const* Find(char const* begin, char const* end) const {
    if (mHighCount == 0) return FindFlagged<false>(begin, end);
    if (mHighCount == 1) return FindFlagged<true>(begin, end);
    char const* scan = begin;
    while (scan < end && !Contains(*scan)) ++scan;
    return scan;
  }
  // Find for a set with no member above the blank, inlined for short words where a call and the
  // choice of scan cost more than the scan itself.
  [[gnu::always_inline]] char const* FindLow(char const* begin, char const* end) const {
    return FindFlagged<false>(begin, end);
  }

 private:
  enum : unsigned { kLowest = 0x20 };  // members up to the blank are found without counting them
  static unsigned Index(char byte) { return static_cast<unsigned char>(byte); }

  // Find for a set of bytes up to the blank and, with `withHigh`, the one member above it.
  template <bool withHigh>
  [[gnu::always_inline]] char const* FindFlagged(char const* begin, char const* end) const {
    uint64_t const ones = 0x0101010101010101ull;
    uint64_t const high = ones * mHighMember;
    char const* scan = begin;
    for (; end - scan >= 8; scan += 8) {
      uint64_t word;
      std::memcpy(&word, scan, sizeof word);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
      word = __builtin_bswap64(word);  // the first byte lowest, as the flags are read
#endif
      // The lowest flag marks the first byte below the low limit (or equal to the high member);
      // flags above it may be false ones, which the table turns down. The limit is the highest
      // low member's successor, so sets of line ends and NUL pass over blanks unflagged.
      uint64_t flags = (word - mLowLimits) & ~word;
      if (withHigh) flags |= ((word ^ high) - ones) & ~(word ^ high);
      for (flags &= ones << 7; flags != 0; flags &= flags - 1) {
        char const* const at = scan + __builtin_ctzll(flags) / 8;
        if (Contains(*at)) return at;
      }
    }
    while (scan < end && !Contains(*scan)) ++scan;
    return scan;
  }

  // One byte a value: a load and a test per byte scanned, where bits would cost a shift and a mask too.
  uint8_t mMembers[256];
  unsigned mLowLimit = 1;                       // above every member up to the blank (NUL counts as one)
  uint64_t mLowLimits = 0x0101010101010101ull;  // the limit in each byte
  unsigned mHighCount = 0;                      // members above the blank
  unsigned char mHighMember = 0;                // the last of them added
};
