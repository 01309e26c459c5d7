// Keyboard focus: one focused control per window, with set-focus-part events to the control losing it and
// to the control gaining it.
#include "HIObjects.h"

namespace {

bool TakesFocus(ControlRef control) {
  if (control->kind == kControlKindEditText || control->kind == kControlKindEditUnicodeText) return true;
  return control->kind == kControlKindUserPane && (control->features & kControlSupportsFocus) != 0;
}

ControlPartCode FocusPartOf(ControlRef control, ControlFocusPart requested) {
  if (requested > 0) return requested;
  return control->kind == kControlKindUserPane ? kControlLabelPart : kControlEditTextPart;
}

// The focusable controls of a window in tab order (the order of the control tree).
std::vector<ControlRef> FocusOrder(WindowRef window) {
  std::vector<ControlRef> order;
  hi::WalkControls(window->root, [&](ControlRef c) {
    if (TakesFocus(c) && IsControlVisible(c) && IsControlEnabled(c)) order.push_back(c);
  });
  return order;
}

}  // namespace

OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, ControlFocusPart part) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  if (!control || part == kControlFocusNoPart) return ClearKeyboardFocus(window);
  if (!hi::IsLiveControl(control) || control->owner != window) return paramErr;
  if (!TakesFocus(control) || !IsControlVisible(control) || !IsControlEnabled(control)) return errCouldntSetFocus;
  if (window->focus == control) return noErr;
  if (ControlRef previous = window->focus) {
    window->focus = nullptr;
    window->focusPart = kControlFocusNoPart;
    hi::SendControlEvent(previous, kEventControlSetFocusPart, kControlFocusNoPart, true);
  }
  if (!hi::IsLiveControl(control) || !hi::IsLiveWindow(window)) return noErr;
  window->focus = control;
  window->focusPart = FocusPartOf(control, part);
  hi::SendControlEvent(control, kEventControlSetFocusPart, window->focusPart, true);
  return noErr;
}

OSStatus GetKeyboardFocus(WindowRef window, ControlRef* outControl) {
  if (!outControl) return paramErr;
  *outControl = nullptr;
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  *outControl = window->focus;
  return noErr;
}

OSStatus ClearKeyboardFocus(WindowRef window) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  if (ControlRef previous = window->focus) {
    window->focus = nullptr;
    window->focusPart = kControlFocusNoPart;
    hi::SendControlEvent(previous, kEventControlSetFocusPart, kControlFocusNoPart, true);
  }
  return noErr;
}

static OSStatus MoveKeyboardFocus(WindowRef window, bool forward) {
  if (!hi::IsLiveWindow(window)) return errInvalidWindowRef;
  const std::vector<ControlRef> order = FocusOrder(window);
  if (order.empty()) return errCouldntSetFocus;
  size_t index = forward ? 0 : order.size() - 1;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == window->focus) index = forward ? (i + 1) % order.size() : (i + order.size() - 1) % order.size();
  // Tab from the only focusable control goes round to it again: it loses the focus and takes it back, so
  // a field that commits when left does so, as it would with another field to go to.
  if (order[index] == window->focus) ClearKeyboardFocus(window);
  return SetKeyboardFocus(window, order[index], forward ? kControlFocusNextPart : kControlFocusPrevPart);
}

OSStatus AdvanceKeyboardFocus(WindowRef window) { return MoveKeyboardFocus(window, true); }

OSStatus ReverseKeyboardFocus(WindowRef window) { return MoveKeyboardFocus(window, false); }
