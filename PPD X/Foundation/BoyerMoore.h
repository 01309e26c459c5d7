// BoyerMoore: a bad-character Boyer-Moore byte searcher.
#pragma once

#include <cstdint>

class BoyerMoore {
 public:
  enum { kMaxSearchLength = 256 };

  // An empty search string and no data.
  BoyerMoore();
  // Search string of `length` bytes over `dataLength` bytes of data.
  BoyerMoore(char const* searchString, short length, void* data, long dataLength);
  virtual ~BoyerMoore();

  // Copies `length` bytes (at most 256) as the search string.
  virtual void SetSearchString(char const* searchString, short length);
  // The same from a length-prefixed string.
  virtual void SetSearchString(unsigned char* pascalString);
  // Copies the search string and a NUL into `out` (length + 1 bytes).
  virtual void GetSearchString(char* out);
  // Sets the bytes searched; the start offset returns to 0.
  virtual void SetSearchData(void* data, long length);
  // Offset of the first match from the start offset, or -1.
  virtual long Search();
  // Sets the start offset (and the search string when given), then searches.
  virtual long Search(long startOffset, char const* searchString, short length);
  // Sets the start offset (and the search string when given), then searches.
  virtual long Search(long startOffset, unsigned char* pascalString);
  // Records the case setting (the comparison stays byte-exact).
  virtual void SetCaseSensitve(bool caseSensitive);
  // The recorded case setting.
  virtual bool GetCaseSensitive();
  // The search string's length.
  virtual short GetSearchStringLength();
  // Positions the search at data + start offset.
  virtual void PrepareSearchData();
  // Nothing to clean up.
  virtual void CleanupSearchData();
  // Builds the skip table of the search string.
  virtual void BuildSkipTable();

 private:
  void SetStartOffset(long startOffset);

  uint16_t mSkipTable[256];  // 16-bit so that a 256-byte string's length fits
  char mSearchString[kMaxSearchLength];
  int16_t mSearchLength;
  bool mIgnoreCase;
  uint8_t const* mData;
  int32_t mDataLength;
  int32_t mStartOffset;
  uint8_t const* mCurrent;
};
