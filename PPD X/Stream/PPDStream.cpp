// PPDStream: character, white-space and line reading over a caller's bytes.
#include "PPDStream.h"

#include <cstddef>
#include <cstring>

namespace {

// The bytes that end a line: line feed, carriage return and 0xFF.
struct LineEnds {
  bool ends[256] = {};
  constexpr LineEnds() {
    ends[static_cast<unsigned char>('\n')] = true;
    ends[static_cast<unsigned char>('\r')] = true;
    ends[0xFF] = true;
  }
};
constexpr LineEnds kLineEnds;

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
  char const* const stop = NextCROrLF();
  if (stop != mCurrent) {
    line.append(mCurrent, static_cast<std::size_t>(stop - mCurrent));
    mStatus = kGood;
    mCurrent = stop;
  }
  if (stop < mEnd) return true;
  mStatus = kEndOfFile;
  return false;
}
