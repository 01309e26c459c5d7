// Tagged control data: text, selection, key filter, font style, procedures, menus and flags, by kind.
#include "HIObjects.h"

#include <algorithm>
#include <cstring>

namespace {

// Static text shares the text tags with the edit kinds, while selection, lock, password and key
// filter are tested with hi::IsEditText instead.
bool IsTextKind(ControlRef c) {
  return c->kind == kControlKindStaticText || c->kind == kControlKindEditText || c->kind == kControlKindEditUnicodeText;
}

// Establishes 0 <= selStart <= selEnd <= length. The start is settled first and the end is then
// held at or above it: with 5 characters, 8 to 2 becomes 5 to 5, and 3 to 1 becomes 3 to 3.
void ClampSelection(ControlRef c) {
  const auto length = static_cast<SInt16>(std::min<size_t>(c->text.size(), INT16_MAX));
  c->selStart = std::max<SInt16>(0, std::min(c->selStart, length));
  c->selEnd = std::max<SInt16>(c->selStart, std::min(c->selEnd, length));
}

// Where a tag's value lives, for the fixed-size tags.
struct FixedSlot {
  // A null address is the mark for an unsupported tag, which both SetControlData and
  // GetControlData turn into errDataNotSupported.
  void* address = nullptr;
  size_t size = 0;
};

template <class T>
FixedSlot Slot(T& field) {
  // The slot points into the control itself and is valid only as long as the control lives. Taking
  // the size from the field's type keeps the size check right if the field changes.
  return FixedSlot{&field, sizeof(T)};
}

// The storage of a fixed-size tag for this control, or an empty slot when the kind lacks the tag.
FixedSlot FixedSlotFor(ControlRef c, ResType tag) {
  switch (tag) {
    case kControlFontStyleTag:
      return Slot(c->fontStyle);
    case kControlEditTextKeyFilterTag:
      return hi::IsEditText(c) ? Slot(c->keyFilter) : FixedSlot{};
    case kControlUserPaneDrawProcTag:
      // The root takes a draw procedure as well; Draw1Control runs it before the embedded
      // controls, so it paints behind them.
      return c->kind == kControlKindUserPane || c->kind == kControlKindRoot ? Slot(c->drawProc) : FixedSlot{};
    case kControlUserPaneActivateProcTag:
      return c->kind == kControlKindUserPane ? Slot(c->activateProc) : FixedSlot{};
    case kControlPopupButtonMenuIDTag:
      return c->kind == kControlKindPopupButton ? Slot(c->menuID) : FixedSlot{};
    case kControlLittleArrowsIncrementValueTag:
      return c->kind == kControlKindLittleArrows ? Slot(c->increment) : FixedSlot{};
    default:
      return FixedSlot{};
  }
}

// Boolean tags stored as bool fields.
bool* BoolFieldFor(ControlRef c, ResType tag) {
  // These tags are kept apart from the fixed slots because clients pass a Boolean byte, in which
  // any nonzero value means true. It has to be converted, not copied byte by byte into a bool.
  switch (tag) {
    case kControlChasingArrowsAnimatingTag:
      return c->kind == kControlKindChasingArrows ? &c->animating : nullptr;
    case kControlEditTextLockedTag:
      return hi::IsEditText(c) ? &c->locked : nullptr;
    case kControlEditTextPasswordTag:
      return hi::IsEditText(c) ? &c->password : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

// A tag is looked up in three stages: the cases with special handling, then the bool fields, then
// the fixed-size slots. A tag unknown to all three, or wrong for the kind, gives
// errDataNotSupported; a wrong size gives paramErr.
OSStatus SetControlData(ControlRef control, ControlPartCode, ResType tagName, Size size, const void* data) {
  if (!hi::IsLiveControl(control) || size < 0 || (size > 0 && !data)) return paramErr;
  ControlRef c = control;
  switch (tagName) {
    case kControlEditTextCFStringTag:
      if (!IsTextKind(c)) return errDataNotSupported;
      if (size != sizeof(CFStringRef)) return paramErr;
      {
        CFStringRef string = nullptr;
        // The data is the address of a string reference, not the string, so the reference is
        // copied out first.
        std::memcpy(&string, data, sizeof(string));
        c->text = hi::TextFromCFString(string);
      }
      // The old offsets may lie beyond the new text, so the caret is put at its end, capped to
      // what 16 bits hold.
      c->selStart = c->selEnd = static_cast<SInt16>(std::min<size_t>(c->text.size(), INT16_MAX));
      hi::RedrawControl(c);
      return noErr;
    case kControlEditTextTextTag:
      if (!IsTextKind(c)) return errDataNotSupported;
      // The size is the text's length in bytes and may vary, hence no comparison with a fixed size
      // as for the other tags.
      c->text = hi::TextFromMacRoman(data, static_cast<size_t>(size));
      c->selStart = c->selEnd = static_cast<SInt16>(std::min<size_t>(c->text.size(), INT16_MAX));
      hi::RedrawControl(c);
      return noErr;
    case kControlEditTextSelectionTag: {
      if (!hi::IsEditText(c)) return errDataNotSupported;
      if (size != sizeof(ControlEditTextSelectionRec)) return paramErr;
      ControlEditTextSelectionRec selection;
      std::memcpy(&selection, data, sizeof(selection));
      c->selStart = selection.selStart;
      c->selEnd = selection.selEnd;
      // Offsets out of range are not an error: 0 to 32767 on a text of 5 characters selects 0 to
      // 5.
      ClampSelection(c);
      return noErr;
    }
    case kControlPopupButtonMenuHandleTag: {
      if (c->kind != kControlKindPopupButton) return errDataNotSupported;
      if (size != sizeof(MenuRef)) return paramErr;
      MenuRef menu = nullptr;
      std::memcpy(&menu, data, sizeof(menu));
      // The popup takes over the reference passed in the data, so the caller must not release it
      // afterwards.
      SetControlPopupMenuHandle(c, menu);
      return noErr;
    }
    case kControlPushButtonDefaultTag:
    case kControlPushButtonCancelTag: {
      if (c->kind != kControlKindPushButton) return errDataNotSupported;
      if (size != sizeof(Boolean)) return paramErr;
      const bool on = *static_cast<const Boolean*>(data) != 0;
      // The role is stored in the window and not in the button, so a window has at most one
      // default and one cancel button, and setting a new one replaces the old.
      ControlRef& slot = tagName == kControlPushButtonDefaultTag ? c->owner->defaultButton : c->owner->cancelButton;
      // Switching the role off clears the slot only if this button holds it; otherwise it would
      // take the role from another button.
      if (on)
        slot = c;
      else if (slot == c)
        slot = nullptr;
      return noErr;
    }
    default:
      break;
  }
  if (bool* flag = BoolFieldFor(c, tagName)) {
    if (size != sizeof(Boolean)) return paramErr;
    *flag = *static_cast<const Boolean*>(data) != 0;
    return noErr;
  }
  const FixedSlot slot = FixedSlotFor(c, tagName);
  if (!slot.address) return errDataNotSupported;
  // The size must match exactly, whereas GetControlData also accepts a buffer larger than the
  // value.
  if (static_cast<size_t>(size) != slot.size) return paramErr;
  std::memcpy(slot.address, data, slot.size);
  if (tagName == kControlFontStyleTag) hi::RedrawControl(c);
  return noErr;
}

OSStatus GetControlDataSize(ControlRef control, ControlPartCode part, ResType tagName, Size* maxSize) {
  if (!maxSize) return paramErr;
  // The null buffer makes GetControlData report the size and copy nothing.
  return GetControlData(control, part, tagName, 0, nullptr, maxSize);
}

OSStatus GetControlData(ControlRef control, ControlPartCode, ResType tagName, Size bufferSize, void* buffer,
                        Size* actualSize) {
  if (!hi::IsLiveControl(control) || bufferSize < 0) return paramErr;
  ControlRef c = control;
  // Copies a value out: with no buffer only the size is reported (GetControlDataSize).
  auto deliver = [&](const void* value, size_t size) -> OSStatus {
    // The size is stored before the buffer is examined, so a caller whose buffer is too small gets
    // paramErr together with the size it needs.
    if (actualSize) *actualSize = static_cast<Size>(size);
    if (!buffer) return noErr;
    if (static_cast<size_t>(bufferSize) < size) return paramErr;
    if (size > 0) std::memcpy(buffer, value, size);
    return noErr;
  };
  switch (tagName) {
    case kControlEditTextCFStringTag: {
      if (!IsTextKind(c)) return errDataNotSupported;
      // Both this size query and the buffer check below come before the string is created, because
      // a string that cannot be handed over would have nobody to release it.
      if (!buffer) return deliver(nullptr, sizeof(CFStringRef));
      if (static_cast<size_t>(bufferSize) < sizeof(CFStringRef)) return paramErr;
      CFStringRef string = hi::CreateCFStringFromText(c->text);  // the caller releases it
      if (!string) return memFullErr;
      return deliver(&string, sizeof(string));
    }
    case kControlEditTextTextTag: {
      if (!IsTextKind(c)) return errDataNotSupported;
      const std::string bytes = hi::MacRomanFromText(c->text);
      // Reports the full length even when less is copied: 10 bytes of text and a buffer of 4 give
      // 4 bytes, an actual size of 10 and noErr.
      if (actualSize) *actualSize = static_cast<Size>(bytes.size());
      if (buffer) std::memcpy(buffer, bytes.data(), std::min<size_t>(bytes.size(), static_cast<size_t>(bufferSize)));
      return noErr;
    }
    case kControlEditTextSelectionTag: {
      if (!hi::IsEditText(c)) return errDataNotSupported;
      // The text may have become shorter since the selection was set. The clamped offsets are also
      // stored back in the control.
      ClampSelection(c);
      const ControlEditTextSelectionRec selection = {c->selStart, c->selEnd};
      return deliver(&selection, sizeof(selection));
    }
    case kControlPopupButtonMenuHandleTag:
      if (c->kind != kControlKindPopupButton) return errDataNotSupported;
      // The menu reference is lent, not retained for the caller.
      return deliver(&c->menu, sizeof(MenuRef));
    case kControlPushButtonDefaultTag:
    case kControlPushButtonCancelTag: {
      if (c->kind != kControlKindPushButton) return errDataNotSupported;
      const ControlRef slot =
          tagName == kControlPushButtonDefaultTag ? c->owner->defaultButton : c->owner->cancelButton;
      const Boolean on = slot == c;
      return deliver(&on, sizeof(on));
    }
    default:
      break;
  }
  if (bool* flag = BoolFieldFor(c, tagName)) {
    // Converted to the Boolean type clients expect, so that its size and not that of bool is
    // reported and copied.
    const Boolean value = *flag;
    return deliver(&value, sizeof(value));
  }
  const FixedSlot slot = FixedSlotFor(c, tagName);
  if (!slot.address) return errDataNotSupported;
  return deliver(slot.address, slot.size);
}

OSStatus SetControlFontStyle(ControlRef control, const ControlFontStyleRec* style) {
  if (!style) return paramErr;
  return SetControlData(control, kControlEntireControl, kControlFontStyleTag, sizeof(*style), style);
}
