// PPDLineReader: whole lines across chunk boundaries and 0xFF bytes, and one line handed back.
#include "PPDLineReader.h"

#include "PPDFileStream.h"

#include <cstddef>

PPDLineReader::PPDLineReader(PPDFileStream& file)
    : mStream(file), mFile(&file), mLineFeedPending(false), mHasPushedBack(false) {}

PPDLineReader::PPDLineReader(PPDStream& stream)
    : mStream(stream), mFile(nullptr), mLineFeedPending(false), mHasPushedBack(false) {}

// The next byte, reading the file's next chunk when this one is used up.
bool PPDLineReader::NextByte(char& c) {
  if (mStream.GetChar(c)) return true;
  return Refill() && mStream.GetChar(c);
}

// Reads the file's next chunk into the stream; false without a file or when nothing more comes.
bool PPDLineReader::Refill() {
  if (mFile == nullptr || mFile->Bad()) return false;
  mFile->Setup();
  return !mFile->Bad();
}

// Runs of ordinary bytes are appended in one piece; only line ends are looked at one by one.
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
  if (mLineFeedPending) {
    mLineFeedPending = false;
    if (!NextByte(c)) return false;
    if (c != '\n') {
      read = true;
      if (c == '\r') return EndAfterCR();
      line.push_back(c);
    }
  }
  for (;;) {
    std::size_t const before = line.size();
    bool const atLineEnd = mStream.AppendUntilLineEnd(line);
    if (line.size() != before) read = true;
    if (!atLineEnd) {
      if (!Refill()) return read;
      continue;
    }
    mStream.GetChar(c);
    return c == '\n' || EndAfterCR();
  }
}

// Most lines lie whole inside the chunk: they are viewed there, not copied.
bool PPDLineReader::Next(std::string_view& line) {
  bool holdsNUL = false;
  return Next(line, holdsNUL);
}

bool PPDLineReader::Next(std::string_view& line, bool& holdsNUL) {
  if (!mHasPushedBack && !mLineFeedPending && mStream.ViewUntilLineEnd(line, holdsNUL)) {
    char c;
    mStream.GetChar(c);
    if (c == '\r') EndAfterCR();
    return true;
  }
  if (!Next(mGathered)) return false;
  line = mGathered;
  holdsNUL = HasUnreadableByte(line);
  return true;
}

// After a CR its LF is taken too; a CR at the very end of a chunk leaves the LF to the next call.
bool PPDLineReader::EndAfterCR() {
  if (mStream.PeekChar() == '\n') {
    char c;
    mStream.GetChar(c);
  } else {
    mLineFeedPending = true;
  }
  return true;
}

void PPDLineReader::PushBack(std::string const& line) {
  mPushedBack = line;
  mHasPushedBack = true;
}
