// PPDFileStream: a PPDStream filled from a PPD file, whole or in 10,000-byte chunks.
#pragma once

#include <cstddef>
#include <memory>

#include "PPDStream.h"

class PPDFile;

class PPDFileStream : public PPDStream {
 public:
  enum { kChunkSize = 10000 };

  // Reads `file` (not owned) in chunks or whole; bad for a null or unreadable file.
  PPDFileStream(PPDFile* file, bool chunked);
  ~PPDFileStream() override;

  PPDFileStream(PPDFileStream const&) = delete;
  PPDFileStream& operator=(PPDFileStream const&) = delete;

  // Makes the next chunk of the file the stream's bytes.
  void Setup();
  // The next line (up to 510 characters when joined across chunks) into `buffer` (511 bytes).
  bool GetLine(char* buffer) override;
  // Reads one more line and appends it to `text`; that read's result.
  bool FixLine(char* text);

 private:
  // After the first chunk, a chunked stream reads this many chunks from the file at a time.
  enum { kChunksPerRead = 4 };

  bool Read();

  std::unique_ptr<char[]> mBuffer;  // left unfilled: only what a read put there is looked at
  std::size_t mBufferSize;
  std::size_t mChunkSize = 0;  // bytes handed out by one Setup
  std::size_t mFilled = 0;     // bytes the last read put in the buffer
  std::size_t mOffset = 0;     // where the next chunk starts in the buffer
  bool mChunked;
  PPDFile* mFile;
};
