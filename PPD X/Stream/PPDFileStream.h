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

  // Fills the buffer with the next bytes of the file.
  void Setup();
  // The next line (up to 510 characters when joined across chunks) into `buffer` (511 bytes).
  bool GetLine(char* buffer) override;
  // Reads one more line and appends it to `text`; that read's result.
  bool FixLine(char* text);

 private:
  std::unique_ptr<char[]> mBuffer;  // left unfilled: only what a read put there is looked at
  std::size_t mBufferSize;
  bool mChunked;
  PPDFile* mFile;
};
