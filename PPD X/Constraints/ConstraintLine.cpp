// ParseConstraintLine: the grammar of constraint and requires lines.
#include "ConstraintLine.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "ByteSet.h"
#include "CStringSoup.h"
#include "ConstraintForest.h"
#include "PPDStream.h"
#include "PPDX.h"
#include "PPDXErrors.h"

namespace {

constexpr short kMissingSecondKeyword = 36;
char const kBlankAndTab[] = " \t";

// Bytes that end a word read in place: the delimiters, the line ends and NUL.
ByteSet const kWordEnds = [] {
  ByteSet ends(" \t\n\r");
  ends.Add('\0');
  return ends;
}();

// The words of one line after blanks and tabs, stripped. A plain word is viewed where it lies in
// the line, and the stream is moved past such words only when it is needed again; a word that ends
// at a CR, holds a NUL or is too long for the token buffer goes through the tokenizer, which knows
// the rules for those.
class LineWords {
 public:
  LineWords(PPDX& document, PPDStream& line) : mDocument(document), mLine(line) { mBytes = line.Unread(mLeft); }
  ~LineWords() { Sync(); }

  LineWords(LineWords const&) = delete;
  LineWords& operator=(LineWords const&) = delete;

  // The next word, in place or in buffer; false when the line has none. Inlined: a call per word
  // cost more than reading a short word.
  [[gnu::always_inline]] bool Next(char (&buffer)[kPPDTokenBufferSize], std::string_view& word) {
    std::size_t at = mRead;
    while (at < mLeft && (mBytes[at] == ' ' || mBytes[at] == '\t')) ++at;
    std::size_t const length = static_cast<std::size_t>(kWordEnds.FindLow(mBytes + at, mBytes + mLeft) - (mBytes + at));
    std::size_t const end = at + length;
    if (length > 0 && length < kPPDTokenBufferSize && (end == mLeft || (mBytes[end] != '\r' && mBytes[end] != '\0'))) {
      word = std::string_view(mBytes + at, length);
      mAtEnd = end == mLeft;
      mRead = mAtEnd ? end : end + 1;  // the delimiter is taken with the word
      return true;
    }
    mRead = at;
    Sync();
    bool const found = mDocument.NextToken(mLine, buffer, kBlankAndTab, true) && buffer[0] != '\0';
    mBytes = mLine.Unread(mLeft);
    word = found ? std::string_view(buffer) : std::string_view();
    return found;
  }

 private:
  // Moves the stream past what was read in place, leaving its status as reading it would.
  void Sync() {
    mLine.Consume(mRead);
    if (mAtEnd) {
      char none;
      mLine.GetChar(none);
    }
    mBytes += mRead;
    mLeft -= mRead;
    mRead = 0;
    mAtEnd = false;
  }

  PPDX& mDocument;
  PPDStream& mLine;
  char const* mBytes;     // the unread bytes when last synced
  std::size_t mLeft = 0;  // their number
  std::size_t mRead = 0;  // how many of them were read in place since
  bool mAtEnd = false;    // the last word read in place ended the line
};

}  // namespace

PPDXErrorObj* ParseConstraintLine(PPDX& document, PPDStream& line, CStringSoup& soup, ConstraintForest& forest) {
  char buffers[4][kPPDTokenBufferSize];
  std::string_view firstKeyword, firstOption, secondKeyword, secondOption;
  LineWords words(document, line);

  if (!words.Next(buffers[0], firstKeyword)) return new PPDXErrorObj(kMissingSecondKeyword, false);
  std::string_view next;
  if (!words.Next(buffers[1], next)) return new PPDXErrorObj(kMissingSecondKeyword, false);
  if (next[0] == '*') {
    secondKeyword = next;
  } else {
    firstOption = next;
    if (!words.Next(buffers[2], secondKeyword)) {
      return new PPDXErrorObj(kMissingSecondKeyword, false);
    }
  }
  words.Next(buffers[3], secondOption);

  long const option2 = soup.Insert(secondOption);
  long const key2 = soup.Insert(secondKeyword);
  long const option1 = soup.Insert(firstOption);
  long const key1 = soup.Insert(firstKeyword);
  if (option2 >= 0 && key2 >= 0 && option1 >= 0 && key1 >= 0) {
    forest.insert(key1, option1, key2, option2);
  }
  return nullptr;
}
