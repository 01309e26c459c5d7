// PPDFileStream: fills a PPDStream from a PPD file and joins lines cut by a chunk boundary.
#include "PPDFileStream.h"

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
  Setup();
}

PPDFileStream::~PPDFileStream() = default;

void PPDFileStream::Setup() {
  if (!mBuffer || mFile == nullptr) return;
  unsigned long count = mBufferSize;
  if (!mFile->dataForkOpen() && mFile->openDataFork(fsRdPerm) != noErr) {
    SetStatus(kBad);
    return;
  }
  OSErr status = mFile->dataForkRead(mBuffer.get(), &count);
  if (status != noErr && status != eofErr) {
    SetStatus(kBad);
    return;
  }
  PPDStream::Setup(mBuffer.get(), static_cast<long>(count));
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
