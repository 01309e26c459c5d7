// PPDLineReader: whole lines across chunk boundaries and 0xFF bytes, and one line handed back.
#include "PPDLineReader.h"

#include "PPDFileStream.h"

PPDLineReader::PPDLineReader(PPDFileStream& file)
    : mStream(file), mFile(&file), mLineFeedPending(false), mHasPushedBack(false) {}

PPDLineReader::PPDLineReader(PPDStream& stream)
    : mStream(stream), mFile(nullptr), mLineFeedPending(false), mHasPushedBack(false) {}

// The next byte, reading the file's next chunk when this one is used up.
bool PPDLineReader::NextByte(char& c) {
  if (mStream.GetChar(c)) return true;
  if (mFile == nullptr || mFile->Bad()) return false;
  mFile->Setup();
  return !mFile->Bad() && mFile->GetChar(c);
}

// A CR that ends a chunk and the LF that opens the next end one line, not two.
bool PPDLineReader::Next(std::string& line) {
  if (mHasPushedBack) {
    mHasPushedBack = false;
    line.swap(mPushedBack);
    return true;
  }
  line.clear();
  bool read = false;
  char c;
  while (NextByte(c)) {
    bool const skip = mLineFeedPending && c == '\n';
    mLineFeedPending = false;
    if (skip) continue;
    read = true;
    if (c == '\n') return true;
    if (c == '\r') {
      if (mStream.PeekChar() == '\n')
        mStream.GetChar(c);
      else
        mLineFeedPending = true;
      return true;
    }
    line.push_back(c);
  }
  return read;
}

void PPDLineReader::PushBack(std::string const& line) {
  mPushedBack = line;
  mHasPushedBack = true;
}
