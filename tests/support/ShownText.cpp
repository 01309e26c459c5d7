// The text a control shows, as a test reads it back.
#include "ShownText.h"

#include "CFRef.h"
#include "CFText.h"

namespace {

// Both tags hand back a CFString reference, hence the pointer-sized buffer. The caller owns that
// string, and the adopting CFRef releases it once its text is copied.
std::string ReadText(ControlRef control, ControlPartCode part, ResType tag) {
  CFStringRef text = nullptr;
  if (control == nullptr || GetControlData(control, part, tag, sizeof(text), &text, nullptr) != noErr ||
      text == nullptr) {
    return "";
  }
  return Text(CFRef<CFStringRef>::Adopt(text).get());
}

}  // namespace

std::string EditText(ControlRef control) {
  return ReadText(control, kControlEditTextPart, kControlEditTextCFStringTag);
}

std::string StaticText(ControlRef control) {
  return ReadText(control, kControlEntireControl, kControlStaticTextCFStringTag);
}

std::string ShownChoice(ControlRef control) {
  ControlKind kind = {0, 0};
  if (control == nullptr || GetControlKind(control, &kind) != noErr) return "";
  // Popups and radio groups both count their items from 1, so a value below 1 means nothing is
  // selected.
  SInt32 const value = GetControl32BitValue(control);
  CFStringRef text = nullptr;
  if (kind.kind == kControlKindPopupButton) {
    MenuRef menu = GetControlPopupMenuHandle(control);
    if (value < 1 || menu == nullptr ||
        CopyMenuItemTextAsCFString(menu, static_cast<MenuItemIndex>(value), &text) != noErr)
      return "";
  } else if (kind.kind == kControlKindRadioGroup) {
    ControlRef button = nullptr;
    if (value < 1 || GetIndexedSubControl(control, static_cast<UInt16>(value), &button) != noErr) return "";
    if (!IsControlVisible(button)) return "(hidden)";
    if (CopyControlTitleAsCFString(button, &text) != noErr) return "";
  }
  // A control of another kind leaves text null and so gives an empty string.
  return text != nullptr ? Text(CFRef<CFStringRef>::Adopt(text).get()) : "";
}

bool ShowsWholeOrCut(std::string const& shown, std::string const& whole) {
  static std::string const ellipsis = "\u2026";
  if (shown == whole) return true;
  // The length is checked first, as the unsigned subtraction would wrap for a text shorter than
  // the ellipsis.
  if (shown.size() < ellipsis.size() || shown.compare(shown.size() - ellipsis.size(), ellipsis.size(), ellipsis) != 0)
    return false;
  std::string const kept = shown.substr(0, shown.size() - ellipsis.size());
  // Something must really have been cut: for "Office", "Off…" passes but "Office…" does not.
  return kept.size() < whole.size() && whole.compare(0, kept.size(), kept) == 0;
}
