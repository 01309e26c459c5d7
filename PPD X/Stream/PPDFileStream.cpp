// PPDFileStream: fills a PPDStream from a PPD file and joins lines cut by a chunk boundary.
#include "PPDFileStream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "PPDFile.h"

PPDFileStream::PPDFileStream(PPDFile* file, bool chunked) : mBufferSize(0), mChunked(chunked), mFile(file) {
  if (file == nullptr) {
    SetStatus(kBad);
    return;
  }
  unsigned long size = kChunkSize;
  if (!chunked) {
    size = file->dataForkSize();
    if (size == 0) {
      SetStatus(kBad);
      return;
    }
  }
  // When memory is short, read in ever smaller chunks rather than not at all.
  while (!mBuffer && size > 0) {
    mBuffer.reset(new (std::nothrow) char[size]);
    if (mBuffer) {
      mBufferSize = size;
    } else {
      mChunked = true;
      size >>= 1;
    }
  }
  mChunkSize = mBufferSize;
  Setup();
}

PPDFileStream::~PPDFileStream() = default;

void PPDFileStream::Setup() {
  if (!mBuffer || mFile == nullptr) return;
  if (mOffset >= mFilled && !Read()) return;
  std::size_t const length = std::min(mChunkSize, mFilled - mOffset);
  PPDStream::Setup(mBuffer.get() + mOffset, static_cast<long>(length));
  mOffset += length;
}

// Reads the next bytes of the file into the buffer. The first read is one chunk, so a reader of
// the first lines reads no more than it needs; later ones take several chunks at once, sparing
// the system most of the reads of a whole file. The chunks handed out stay the same.
bool PPDFileStream::Read() {
  if (!mFile->dataForkOpen() && mFile->openDataFork(fsRdPerm) != noErr) {
    SetStatus(kBad);
    return false;
  }
  // Only a file that filled its first chunk may hold more. Without the memory for a larger
  // buffer, the stream goes on reading one chunk at a time.
  if (mChunked && mChunkSize == kChunkSize && mBufferSize == kChunkSize && mFilled == kChunkSize) {
    if (char* larger = new (std::nothrow) char[kChunkSize * kChunksPerRead]) {
      mBuffer.reset(larger);
      mBufferSize = kChunkSize * kChunksPerRead;
    }
  }
  unsigned long count = mBufferSize;
  OSErr status = mFile->dataForkRead(mBuffer.get(), &count);
  if (status != noErr && status != eofErr) {
    SetStatus(kBad);
    return false;
  }
  mFilled = count;
  mOffset = 0;
  return true;
}

bool PPDFileStream::GetLine(char* buffer) {
  if (!mChunked) return PPDStream::GetLine(buffer);
  if (PPDStream::GetLine(buffer)) return true;
  if (!EndOfFile()) return false;
  Setup();
  return FixLine(buffer);
}

bool PPDFileStream::FixLine(char* text) {
  char rest[kPPDLineBufferSize];
  bool complete = PPDStream::GetLine(rest);
  if (complete) std::strcat(text, rest);
  return complete;
}
