// PPDStream: character, white-space and line reading over a caller's bytes.
#include "PPDStream.h"

#include <cstddef>
#include <cstring>

PPDStream::PPDStream() : mBase(nullptr), mEnd(nullptr), mCurrent(nullptr), mStatus(kGood) {}

PPDStream::PPDStream(char const* bytes, long length) : PPDStream() { Setup(bytes, length); }

PPDStream::PPDStream(PPDStream const& other) = default;

PPDStream& PPDStream::operator=(PPDStream const& other) = default;

PPDStream::~PPDStream() = default;

void PPDStream::Setup(char const* bytes, long length) {
  if (bytes == nullptr || length < 1) {
    mStatus = kBad;
    return;
  }
  mBase = bytes;
  mCurrent = bytes;
  mEnd = bytes + length;
  mStatus = kGood;
}

namespace {

// The bytes that end a line: line feed, carriage return and 0xFF.
struct LineEnds {
  bool ends[256] = {};
  constexpr LineEnds() {
    ends['\n'] = true;
    ends['\r'] = true;
    ends[0xFF] = true;
  }
};
constexpr LineEnds kLineEnds;

// True when one of the eight bytes of `word` is `byte`.
inline bool HasByte(uint64_t word, unsigned char byte) {
  uint64_t const ones = 0x0101010101010101ull;
  uint64_t const x = word ^ (ones * byte);
  return ((x - ones) & ~x & (ones << 7)) != 0;
}

// The first CR or LF in [from, end), or end; eight bytes at a time where none is near.
char const* FindCROrLF(char const* from, char const* end) {
  while (end - from >= 8) {
    uint64_t word;
    std::memcpy(&word, from, sizeof word);
    if (HasByte(word, '\n') || HasByte(word, '\r')) break;
    from += 8;
  }
  while (from < end && *from != '\n' && *from != '\r') ++from;
  return from;
}

}  // namespace

// Scans for the line end inside the 255-character window and copies the line in one piece;
// the status changes exactly as reading it one GetChar at a time would.
bool PPDStream::GetLine(char* buffer) {
  if (mCurrent == nullptr || mCurrent >= mEnd) {
    buffer[0] = '\0';
    mStatus = kEndOfFile;
    return false;
  }
  mStatus = kGood;
  std::size_t const left = static_cast<std::size_t>(mEnd - mCurrent);
  std::size_t const window = left < kPPDLineBufferSize - 1 ? left : kPPDLineBufferSize - 1;
  char const* const start = mCurrent;
  char const* scan = start;
  char const* const limit = start + window;
  while (scan < limit && !kLineEnds.ends[static_cast<unsigned char>(*scan)]) ++scan;
  std::size_t const stored = static_cast<std::size_t>(scan - start);
  std::memcpy(buffer, start, stored);
  buffer[stored] = '\0';
  if (scan == limit) {
    mCurrent = scan;
    // A full window ends the line without reading on; a shorter one ran into the end of the bytes.
    if (stored < kPPDLineBufferSize - 1) mStatus = kEndOfFile;
    return false;
  }
  char const end = *scan;
  mCurrent = scan + 1;
  if (end == '\n') return true;
  if (end == '\r') {
    if (mCurrent < mEnd && *mCurrent == '\n') ++mCurrent;
    return true;
  }
  return false;
}

bool PPDStream::AppendUntilLineEnd(std::string& line) {
  if (mCurrent == nullptr || mCurrent >= mEnd) {
    mStatus = kEndOfFile;
    return false;
  }
  char const* const stop = FindCROrLF(mCurrent, mEnd);
  if (stop != mCurrent) {
    line.append(mCurrent, stop);
    mStatus = kGood;
    mCurrent = stop;
  }
  if (stop < mEnd) return true;
  mStatus = kEndOfFile;
  return false;
}

size_t PPDStream::TakeUntil(ByteSet const& stops, char* out, size_t capacity, bool consumeAll) {
  if (mCurrent == nullptr || mCurrent >= mEnd) return 0;
  char const* const start = mCurrent;
  char const* const limit = consumeAll || static_cast<size_t>(mEnd - start) <= capacity ? mEnd : start + capacity;
  char const* scan = start;
  while (scan < limit && !stops.Contains(*scan)) ++scan;
  size_t const taken = static_cast<size_t>(scan - start);
  size_t const copied = taken < capacity ? taken : capacity;
  if (copied != 0) std::memcpy(out, start, copied);
  if (taken != 0) mStatus = kGood;
  mCurrent = scan;
  return taken;
}
