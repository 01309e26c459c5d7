// CStringSoup: interned texts of constraint lines, each held once and named by its index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class CStringSoup {
 public:
  // An empty soup.
  CStringSoup();
  virtual ~CStringSoup();

  CStringSoup(CStringSoup const&) = delete;
  CStringSoup& operator=(CStringSoup const&) = delete;

  // Index of the equal text, appending a copy when absent; -1 when it cannot be stored.
  virtual long Insert(char const* text);
  // Index of the equal text, appending a copy when absent; -1 when it cannot be stored.
  long Insert(std::string_view text) {
    Recent const& recent = mRecent[RecentSlotOf(text)];
    if (recent.text != nullptr && recent.length == text.size() && SameBytes(recent.text, text.data(), text.size()))
      return recent.index;
    return InsertUnlisted(text);
  }
  // The text at index, or null outside the soup.
  virtual char const* Find(long index) const;
  // Index of the text, or -1 (also for null).
  virtual long Find(char const* text) const;
  // Index of the text, or -1.
  long Find(std::string_view text) const;
  // Forgets every text.
  virtual void Clear();
  // Number of texts.
  virtual size_t size() const { return mTexts.size(); }

 private:
  // One place of the open-addressed index: a text's hash, bytes and index; index -1 when free.
  struct Slot {
    char const* text;  // the soup's own copy, which stays where it is
    uint32_t hash;
    uint32_t length;
    int32_t index;
  };

  // A text looked up lately, found again without hashing; null text when unused.
  struct Recent {
    char const* text;
    std::size_t length;
    long index;
  };
  enum { kRecentCount = 64 };

  // Texts of one length, first and last byte share a place: options of one keyword mostly
  // differ in one of them.
  static std::size_t RecentSlotOf(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t const first = static_cast<unsigned char>(text[0]);
    std::size_t const last = static_cast<unsigned char>(text[text.size() - 1]);
    return (text.size() * 7 + first + last * 13) % kRecentCount;
  }
  // True when the `length` bytes at a and b are equal. The texts are short words: up to 16 bytes
  // they are compared as two overlapping pieces in place of a call; an empty text has no bytes to read.
  static bool SameBytes(char const* a, char const* b, std::size_t length) {
    if (length >= 8 && length <= 16)
      return Load<uint64_t>(a) == Load<uint64_t>(b) && Load<uint64_t>(a + length - 8) == Load<uint64_t>(b + length - 8);
    if (length >= 4 && length < 8)
      return Load<uint32_t>(a) == Load<uint32_t>(b) && Load<uint32_t>(a + length - 4) == Load<uint32_t>(b + length - 4);
    if (length < 4) {
      for (std::size_t i = 0; i < length; ++i)
        if (a[i] != b[i]) return false;
      return true;
    }
    return std::memcmp(a, b, length) == 0;
  }
  template <typename Word>
  static Word Load(char const* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
  }
  long InsertUnlisted(std::string_view text);
  std::size_t SlotOf(std::string_view text, uint32_t hash) const;
  void Grow();

  std::deque<std::string> mTexts;  // a deque keeps every text where it is as more come
  std::vector<Slot> mSlots;        // a power of two in size, never more than three quarters used
  Recent mRecent[kRecentCount];    // by length and end bytes: constraint lines repeat their words
};
