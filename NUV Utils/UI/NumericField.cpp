// NumericField: key filtering and paste checking shared by the panes' numeric fields.
#include "NumericField.h"

#include <algorithm>

namespace NumericField {

// Judges single characters only; whether they form a number in that order is for Read to say.
bool IsNumericCharacter(SInt16 c) { return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-'; }

// Backspace is let through for typing only; the paste check uses IsNumericCharacter and so refuses
// it.
bool IsNumericKey(SInt16 c) { return c == kBackspaceChar || IsNumericCharacter(c); }

double ValueOf(CFStringRef text) {
  if (text == nullptr) return 0.0;
  auto read = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutableCopy(kCFAllocatorDefault, 0, text));
  if (!read) return 0.0;
  // CFStringGetDoubleValue knows only the point as decimal mark: without this step "1,5" would
  // read as 1. The change is made in a copy, not in the caller's string.
  CFStringFindAndReplace(read.get(), CFSTR(","), CFSTR("."), CFRangeMake(0, CFStringGetLength(read.get())), 0);
  return CFStringGetDoubleValue(read.get());
}

Reading Read(CFStringRef text, double* value) {
  // Cleared first, so every early return leaves 0 behind.
  if (value != nullptr) *value = 0.0;
  CFIndex const length = text != nullptr ? CFStringGetLength(text) : 0;
  CFIndex i = 0;
  while (i < length && CFStringGetCharacterAtIndex(text, i) == ' ') ++i;
  if (i < length && CFStringGetCharacterAtIndex(text, i) == '-') ++i;
  bool digits = false;
  bool point = false;
  for (; i < length; ++i) {
    UniChar const c = CFStringGetCharacterAtIndex(text, i);
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
    } else {
      return Reading::kMalformed;
    }
  }
  if (!digits) return Reading::kNoDigits;
  if (value != nullptr) *value = ValueOf(text);
  return Reading::kNumber;
}

Paste CandidateFromScrap(ControlRef field, CFRef<CFStringRef>& candidate) {
  candidate.reset();
  ScrapRef scrap = nullptr;
  Size size = 0;
  // The scrap is checked before the field, so a bad scrap is refused even when the field is null.
  if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorSize(scrap, kScrapFlavorTypeText, &size) != noErr || size < 1 ||
      size > kMaxPasteBytes) {
    return Paste::kRefused;
  }
  char bytes[kMaxPasteBytes] = {};
  Size read = size;
  // A length other than the one announced means the bytes are not the text that was measured.
  if (GetScrapFlavorData(scrap, kScrapFlavorTypeText, &read, bytes) != noErr || read != size) return Paste::kRefused;
  for (Size i = 0; i < size; ++i) {
    // The cast keeps bytes above 127 positive, and none of them passes. What remains is ASCII, one
    // character per byte.
    if (!IsNumericCharacter(static_cast<unsigned char>(bytes[i]))) return Paste::kRefused;
  }

  if (field == nullptr) return Paste::kUnreadable;
  ControlEditTextSelectionRec selection = {};
  if (GetControlData(field, kControlEditTextPart, kControlEditTextSelectionTag, sizeof(selection), &selection,
                     nullptr) != noErr) {
    return Paste::kUnreadable;
  }
  CFStringRef current = nullptr;
  if (GetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof(current), &current, nullptr) !=
      noErr) {
    return Paste::kUnreadable;
  }
  auto text = CFRef<CFStringRef>::Adopt(current);
  auto joined = CFRef<CFMutableStringRef>::Adopt(
      CFStringCreateMutableCopy(kCFAllocatorDefault, 0, text ? text.get() : CFSTR("")));
  auto pasted = CFRef<CFStringRef>::Adopt(CFStringCreateWithBytes(
      kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(bytes), size, kCFStringEncodingUTF8, false));
  if (!joined || !pasted) return Paste::kUnreadable;
  // The selection comes from the control; keep it inside the text.
  CFIndex const length = CFStringGetLength(joined.get());
  // In "0.78" a selection from 1 to 9 becomes 1 to 4, and an end before the start becomes an empty
  // selection at the start.
  CFIndex const start = std::min<CFIndex>(std::max<CFIndex>(selection.selStart, 0), length);
  CFIndex const end = std::min<CFIndex>(std::max<CFIndex>(selection.selEnd, start), length);
  CFStringReplace(joined.get(), CFRangeMake(start, end - start), pasted.get());
  // Only a malformed result is refused: "-" pasted into an empty field has no digits yet and still
  // becomes a candidate.
  if (Read(joined.get()) == Reading::kMalformed) return Paste::kRefused;
  candidate.reset(joined.release());
  return Paste::kCandidate;
}

}  // namespace NumericField
