// ParseConstraintLine: the grammar of constraint and requires lines.
#include "ConstraintLine.h"

#include <algorithm>
#include <iterator>

#include "CStringSoup.h"
#include "ConstraintForest.h"
#include "PPDStream.h"
#include "PPDX.h"
#include "PPDXErrors.h"

namespace {

constexpr short kMissingSecondKeyword = 36;
char const kBlankAndTab[] = " \t";

// The next token after blanks and tabs, stripped; false when the line has none.
bool NextWord(PPDX& document, PPDStream& line, char (&token)[kPPDTokenBufferSize]) {
  line.SkipWhiteSpace();
  return document.NextToken(line, token, kBlankAndTab, true) && token[0] != '\0';
}

}  // namespace

PPDXErrorObj* ParseConstraintLine(PPDX& document, PPDStream& line, CStringSoup& soup, ConstraintForest& forest) {
  char firstKeyword[kPPDTokenBufferSize] = {};
  char firstOption[kPPDTokenBufferSize] = {};
  char secondKeyword[kPPDTokenBufferSize] = {};
  char secondOption[kPPDTokenBufferSize] = {};

  if (!NextWord(document, line, firstKeyword)) return new PPDXErrorObj(kMissingSecondKeyword, false);
  char next[kPPDTokenBufferSize] = {};
  if (!NextWord(document, line, next)) return new PPDXErrorObj(kMissingSecondKeyword, false);
  if (next[0] == '*') {
    std::copy(std::begin(next), std::end(next), secondKeyword);
  } else {
    std::copy(std::begin(next), std::end(next), firstOption);
    if (!NextWord(document, line, secondKeyword)) {
      return new PPDXErrorObj(kMissingSecondKeyword, false);
    }
  }
  NextWord(document, line, secondOption);

  long const option2 = soup.Insert(secondOption);
  long const key2 = soup.Insert(secondKeyword);
  long const option1 = soup.Insert(firstOption);
  long const key1 = soup.Insert(firstKeyword);
  if (option2 >= 0 && key2 >= 0 && option1 >= 0 && key1 >= 0) {
    forest.insert(key1, option1, key2, option2);
  }
  return nullptr;
}
