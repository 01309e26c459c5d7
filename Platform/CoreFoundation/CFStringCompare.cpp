// CFString comparison, searching and number parsing.
#include <CoreFoundation/CFString.h>

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <string>

#include "CFStringCase.h"
#include "CFStringObject.h"

namespace {

// Orders, searches and parses strings by walking the UTF-16 views that cf::TextOf gives. Both
// compare functions end in CompareTexts, which goes unit by unit and hands digit runs to
// CompareDigitRuns when numeric order is asked for. CFStringFind and CFStringFindWithOptions share
// one loop that tries MatchesAt at successive positions. The two number readers first let
// NumberPrefix cut out a plain ASCII prefix, so the parsers behind them never see the rest of the
// text. Case folding works on single code units through cf::LowerCase.
bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }

// Compares two runs of decimal digits by value.
int CompareDigitRuns(std::u16string_view a, size_t& i, std::u16string_view b, size_t& j) {
  while (i < a.size() && a[i] == '0' && i + 1 < a.size() && IsDigit(a[i + 1])) ++i;
  while (j < b.size() && b[j] == '0' && j + 1 < b.size() && IsDigit(b[j + 1])) ++j;
  // Leading zeros are already skipped, but the last digit of a run is kept, so "000" still
  // compares as "0".
  size_t startA = i, startB = j;
  while (i < a.size() && IsDigit(a[i])) ++i;
  while (j < b.size() && IsDigit(b[j])) ++j;
  std::u16string_view runA = a.substr(startA, i - startA);
  std::u16string_view runB = b.substr(startB, j - startB);
  // Without leading zeros the longer run is the larger number, so 10 beats 9 by length alone and
  // no run can overflow an integer type.
  if (runA.size() != runB.size()) return runA.size() < runB.size() ? -1 : 1;
  int order = runA.compare(runB);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

CFComparisonResult CompareTexts(std::u16string_view a, std::u16string_view b, CFStringCompareFlags options) {
  bool fold = options & kCFCompareCaseInsensitive;
  bool numeric = options & kCFCompareNumerically;
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    // Both sides must be at a digit; a digit against a letter falls through to the plain unit
    // comparison.
    if (numeric && IsDigit(a[i]) && IsDigit(b[j])) {
      int order = CompareDigitRuns(a, i, b, j);
      if (order != 0) return order < 0 ? kCFCompareLessThan : kCFCompareGreaterThan;
      // CompareDigitRuns has moved i and j past both runs, which may differ in length: "a007" and
      // "a7" go on from 4 and 2 and end up equal.
      continue;
    }
    char16_t x = fold ? cf::LowerCase(a[i]) : a[i];
    char16_t y = fold ? cf::LowerCase(b[j]) : b[j];
    if (x != y) return x < y ? kCFCompareLessThan : kCFCompareGreaterThan;
    ++i, ++j;
  }
  // One text is used up here, so the one with units left sorts after its own prefix.
  if (i < a.size()) return kCFCompareGreaterThan;
  if (j < b.size()) return kCFCompareLessThan;
  return kCFCompareEqualTo;
}

// Needs at + pattern.size() to lie within text, as nothing is checked here; the search loop
// ensures it through its last position.
bool MatchesAt(std::u16string_view text, size_t at, std::u16string_view pattern, bool fold) {
  for (size_t k = 0; k < pattern.size(); ++k) {
    char16_t x = text[at + k], y = pattern[k];
    if (x != y && (!fold || cf::LowerCase(x) != cf::LowerCase(y))) return false;
  }
  return true;
}

// Skips leading blanks and copies the ASCII number-like prefix that follows.
std::string NumberPrefix(CFStringRef str, bool allowFraction) {
  std::u16string_view text = cf::TextOf(str);
  size_t i = 0;
  while (i < text.size() && cf::IsWhitespace(text[i])) ++i;
  std::string prefix;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) prefix.push_back(static_cast<char>(text[i++]));
  for (; i < text.size(); ++i) {
    char16_t c = text[i];
    // A sign inside the number counts only straight after an exponent letter: "1e-5" is taken
    // whole, while "1-5" stops at "1".
    bool accepted =
        IsDigit(c) || (allowFraction &&
                       (c == '.' || c == 'e' || c == 'E' ||
                        ((c == '+' || c == '-') && !prefix.empty() && (prefix.back() == 'e' || prefix.back() == 'E'))));
    if (!accepted) break;
    prefix.push_back(static_cast<char>(c));
  }
  return prefix;
}

}  // namespace

CFComparisonResult CFStringCompare(CFStringRef theString1, CFStringRef theString2,
                                   CFStringCompareFlags compareOptions) {
  return CompareTexts(cf::TextOf(theString1), cf::TextOf(theString2), compareOptions);
}

CFComparisonResult CFStringCompareWithOptions(CFStringRef theString1, CFStringRef theString2, CFRange rangeToCompare,
                                              CFStringCompareFlags compareOptions) {
  std::u16string_view text = cf::TextOf(theString1);
  // Only theString1 is cut to the range; theString2 is compared whole. A bad range gives
  // kCFCompareLessThan, since there is no error result.
  if (!cf::RangeIsValid(rangeToCompare, text.size())) return kCFCompareLessThan;
  return CompareTexts(text.substr(rangeToCompare.location, rangeToCompare.length), cf::TextOf(theString2),
                      compareOptions);
}

Boolean CFStringFindWithOptions(CFStringRef theString, CFStringRef stringToFind, CFRange rangeToSearch,
                                CFStringCompareFlags searchOptions, CFRange* result) {
  std::u16string_view text = cf::TextOf(theString);
  std::u16string_view pattern = cf::TextOf(stringToFind);
  // The size test also keeps the subtraction for last from wrapping below first.
  if (pattern.empty() || !cf::RangeIsValid(rangeToSearch, text.size()) ||
      pattern.size() > static_cast<size_t>(rangeToSearch.length)) {
    return false;
  }
  bool fold = searchOptions & kCFCompareCaseInsensitive;
  bool backwards = searchOptions & kCFCompareBackwards;
  bool anchored = searchOptions & kCFCompareAnchored;
  size_t first = rangeToSearch.location;
  // The last start where the pattern still ends inside the range: location 2, length 5 and a
  // pattern of 3 give starts 2 to 4.
  size_t last = rangeToSearch.location + rangeToSearch.length - pattern.size();
  for (size_t step = 0; step <= last - first; ++step) {
    size_t at = backwards ? last - step : first + step;
    if (MatchesAt(text, at, pattern, fold)) {
      if (result) *result = CFRangeMake(static_cast<CFIndex>(at), static_cast<CFIndex>(pattern.size()));
      return true;
    }
    // An anchored search tries one position: the range's start, or its end when searching
    // backwards.
    if (anchored) break;
  }
  return false;
}

CFRange CFStringFind(CFStringRef theString, CFStringRef stringToFind, CFStringCompareFlags compareOptions) {
  // The search writes its result only on a match, so this initial value is what a failed search
  // returns.
  CFRange found = CFRangeMake(kCFNotFound, 0);
  CFStringFindWithOptions(theString, stringToFind, CFRangeMake(0, CFStringGetLength(theString)), compareOptions,
                          &found);
  return found;
}

Boolean CFStringHasPrefix(CFStringRef theString, CFStringRef prefix) {
  std::u16string_view text = cf::TextOf(theString);
  std::u16string_view start = cf::TextOf(prefix);
  return !start.empty() && text.substr(0, start.size()) == start;
}

Boolean CFStringHasSuffix(CFStringRef theString, CFStringRef suffix) {
  std::u16string_view text = cf::TextOf(theString);
  std::u16string_view end = cf::TextOf(suffix);
  // The size test must come first, or the subtraction would wrap and substr would throw.
  return !end.empty() && text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

SInt32 CFStringGetIntValue(CFStringRef str) {
  std::string prefix = NumberPrefix(str, false);
  const char* begin = prefix.c_str();
  // std::from_chars accepts a leading minus but not a plus.
  if (*begin == '+') ++begin;
  long long value = 0;
  auto [end, error] = std::from_chars(begin, prefix.c_str() + prefix.size(), value);
  // On overflow from_chars leaves value untouched, so the sign has to come from the text.
  if (error == std::errc::result_out_of_range) return prefix[0] == '-' ? INT32_MIN : INT32_MAX;
  if (error != std::errc() || end == begin) return 0;
  // Values that fit long long but not 32 bits are clamped: "3000000000" gives 2147483647.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<SInt32>(value);
}

double CFStringGetDoubleValue(CFStringRef str) {
  // Read in the C locale whatever the process's is; the longest prefix that reads as a
  // number counts ("1.5e" reads as 1.5), and numbers too large become infinite.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  // The prefix keeps strtod_l from reading forms such as hex or "inf": "0x1A" is cut to "0".
  std::string prefix = NumberPrefix(str, true);
  return cLocale ? strtod_l(prefix.c_str(), nullptr, cLocale) : 0.0;
}
