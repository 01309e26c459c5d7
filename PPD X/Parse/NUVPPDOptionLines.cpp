// Range, job-note and special-option lines, and the line after a job note.
#include <cctype>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "CString.h"
#include "FlagTokens.h"
#include "KeywordTo_PPDControl.h"
#include "MallocBytes.h"
#include "NUVPPD.h"
#include "OwnedPointerList.h"
#include "PPDXErrors.h"
#include "PPDXGroups.h"
#include "PPDXJobNote.h"
#include "PPDXRangeControl.h"
#include "PPDXSpecialOption.h"

namespace {

// Builds range, job-note and special-option controls from the text of a PPD line. The range and
// job-note parsers split the line with NextToken, check the pieces and construct the control, and
// only after that succeeds do they release the PostScript bytes and empty the flag list, so until
// then both still belong to the calling side. SetupControl then places the control and mKeywordMap
// records it by keyword. Both job-note entry points meet in ParseJobNoteRest, which may also use
// up the file line after the note.
char const kNotesGroup[] = "TPNVNotes";
char const kMinLength[] = "MinLength";
std::size_t const kMinLengthPrefix = sizeof kMinLength - 1;
// Above the limits 8, 11 and 14 of AdmittedFlagPosition, so at extension levels 0, 1 and 2 a
// MinLength token in a definition is refused with kPPDXErrJobNoteFlagLevel.
int const kMinLengthPosition = 22;

// A decimal integer as atol reads it (blanks, sign, digits; the rest ignored), refusing
// values outside 32 bits instead of overflowing.
bool ReadNumber(char const* text, long& value) {
  while (*text == ' ' || *text == '\t') ++text;
  bool const negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  // Text without digits leaves this at 0 and succeeds, so "abc" and an empty token both read as 0.
  long long magnitude = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    magnitude = magnitude * 10 + (*text - '0');
    // Stopping here keeps the 64-bit magnitude from overflowing on long digit runs. The extra 1
    // lets 2147483648 through for the sake of "-2147483648"; without a minus sign the check after
    // the loop refuses it. On failure `value` is left unchanged.
    if (magnitude > static_cast<long long>(INT32_MAX) + 1) return false;
  }
  long long const signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT32_MAX || signedValue < INT32_MIN) return false;
  value = static_cast<long>(signedValue);
  return true;
}

// The highest flag position a job-note line may use at the current extension level.
int AdmittedFlagPosition() {
  switch (NUVPPD::GetExtensions()) {
    case 0:
      return 8;
    case 1:
      return 11;
    case 2:
      return 14;
    default:
      return kJobNoteFlagCount - 1;
  }
}

// The index in kJobNoteFlagTable is also the bit number in the note's flags, so reordering the
// table changes both the bits and the level at which each flag is admitted.
int FlagPosition(char const* token) {
  for (int i = 0; i < kJobNoteFlagCount; ++i)
    if (std::strcmp(token, kJobNoteFlagTable[i]) == 0) return i;
  return -1;
}

// The minimum length that the characters after "MinLength" give.
long MinLengthFrom(char const* suffix) {
  std::size_t const length = std::strlen(suffix);
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  if (length == 0) return 0;
  if (!digit(suffix[0])) return -1;
  if (length == 1) return suffix[0] - '0';
  if (!digit(suffix[1])) return -3;
  if (length == 2) return (suffix[0] - '0') * 10 + (suffix[1] - '0');
  return -2;
}

}  // namespace

PPDXErrorObj* NUVPPD::ParseRange(PPDStream& line, char const* keyword, PointerList& flags, PPDXGroup* group) {
  char rangeKeyword[kPPDTokenBufferSize] = "";
  if (!NextToken(line, rangeKeyword, "/:", true) || rangeKeyword[0] == '\0')
    return new PPDXErrorObj(kPPDXErrBadRangeLine, CString(""), false);
  // Errors from here on name the keyword found on the line, which may differ from the one the
  // caller expected.
  CString const errorKeyword(rangeKeyword);
  if (std::strcmp(rangeKeyword, keyword) != 0) return new PPDXErrorObj(kPPDXErrBadRangeLine, errorKeyword, false);
  ReportScope scope(*this, keyword);
  char translation[kPPDTokenBufferSize];
  if (!NextToken(line, translation, ":", false)) return nullptr;

  line.SkipWhiteSpace();
  // The parenthesis is taken by hand so that the first NextToken below starts at the minimum. For
  // "(25;400;1;100)" the loop stores 25, 400, 1 and 100, and the closing parenthesis ends the
  // fourth token, leaving the stream at the PostScript.
  char open = 0;
  if (!line.GetChar(open) || open != '(') return new PPDXErrorObj(kPPDXErrBadRangeLine, errorKeyword, false);
  long values[4];  // minimum, maximum, increment, default
  for (long& value : values) {
    char token[kPPDTokenBufferSize];
    if (!NextToken(line, token, ";()", true) || !ReadNumber(token, value))
      return new PPDXErrorObj(kPPDXErrBadRangeLine, errorKeyword, false);
  }

  std::string value;
  unsigned long length = GetPostscriptString(line, value);
  MallocBytes code;
  // Missing PostScript is recorded but does not stop the line: the range is still built, with null
  // code and length 0.
  if (length < 1)
    RecordError(new PPDXErrorObj(kPPDXErrRangeWithoutPostScript, errorKeyword, false));
  else
    code = CopyToMalloc(value.data(), length);
  // Covers a failed copy as well, so a null pointer never goes with a nonzero length.
  if (!code) length = 0;
  if (!group && !ParseOrphans()) return new PPDXErrorObj(kPPDXErrNoGroup, CString(keyword), false);

  CFRef<CFStringRef> name = Translate(translation);
  PPDXRangeControl* range =
      new (std::nothrow) PPDXRangeControl(keyword, name.get(), flags, code.get(), static_cast<long>(length), values[0],
                                          values[1], values[2], values[3], true);
  if (!range) return new PPDXErrorObj(kPPDXErrNoControl, CString(keyword), false);
  // The range now holds the bytes and the flags. Releasing them before the null check above would
  // leak the bytes when the allocation fails.
  code.release();
  flags.MakeEmpty();
  SetupControl(group, range, true);
  mKeywordMap->insert(keyword, range);
  return nullptr;
}

PPDXErrorObj* NUVPPD::ParseJobNote(PPDStream& line, char const* keyword, PointerList& flags, PPDXGroup* group) {
  char noteKeyword[kPPDTokenBufferSize] = "";
  if (!NextToken(line, noteKeyword, "/:", true) || noteKeyword[0] == '\0')
    return new PPDXErrorObj(kPPDXErrBadJobNoteLine, CString(""), false);
  if (std::strcmp(noteKeyword, keyword) != 0)
    return new PPDXErrorObj(kPPDXErrBadJobNoteLine, CString(noteKeyword), false);
  return ParseJobNoteRest(line, keyword, flags, group, true);
}

// Handles a job-note line that stands on its own: it has no flags and no group, and because
// inDefinition is false a MinLength token gets no special treatment.
PPDXErrorObj* NUVPPD::ParseJobNote(PPDStream& line) {
  char keyword[kPPDTokenBufferSize];
  if (!NextToken(line, keyword, "/:", true) || keyword[0] == '\0')
    return new PPDXErrorObj(kPPDXErrBadJobNoteLine, false);
  OwnedPointerList<CString> noFlags;
  return ParseJobNoteRest(line, keyword, noFlags.List(), nullptr, false);
}

PPDXErrorObj* NUVPPD::ParseJobNoteRest(PPDStream& line, char const* keyword, PointerList& flags, PPDXGroup* group,
                                       bool inDefinition) {
  ReportScope scope(*this, keyword);
  char translation[kPPDTokenBufferSize];
  if (!NextToken(line, translation, ":", false)) return nullptr;
  char token[kPPDTokenBufferSize];
  long maximumLength = 0;
  if (!NextToken(line, token, "|:\"", true)) return nullptr;
  // The first field must be the maximum length; the flag tokens are read only after it.
  if (!ReadNumber(token, maximumLength)) return new PPDXErrorObj(kPPDXErrBadJobNoteLine, CString(keyword), false);

  JobNoteFlag noteFlags = 0;
  long minimumLength = 0;
  int const admitted = AdmittedFlagPosition();
  while (NextToken(line, token, "|:\"", true)) {
    int position = FlagPosition(token);
    // Tried only when the table has no exact match, so a table entry wins over the prefix.
    if (position < 0 && inDefinition && std::strncmp(token, kMinLength, kMinLengthPrefix) == 0) {
      minimumLength = MinLengthFrom(token + kMinLengthPrefix);
      position = kMinLengthPosition;
    }
    // Unknown tokens are skipped without an error, while a known flag above the admitted position
    // rejects the whole note. That return comes before the next file line is read, so the line
    // stays for the parse loop.
    if (position < 0) continue;
    if (position > admitted) return new PPDXErrorObj(kPPDXErrJobNoteFlagLevel, CString(keyword), false);
    noteFlags |= JobNoteFlag(1) << position;
  }

  // The line after the job note may carry its default text or its PostScript; any other
  // line goes back to the loop.
  std::unique_ptr<CString> defaultText;
  MallocBytes code;
  unsigned long codeLength = 0;
  std::string next;
  // Reading on may invalidate the view behind `line`, so nothing may be read from `line` past this
  // point. At the end of the file the note is built without default text or code.
  if (NextFileLine(next)) {
    PPDStream nextLine(next.data(), static_cast<long>(next.size()));
    char first[kPPDTokenBufferSize];
    // Puts "*%" in place of the keyword's first character, so "*Abc" looks for "*%Abc". The test
    // for an empty keyword keeps the pointer from stepping past its terminator.
    std::string const codeKeyword = std::string("*%") + (keyword[0] ? keyword + 1 : "");
    bool taken = false;
    if (NextToken(nextLine, first, " \t:", true) && first[0] != '\0') {
      // Nine characters cover just "*%Default"; whatever follows in the token is not compared. The
      // line counts as taken even when it yields no text.
      if (std::strncmp(first, "*%Default", 9) == 0) {
        // The blank before an opening quote makes an empty token; the text follows it.
        char text[kPPDTokenBufferSize];
        while (!defaultText && NextToken(nextLine, text, "|:\"", true))
          if (text[0] != '\0') defaultText.reset(new CString(text));
        taken = true;
      } else if (codeKeyword == first) {
        std::string value;
        codeLength = GetPostscriptString(nextLine, value);
        code = CopyToMalloc(value.data(), codeLength);
        if (!code) codeLength = 0;
        taken = true;
      }
    }
    if (!taken) PushBackLine(next);
  }

  // Still null when no such group exists; SetupControl then decides where the note goes.
  if (!group) group = FindGroupElement(kNotesGroup);
  CFRef<CFStringRef> name = Translate(translation);
  PPDXJobNote* note = new (std::nothrow)
      PPDXJobNote(keyword, name.get(), flags, code.get(), static_cast<long>(codeLength), defaultText.get(),
                  mLanguageEncoding, true, maximumLength, noteFlags, minimumLength);
  if (!note) {
    RecordError(new PPDXErrorObj(kPPDXErrNoControl, CString(keyword), false));
    return nullptr;
  }
  // Bytes, default text and flags pass to the note together, after the null check, so that they
  // are not deleted a second time here.
  code.release();
  defaultText.release();
  flags.MakeEmpty();
  // With report false, a note outside a roll-down is accepted without an error, unlike a range.
  SetupControl(group, note, false);
  mKeywordMap->insert(keyword, note);
  return nullptr;
}

// Takes the text up to the colon as keyword and translation source, and the rest of the line as
// the value. Incomplete lines and a failed allocation are dropped without an error, and the option
// is not entered in mKeywordMap.
PPDXErrorObj* NUVPPD::ParseSpecialOption(PPDStream& line) {
  char keyword[kPPDTokenBufferSize];
  char value[kPPDTokenBufferSize];
  if (!NextToken(line, keyword, ":", true) || keyword[0] == '\0') return nullptr;
  ReportScope scope(*this, keyword);
  if (!NextToken(line, value, "\n\r", true)) return nullptr;
  CFRef<CFStringRef> name = Translate(keyword);
  OwnedPointerList<CString> noFlags;
  PPDXSpecialOption* option =
      new (std::nothrow) PPDXSpecialOption(keyword, name.get(), noFlags.List(), value, nullptr, 0, false);
  if (option) SetupControl(nullptr, option, false);
  return nullptr;
}
