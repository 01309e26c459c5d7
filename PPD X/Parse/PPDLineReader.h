// PPDLineReader: whole lines of a PPD file for the parse, with one line handed back to it.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

class PPDFileStream;
class PPDStream;

class PPDLineReader {
 public:
  // Reads `stream` (not owned); a file stream is refilled chunk by chunk.
  explicit PPDLineReader(PPDFileStream& file);
  // Reads `stream` (not owned) as it is, without refilling.
  explicit PPDLineReader(PPDStream& stream);

  PPDLineReader(PPDLineReader const&) = delete;
  PPDLineReader& operator=(PPDLineReader const&) = delete;

  // The next line without its line end, however long; false at the end of the stream.
  bool Next(std::string& line);
  // The next line as a view, valid until the next line is read by any call: in place in the
  // chunk where it lies whole inside it, else gathered as the call above gathers it.
  bool Next(std::string_view& line);
  // The same, telling whether the line holds a NUL.
  bool Next(std::string_view& line, bool& holdsNUL);
  // Hands a line back: the next call of Next returns it.
  void PushBack(std::string const& line);

 private:
  bool NextByte(char& c);
  bool Refill();
  bool EndAfterCR();

  PPDStream& mStream;
  PPDFileStream* mFile;   // the same stream when it refills from a file
  bool mLineFeedPending;  // the last line ended with a lone CR, maybe cut from its LF
  bool mHasPushedBack;
  std::string mPushedBack;
  std::string mGathered;  // the line a view shows when it could not be viewed in place
};

// True when the line holds a NUL: the reader keeps such a line whole, the parse cannot read it.
inline bool HasUnreadableByte(std::string_view line) {
  return !line.empty() && std::memchr(line.data(), '\0', line.size()) != nullptr;
}
