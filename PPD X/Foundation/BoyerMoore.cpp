// BoyerMoore: bad-character skip table and a search that never reads past the data.
#include "BoyerMoore.h"

#include <cstring>

// Searches a block of bytes for a string of up to 256 bytes, comparing from the string's end
// backwards and using a table to jump ahead on a mismatch. Setting the string rebuilds the table,
// and setting the data returns the start offset to 0. The data is not copied, so it must stay
// valid until the last search. A search does not move the start offset, so calling it again
// unchanged finds the same match.
BoyerMoore::BoyerMoore()
    : mSearchLength(0), mIgnoreCase(false), mData(nullptr), mDataLength(0), mStartOffset(0), mCurrent(nullptr) {
  std::memset(mSearchString, 0, sizeof mSearchString);
  BuildSkipTable();
}

BoyerMoore::BoyerMoore(char const* searchString, short length, void* data, long dataLength) : BoyerMoore() {
  SetSearchString(searchString, length);
  SetSearchData(data, dataLength);
}

BoyerMoore::~BoyerMoore() = default;

void BoyerMoore::SetSearchString(char const* searchString, short length) {
  if (searchString == nullptr || length < 0) length = 0;
  if (length > kMaxSearchLength) length = kMaxSearchLength;
  // memmove allows the source to lie inside mSearchString itself.
  if (length > 0) std::memmove(mSearchString, searchString, static_cast<size_t>(length));
  mSearchLength = length;
  BuildSkipTable();
}

void BoyerMoore::SetSearchString(unsigned char* pascalString) {
  if (pascalString == nullptr) {
    SetSearchString(nullptr, 0);
    return;
  }
  // The first byte is the length, at most 255, so the cap on the string length is not reached this
  // way.
  SetSearchString(reinterpret_cast<char const*>(pascalString + 1), pascalString[0]);
}

void BoyerMoore::GetSearchString(char* out) {
  if (out == nullptr) return;
  std::memcpy(out, mSearchString, static_cast<size_t>(mSearchLength));
  out[mSearchLength] = '\0';
}

void BoyerMoore::SetSearchData(void* data, long length) {
  mData = static_cast<uint8_t const*>(data);
  mDataLength = (data != nullptr && length > 0) ? static_cast<int32_t>(length) : 0;
  mStartOffset = 0;
}

void BoyerMoore::BuildSkipTable() {
  int n = mSearchLength;
  for (uint16_t& entry : mSkipTable) entry = static_cast<uint16_t>(n);
  // Later positions overwrite earlier ones, leaving the distance from a byte's last occurrence to
  // the string's end. For "abcab" that is 1 for a, 0 for b, 2 for c and 5 for other bytes.
  for (int i = 0; i < n; ++i) mSkipTable[static_cast<uint8_t>(mSearchString[i])] = static_cast<uint16_t>(n - 1 - i);
}

void BoyerMoore::PrepareSearchData() { mCurrent = mData ? mData + mStartOffset : nullptr; }

void BoyerMoore::CleanupSearchData() {}

long BoyerMoore::Search() {
  PrepareSearchData();
  long n = mSearchLength;
  long remaining = static_cast<long>(mDataLength) - mStartOffset;
  if (n == 0 || mCurrent == nullptr || remaining <= 0) return -1;
  long i = n - 1;
  long j = n - 1;
  while (i < remaining) {
    if (static_cast<uint8_t>(mSearchString[j]) == mCurrent[i]) {
      if (j == 0) {
        CleanupSearchData();
        return i;
      }
      --i;
      --j;
    } else {
      long skip = mSkipTable[mCurrent[i]];
      // Since i has moved back during the comparison, n - j is the least step that puts the
      // string's end one byte further on. With "ab" over "bb", the mismatch at i = 0 has skip 0; n
      // - j = 2 moves on, where the skip alone would lead to reading before the data.
      i += skip > n - j ? skip : n - j;
      j = n - 1;
    }
  }
  return -1;
}

long BoyerMoore::Search(long startOffset, char const* searchString, short length) {
  if (searchString != nullptr) SetSearchString(searchString, length);
  SetStartOffset(startOffset);
  return Search();
}

long BoyerMoore::Search(long startOffset, unsigned char* pascalString) {
  SetStartOffset(startOffset);
  if (pascalString != nullptr) SetSearchString(pascalString);
  return Search();
}

void BoyerMoore::SetStartOffset(long startOffset) {
  // Clamped to the data, so an offset past it (or beyond 32 bits) never moves the search outside.
  if (startOffset < 0) startOffset = 0;
  // An offset equal to the data length is kept; Search then has 0 bytes remaining and returns -1.
  if (startOffset > mDataLength) startOffset = mDataLength;
  mStartOffset = static_cast<int32_t>(startOffset);
}

void BoyerMoore::SetCaseSensitve(bool caseSensitive) { mIgnoreCase = !caseSensitive; }

bool BoyerMoore::GetCaseSensitive() { return !mIgnoreCase; }

short BoyerMoore::GetSearchStringLength() { return mSearchLength; }
