// Edit text editing: replacing the selection and applying keys that passed the key filter.
#include "HIObjects.h"

#include <algorithm>

namespace {

// kDeleteChar is 127, inside the 32 to 255 range that counts as text, so it needs its own case
// before the insertion path.
enum : SInt16 {
  kBackspaceChar = 8,
  kLeftArrowChar = 28,
  kRightArrowChar = 29,
  kUpArrowChar = 30,
  kDownArrowChar = 31,
  kDeleteChar = 127,
  kHomeChar = 1,
  kEndChar = 4
};

const size_t kMaxEditLength = INT16_MAX;  // selections are 16-bit offsets

// Clamps only at the top, so callers may pass one past the end but must not pass a wrapped
// negative.
void Collapse(ControlRef field, size_t at) {
  field->selStart = field->selEnd = static_cast<SInt16>(std::min(at, field->text.size()));
}

}  // namespace

namespace hi {

void EditTextReplaceSelection(ControlRef field, const std::u16string& insert) {
  const size_t length = field->text.size();
  // Offsets outside the text are pulled in: with 5 characters, a selection of -3 to 9 becomes 0 to
  // 5.
  const size_t start = std::min<size_t>(static_cast<size_t>(std::max<SInt16>(0, field->selStart)), length);
  // A reversed selection collapses at its start: 4 to 2 becomes a caret at 4, which keeps end -
  // start from underflowing.
  const size_t end = std::max(start, std::min<size_t>(static_cast<size_t>(std::max<SInt16>(0, field->selEnd)), length));
  const size_t remaining = length - (end - start);
  // The replaced characters free their space first. With 32760 units remaining, 7 fit, so an
  // insert of 10 loses its last 3.
  const size_t room = remaining >= kMaxEditLength ? 0 : kMaxEditLength - remaining;
  const std::u16string kept = insert.substr(0, std::min(insert.size(), room));
  field->text.replace(start, end - start, kept);
  Collapse(field, start + kept.size());
  RedrawControl(field);
}

void EditTextApplyKey(ControlRef field, SInt16 charCode) {
  const size_t length = field->text.size();
  const size_t start = std::min<size_t>(static_cast<size_t>(std::max<SInt16>(0, field->selStart)), length);
  const size_t end = std::max(start, std::min<size_t>(static_cast<size_t>(std::max<SInt16>(0, field->selEnd)), length));
  // A locked field keeps its text; the caret still moves.
  const bool edits = charCode == kBackspaceChar || charCode == kDeleteChar || (charCode >= 32 && charCode <= 255);
  if (field->locked && edits) return;
  switch (charCode) {
    case kBackspaceChar:
      if (start != end) {
        EditTextReplaceSelection(field, u"");
      } else if (start > 0) {
        // With the caret at 3 this erases index 2 and leaves the caret at 2. The forward delete
        // below leaves the caret alone.
        field->text.erase(start - 1, 1);
        Collapse(field, start - 1);
        RedrawControl(field);
      }
      return;
    case kDeleteChar:
      if (start != end) {
        EditTextReplaceSelection(field, u"");
      } else if (start < length) {
        field->text.erase(start, 1);
        RedrawControl(field);
      }
      return;
    case kLeftArrowChar:
      // With a range selected, an arrow goes to that edge of the range instead of moving one step
      // beyond it.
      Collapse(field, start == end && start > 0 ? start - 1 : start);
      return;
    case kRightArrowChar:
      // At the end of the text this asks for length + 1, which Collapse brings back to length.
      Collapse(field, start == end ? end + 1 : end);
      return;
    case kUpArrowChar:
    case kHomeChar:
      Collapse(field, 0);
      return;
    case kDownArrowChar:
    case kEndChar:
      Collapse(field, length);
      return;
    default:
      break;
  }
  if (charCode < 32 || charCode > 255) return;
  const unsigned char byte = static_cast<unsigned char>(charCode);
  // The key code is one Mac Roman byte and the text is UTF-16, so it is converted first. Going
  // through the replacement applies the length limit to typing too.
  EditTextReplaceSelection(field, TextFromMacRoman(&byte, 1));
}

}  // namespace hi
