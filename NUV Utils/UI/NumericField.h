// NumericField: what the panes' numeric edit fields share: the keys they take, what a paste may put
// in them and how their text is read. Each pane keeps its own range policy.
#pragma once

#include <Carbon/Carbon.h>

#include "CFRef.h"

namespace NumericField {

// The backspace key's character code.
constexpr SInt16 kBackspaceChar = 8;
// A paste longer than this is no number.
constexpr Size kMaxPasteBytes = 29;

// True for a digit, ".", "," (a decimal comma) and "-".
bool IsNumericCharacter(SInt16 c);
// True for the characters above and backspace: what a numeric key filter lets pass.
bool IsNumericKey(SInt16 c);
// The number a field's text stands for: its longest leading number, a decimal comma read as a decimal
// point (so "1,5" is the 1.5 the user sees); 0 for no text. Keys, paste and reading agree on the comma.
double ValueOf(CFStringRef text);

// What a field's text is, read whole.
enum class Reading {
  kNumber,    // blanks (a shown value is padded), then "-" once at most, digits and one "." or "," at most
  kNoDigits,  // the same form without a digit: empty, blanks, a lone "-" or "."; it stands for 0
  kMalformed  // anything else ("1.2.3", "1,2.3", "12,,5", "1-2", "--3"): a typo, not a number
};
// Reads the text whole; *value (when given) gets its number, 0 unless it is kNumber.
Reading Read(CFStringRef text, double* value = nullptr);

// What a paste into a numeric field came to.
enum class Paste {
  kCandidate,  // the scrap held a short number: `candidate` is the field's text with it pasted in
  kRefused,    // no text, too long, a character no number has, or a malformed result: the pane tells the user
  kUnreadable  // the field's text or selection could not be read
};
// Checks the scrap's text (1 to kMaxPasteBytes bytes, each a digit, ".", "," or "-") and builds the
// field's text with its selection replaced by it, refused when that is malformed ("1,9" pasted after
// "0.78"); whether the value is in range is the pane's to judge.
Paste CandidateFromScrap(ControlRef field, CFRef<CFStringRef>& candidate);

}  // namespace NumericField
