// CFDataStream: the byte stream through which a PPD document is flattened into the settings blob.
#include "CFDataStream.h"

#include <cstring>

namespace {
constexpr short kStreamMemFull = -108;
constexpr short kStreamEOF = -39;
}  // namespace

// A capacity of 0 sets no limit, so the buffer grows with each append.
CFDataStream::CFDataStream() : mData(CFRef<CFMutableDataRef>::Adopt(CFDataCreateMutable(kCFAllocatorDefault, 0))) {
  mValid = static_cast<bool>(mData);
  mLastError = mValid ? 0 : kStreamMemFull;
}

CFDataStream::CFDataStream(CFDataRef data) {
  // Without a buffer the stream stays unusable: both out and in refuse when mData is empty.
  if (data == nullptr || CFDataGetLength(data) == 0) return;
  mData.reset(CFDataCreateMutableCopy(kCFAllocatorDefault, 0, data));
  if (!mData) {
    mLastError = kStreamMemFull;
    return;
  }
  mDataSize = static_cast<uint32_t>(CFDataGetLength(mData.get()));
  mReadPosition = 0;
  mValid = true;
}

CFDataStream::~CFDataStream() = default;

// Appending leaves the read position alone. A missing buffer fails even for a count of 0, while a
// count of 0 succeeds even with null bytes.
bool CFDataStream::out(void* bytes, unsigned long count) {
  mLastError = 0;
  if (!mData) return false;
  if (count == 0) return true;
  if (bytes == nullptr) return false;
  CFDataAppendBytes(mData.get(), static_cast<UInt8 const*>(bytes), static_cast<CFIndex>(count));
  mDataSize += static_cast<uint32_t>(count);
  return true;
}

// Both outputs are optional and are zeroed before any check, so a refused read reports 0 bytes.
bool CFDataStream::in(void* buffer, unsigned long count, unsigned long* read, short* error) {
  mLastError = 0;
  if (error != nullptr) *error = 0;
  if (read != nullptr) *read = 0;
  if (buffer == nullptr) return false;
  // Reading past the end is refused: the blob is outside input.
  if (!mData || count > mDataSize - mReadPosition) {
    // With 10 bytes held and 8 read, a request for 3 fails because 3 > 10 - 8; nothing is copied
    // and the position stays at 8. Subtracting, rather than adding count to the position, keeps a
    // huge count from wrapping past the test.
    mLastError = kStreamEOF;
    if (error != nullptr) *error = kStreamEOF;
    return false;
  }
  std::memcpy(buffer, CFDataGetBytePtr(mData.get()) + mReadPosition, count);
  mReadPosition += static_cast<uint32_t>(count);
  if (read != nullptr) *read = count;
  return true;
}
