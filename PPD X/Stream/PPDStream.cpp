// PPDStream: character, white-space and line reading over a caller's bytes.
#include "PPDStream.h"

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

bool PPDStream::GetChar(char& c) {
  if (mCurrent == nullptr || mCurrent >= mEnd) {
    c = static_cast<char>(0xFF);
    mStatus = kEndOfFile;
    return false;
  }
  c = *mCurrent++;
  mStatus = kGood;
  return true;
}

int PPDStream::PeekChar() const {
  if (mCurrent == nullptr || mCurrent >= mEnd) return -1;
  return static_cast<signed char>(*mCurrent);
}

void PPDStream::SkipWhiteSpace() {
  while (mCurrent != nullptr && mCurrent < mEnd && (*mCurrent == ' ' || *mCurrent == '\t')) ++mCurrent;
}

bool PPDStream::GetLine(char* buffer) {
  unsigned long stored = 0;
  bool terminated = false;
  char c;
  while (stored < kPPDLineBufferSize - 1 && GetChar(c)) {
    if (c == static_cast<char>(0xFF)) break;
    if (c == '\n') {
      terminated = true;
      break;
    }
    if (c == '\r') {
      if (PeekChar() == '\n') GetChar(c);
      terminated = true;
      break;
    }
    buffer[stored++] = c;
  }
  buffer[stored] = '\0';
  return terminated;
}
