// NumericField: what the panes' numeric edit fields share: the keys they take and what a paste may put
// in them. Each pane keeps its own range policy.
#pragma once

#include <Carbon/Carbon.h>

#include "CFRef.h"

namespace NumericField {

// The backspace key's character code.
constexpr SInt16 kBackspaceChar = 8;
// A paste longer than this is no number.
constexpr Size kMaxPasteBytes = 29;

// Whether a field takes "," (a decimal comma) besides digits, "." and "-".
enum class Comma { kRefused, kAccepted };

// True for a digit, ".", "-", and "," when accepted.
bool IsNumericCharacter(SInt16 c, Comma comma);
// True for the characters above and backspace: what a numeric key filter lets pass.
bool IsNumericKey(SInt16 c, Comma comma);

// What a paste into a numeric field came to.
enum class Paste {
  kCandidate,  // the scrap held a short number: `candidate` is the field's text with it pasted in
  kRefused,    // no text, too long, or a character no number has: the pane tells the user
  kUnreadable  // the field's text or selection could not be read
};
// Checks the scrap's text (1 to kMaxPasteBytes bytes, each a digit, ".", "," or "-") and builds the
// field's text with its selection replaced by it; whether the value is in range is the pane's to judge.
Paste CandidateFromScrap(ControlRef field, CFRef<CFStringRef>& candidate);

}  // namespace NumericField
