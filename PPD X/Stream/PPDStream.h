// PPDStream: reads characters, white space and lines from a block of bytes it does not own.
#pragma once

#include <cstdint>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "ByteSet.h"

// Buffer sizes the line readers rely on.
enum : unsigned long {
  kPPDLineBufferSize = 256,        // PPDStream::GetLine: 255 characters and the NUL
  kPPDJoinedLineBufferSize = 511,  // PPDFileStream::GetLine: a line joined across a chunk boundary
  kPPDTokenBufferSize = 256        // PPDX::NextToken
};

class PPDStream {
 public:
  enum Status : int32_t { kGood = 0, kBad = 1, kEndOfFile = 2 };

  // No bytes, status good.
  PPDStream() = default;
  // A stream over `length` bytes at `bytes`.
  PPDStream(char const* bytes, long length) { Setup(bytes, length); }
  // The same position over the same bytes.
  PPDStream(PPDStream const& other) = default;
  // Takes the other stream's position over the same bytes.
  PPDStream& operator=(PPDStream const& other) = default;
  // Made inline with the constructors: a stream is made for every line read.
  virtual ~PPDStream() = default;

  // Reads over new bytes; bad for a null pointer or a length below 1.
  void Setup(char const* bytes, long length) {
    if (bytes == nullptr || length < 1) {
      mStatus = kBad;
      return;
    }
    mBase = bytes;
    mCurrent = bytes;
    mEnd = bytes + length;
    mNextLF = nullptr;
    mNextCR = nullptr;
    mNextNUL = nullptr;
    mStatus = kGood;
  }
  // The next character; false (character 0xFF, status end of file) at the end.
  bool GetChar(char& c) {
    if (mCurrent == nullptr || mCurrent >= mEnd) {
      c = static_cast<char>(0xFF);
      mStatus = kEndOfFile;
      return false;
    }
    c = *mCurrent++;
    mStatus = kGood;
    return true;
  }
  // The next character as a signed value without consuming it; -1 at the end.
  int PeekChar() const {
    if (mCurrent == nullptr || mCurrent >= mEnd) return -1;
    return static_cast<signed char>(*mCurrent);
  }
  // Skips blanks and tabs.
  void SkipWhiteSpace() {
    while (mCurrent != nullptr && mCurrent < mEnd && (*mCurrent == ' ' || *mCurrent == '\t')) ++mCurrent;
  }
  // The unread bytes in place: their start, and their number in `count` (0 at the end).
  char const* Unread(std::size_t& count) const {
    count = mCurrent != nullptr && mCurrent < mEnd ? static_cast<std::size_t>(mEnd - mCurrent) : 0;
    return mCurrent;
  }
  // Passes over `count` unread bytes (no more than are left); the status ends as GetChar would leave it.
  void Consume(std::size_t count) {
    std::size_t left;
    Unread(left);
    if (count > left) count = left;
    if (count == 0) return;
    mCurrent += count;
    mStatus = kGood;
  }
  // The next line (at most 255 characters) into `buffer` (256 bytes); true when it ended with a line end.
  virtual bool GetLine(char* buffer);
  // Appends the bytes before the next CR or LF to `line` and leaves that byte unread; true when a
  // CR or LF is next, false when the bytes ran out. The status ends as GetChar would leave it.
  bool AppendUntilLineEnd(std::string& line);
  // When a CR or LF lies ahead, views the bytes before it in place, passes over them (leaving the
  // CR or LF unread), tells whether they hold a NUL and returns true; otherwise changes nothing and
  // returns false. The status ends as GetChar would leave it.
  // A NUL is searched for like the line ends, so a chunk without one is searched for it once.
  bool ViewUntilLineEnd(std::string_view& view, bool& holdsNUL) {
    if (mCurrent == nullptr || mCurrent >= mEnd) return false;
    char const* const stop = NextCROrLF();
    if (stop == mEnd) return false;
    if (mNextNUL == nullptr || mNextNUL < mCurrent) mNextNUL = FindByte(mCurrent, mEnd, '\0');
    holdsNUL = mNextNUL < stop;
    view = std::string_view(mCurrent, static_cast<std::size_t>(stop - mCurrent));
    if (stop != mCurrent) mStatus = kGood;
    mCurrent = stop;
    return true;
  }
  // Consumes the bytes before the next member of `stops` (or the end) and copies the first
  // `capacity` of them to `out`; stops after `capacity` bytes unless `consumeAll`. Returns the number
  // consumed and leaves the stop byte unread; the status ends as GetChar would leave it.
  size_t TakeUntil(ByteSet const& stops, char* out, size_t capacity, bool consumeAll) {
    if (mCurrent == nullptr || mCurrent >= mEnd) return 0;
    char const* const start = mCurrent;
    char const* const limit = consumeAll || static_cast<size_t>(mEnd - start) <= capacity ? mEnd : start + capacity;
    char const* const scan = stops.Find(start, limit);
    size_t const taken = static_cast<size_t>(scan - start);
    size_t const copied = taken < capacity ? taken : capacity;
    if (copied != 0) std::memcpy(out, start, copied);
    if (taken != 0) mStatus = kGood;
    mCurrent = scan;
    return taken;
  }

  // The status: kGood, kBad or kEndOfFile, and tests for each.
  int32_t Status() const { return mStatus; }
  bool EndOfFile() const { return mStatus == kEndOfFile; }
  bool Good() const { return mStatus == kGood; }
  bool Bad() const { return mStatus == kBad; }

 protected:
  void SetStatus(int32_t status) { mStatus = status; }

 private:
  // The first `byte` in [from, end), or end.
  static char const* FindByte(char const* from, char const* end, char byte) {
    void const* found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
    return found ? static_cast<char const*>(found) : end;
  }
  // The next CR or LF, or the end. Each of the two is searched for again only once the reading
  // has passed it, so a file of CR-only or LF-only lines is scanned once, not once a line.
  char const* NextCROrLF() {
    if (mNextLF == nullptr || mNextLF < mCurrent) mNextLF = FindByte(mCurrent, mEnd, '\n');
    if (mNextCR == nullptr || mNextCR < mCurrent) mNextCR = FindByte(mCurrent, mEnd, '\r');
    return mNextLF < mNextCR ? mNextLF : mNextCR;
  }

  char const* mBase = nullptr;
  char const* mEnd = nullptr;
  char const* mCurrent = nullptr;
  char const* mNextLF = nullptr;   // the first LF found after an earlier position (mEnd: none); null: not searched yet
  char const* mNextCR = nullptr;   // the same for CR
  char const* mNextNUL = nullptr;  // the same for NUL
  int32_t mStatus = kGood;
};
