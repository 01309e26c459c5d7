// CFMutableString editing: append, insert, delete, replace, trim and case changes.
#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "CFStringCase.h"
#include "CFStringEncodingConversion.h"
#include "CFStringObject.h"

namespace {

// Returns the text of a mutable string, null for anything else.
std::u16string* EditableText(CFMutableStringRef string) {
  // Each editing function below starts here and leaves the string alone when this gives null.
  __CFString* object = cf::StringOf(string);
  return object ? object->Editable() : nullptr;
}

}  // namespace

void CFStringAppend(CFMutableStringRef theString, CFStringRef appendedString) {
  std::u16string* text = EditableText(theString);
  // The appended text is copied into a temporary first, so a string can be appended to itself
  // without reading a buffer that is being regrown.
  if (text) text->append(std::u16string(cf::TextOf(appendedString)));
}

void CFStringAppendCharacters(CFMutableStringRef theString, const UniChar* chars, CFIndex numChars) {
  std::u16string* text = EditableText(theString);
  // The count is in UTF-16 units, not characters, so a surrogate pair counts as two. A null
  // pointer or a count of zero or less changes nothing.
  if (text && chars && numChars > 0) text->append(reinterpret_cast<const char16_t*>(chars), numChars);
}

void CFStringAppendCString(CFMutableStringRef theString, const char* cStr, CFStringEncoding encoding) {
  std::u16string* text = EditableText(theString);
  std::u16string decoded;
  // Decoding goes into a separate buffer, so bytes that fail to decode leave the string as it was.
  if (text && cStr &&
      cf::DecodeBytes(reinterpret_cast<const uint8_t*>(cStr), std::strlen(cStr), encoding, false, decoded)) {
    text->append(decoded);
  }
}

void CFStringAppendPascalString(CFMutableStringRef theString, ConstStr255Param pStr, CFStringEncoding encoding) {
  std::u16string* text = EditableText(theString);
  std::u16string decoded;
  // The first byte of a Pascal string is its length, 0 to 255, and the text starts at the second;
  // no terminator is looked for.
  if (text && pStr && cf::DecodeBytes(pStr + 1, pStr[0], encoding, false, decoded)) {
    text->append(decoded);
  }
}

void CFStringInsert(CFMutableStringRef str, CFIndex idx, CFStringRef insertedStr) {
  std::u16string* text = EditableText(str);
  // An index equal to the length is valid and inserts at the end: for "abc", 3 is accepted and 4
  // is ignored.
  if (text && idx >= 0 && static_cast<size_t>(idx) <= text->size()) {
    text->insert(idx, std::u16string(cf::TextOf(insertedStr)));
  }
}

void CFStringDelete(CFMutableStringRef theString, CFRange range) {
  std::u16string* text = EditableText(theString);
  if (text && cf::RangeIsValid(range, text->size())) text->erase(range.location, range.length);
}

void CFStringReplace(CFMutableStringRef theString, CFRange range, CFStringRef replacement) {
  std::u16string* text = EditableText(theString);
  if (text && cf::RangeIsValid(range, text->size())) {
    // The replacement may be longer or shorter than the range. It is copied first, so it may be
    // the string being edited.
    text->replace(range.location, range.length, std::u16string(cf::TextOf(replacement)));
  }
}

void CFStringReplaceAll(CFMutableStringRef theString, CFStringRef replacement) {
  std::u16string* text = EditableText(theString);
  if (text) *text = cf::TextOf(replacement);
}

CFIndex CFStringFindAndReplace(CFMutableStringRef theString, CFStringRef stringToFind, CFStringRef replacementString,
                               CFRange rangeToSearch, CFStringCompareFlags compareOptions) {
  std::u16string* text = EditableText(theString);
  // An empty pattern is refused because the search below moves on by the pattern's length and
  // would never advance.
  if (!text || !cf::RangeIsValid(rangeToSearch, text->size()) || cf::TextOf(stringToFind).empty()) return 0;
  // Find every match on a snapshot first, then replace from the end so earlier ranges hold.
  CFStringRef snapshot = cf::NewString(*text);
  CFIndex patternLength = CFStringGetLength(stringToFind);
  std::vector<CFIndex> matches;
  CFRange remaining = rangeToSearch;
  CFRange found;
  bool backwards = compareOptions & kCFCompareBackwards;
  // Anchored and backwards together means a match at the end of the range, as in a find.
  while (CFStringFindWithOptions(snapshot, stringToFind, remaining, compareOptions, &found)) {
    matches.push_back(found.location);
    // An anchored search can match at one place only, so a second pass is not wanted.
    if (compareOptions & kCFCompareAnchored) break;
    if (backwards) {
      // Going backwards, the range is cut to end where this match starts, so matches cannot
      // overlap.
      remaining.length = found.location - remaining.location;
    } else {
      // Going forwards, the search resumes after the match. Looking for "aa" in "aaa" matches at
      // 0, then continues with location 2 and length 1, which gives one match in total.
      CFIndex next = found.location + patternLength;
      remaining = CFRangeMake(next, rangeToSearch.location + rangeToSearch.length - next);
    }
  }
  CFRelease(snapshot);
  // Highest location first, whichever way the search ran. Replacing "a" by "xyz" in "aba" edits
  // location 2, then 0, and the first edit does not shift the second.
  std::sort(matches.begin(), matches.end(), std::greater<CFIndex>());
  // Copied before any edit, in case the replacement is the string being changed.
  std::u16string const replacement(cf::TextOf(replacementString));
  for (CFIndex match : matches) text->replace(match, patternLength, replacement);
  return static_cast<CFIndex>(matches.size());
}

// Removes whole repeats of trimString from both ends, not a set of characters: "xyxyAxy" trimmed
// by "xy" moves start to 4 and end to 5, leaving "A".
void CFStringTrim(CFMutableStringRef theString, CFStringRef trimString) {
  std::u16string* text = EditableText(theString);
  std::u16string const trim(cf::TextOf(trimString));
  if (!text || trim.empty()) return;
  size_t start = 0;
  while (start + trim.size() <= text->size() && text->compare(start, trim.size(), trim) == 0) {
    start += trim.size();
  }
  size_t end = text->size();
  // Measuring from start keeps this loop out of units already trimmed. "aaa" trimmed by "aa" has
  // start 2 and end 3, so the test 3 >= 4 fails and "a" remains.
  while (end >= start + trim.size() && text->compare(end - trim.size(), trim.size(), trim) == 0) {
    end -= trim.size();
  }
  *text = text->substr(start, end - start);
}

void CFStringTrimWhitespace(CFMutableStringRef theString) {
  std::u16string* text = EditableText(theString);
  if (!text) return;
  size_t start = 0;
  while (start < text->size() && cf::IsWhitespace((*text)[start])) ++start;
  // In text that is all whitespace start has reached the end, so the second loop does not run and
  // the result is empty.
  size_t end = text->size();
  while (end > start && cf::IsWhitespace((*text)[end - 1])) --end;
  *text = text->substr(start, end - start);
}

void CFStringUppercase(CFMutableStringRef theString, CFLocaleRef) {
  std::u16string* text = EditableText(theString);
  if (text) {
    // Each UTF-16 unit is mapped to one unit in place, so the length never changes. The locale
    // argument is not used.
    for (char16_t& unit : *text) unit = cf::UpperCase(unit);
  }
}

void CFStringLowercase(CFMutableStringRef theString, CFLocaleRef) {
  std::u16string* text = EditableText(theString);
  if (text) {
    for (char16_t& unit : *text) unit = cf::LowerCase(unit);
  }
}

void CFStringPad(CFMutableStringRef theString, CFStringRef padString, CFIndex length, CFIndex indexIntoPad) {
  std::u16string* text = EditableText(theString);
  if (!text || length < 0) return;
  // A length at or below the current one truncates, and the pad string is not consulted.
  if (static_cast<size_t>(length) <= text->size()) {
    text->resize(length);
    return;
  }
  std::u16string const pad(cf::TextOf(padString));
  // An empty pad would make the modulo below divide by zero.
  if (pad.empty() || indexIntoPad < 0) return;
  // The starting index wraps around the pad. Padding "xy" to 5 with "abc" from index 4 starts at 4
  // % 3 = 1 and gives "xybca".
  size_t index = static_cast<size_t>(indexIntoPad) % pad.size();
  while (text->size() < static_cast<size_t>(length)) {
    text->push_back(pad[index]);
    index = (index + 1) % pad.size();
  }
}
