// ParseConstraintLine: the grammar of constraint and requires lines.
#include "ConstraintLine.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "CStringSoup.h"
#include "ConstraintForest.h"
#include "PPDStream.h"
#include "PPDX.h"
#include "PPDXErrors.h"

namespace {

constexpr short kMissingSecondKeyword = 36;
char const kBlankAndTab[] = " \t";

// Bytes that end a word read in place: the delimiters, the line ends and NUL.
struct WordEnds {
  bool ends[256] = {};
  constexpr WordEnds() {
    ends[static_cast<unsigned char>(' ')] = true;
    ends[static_cast<unsigned char>('\t')] = true;
    ends[static_cast<unsigned char>('\n')] = true;
    ends[static_cast<unsigned char>('\r')] = true;
    ends[0] = true;
  }
};
constexpr WordEnds kWordEnds;

// The number of bytes before the first word end. Every word end is a blank or a byte below it, so
// eight bytes are passed over at a time while none of them is that low; the table decides the rest.
std::size_t PlainRunLength(char const* bytes, std::size_t left) {
  uint64_t const ones = 0x0101010101010101ull;
  std::size_t length = 0;
  while (left - length >= 8) {
    uint64_t word;
    std::memcpy(&word, bytes + length, sizeof word);
    if (((word - ones * 0x21) & ~word & (ones << 7)) != 0) break;  // some byte is 0x20 or below
    length += 8;
  }
  while (length < left && !kWordEnds.ends[static_cast<unsigned char>(bytes[length])]) ++length;
  return length;
}

// The next token after blanks and tabs, stripped; false when the line has none. A plain word
// is viewed where it lies in the line; one that ends at a CR, holds a NUL or is too long for the
// token buffer goes through the tokenizer, which knows the rules for those.
bool NextWord(PPDX& document, PPDStream& line, char (&buffer)[kPPDTokenBufferSize], std::string_view& word) {
  line.SkipWhiteSpace();
  std::size_t left = 0;
  char const* const bytes = line.Unread(left);
  std::size_t const length = PlainRunLength(bytes, left);
  bool const plain = length > 0 && length < kPPDTokenBufferSize &&
                     (length == left || (bytes[length] != '\r' && bytes[length] != '\0'));
  if (plain) {
    line.Consume(length);
    char delimiter;
    line.GetChar(delimiter);
    word = std::string_view(bytes, length);
    return true;
  }
  if (!document.NextToken(line, buffer, kBlankAndTab, true) || buffer[0] == '\0') {
    word = std::string_view();
    return false;
  }
  word = std::string_view(buffer);
  return true;
}

}  // namespace

PPDXErrorObj* ParseConstraintLine(PPDX& document, PPDStream& line, CStringSoup& soup, ConstraintForest& forest) {
  char buffers[4][kPPDTokenBufferSize];
  std::string_view firstKeyword, firstOption, secondKeyword, secondOption;

  if (!NextWord(document, line, buffers[0], firstKeyword)) return new PPDXErrorObj(kMissingSecondKeyword, false);
  std::string_view next;
  if (!NextWord(document, line, buffers[1], next)) return new PPDXErrorObj(kMissingSecondKeyword, false);
  if (next[0] == '*') {
    secondKeyword = next;
  } else {
    firstOption = next;
    if (!NextWord(document, line, buffers[2], secondKeyword)) {
      return new PPDXErrorObj(kMissingSecondKeyword, false);
    }
  }
  NextWord(document, line, buffers[3], secondOption);

  long const option2 = soup.Insert(secondOption);
  long const key2 = soup.Insert(secondKeyword);
  long const option1 = soup.Insert(firstOption);
  long const key1 = soup.Insert(firstKeyword);
  if (option2 >= 0 && key2 >= 0 && option1 >= 0 && key1 >= 0) {
    forest.insert(key1, option1, key2, option2);
  }
  return nullptr;
}
