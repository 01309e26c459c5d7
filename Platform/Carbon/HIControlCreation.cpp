// The Create...Control calls: each kind with its starting value, range and data.
#include "HIObjects.h"

#include <algorithm>

namespace {

// A null control, which hi::NewControl returns for a dead window or missing bounds, is still
// written to the caller's variable before paramErr is returned, so no stale reference is left
// there.
OSStatus Finish(ControlRef control, ControlRef* outControl) {
  if (outControl) *outControl = control;
  return control ? noErr : paramErr;
}

// Both bounds have to be stored before the clamp, which reads them from the control. The fields
// are written directly, so no radio group is brought into step here; a new control still hangs
// under the root, where there is none.
void SetRange(ControlRef control, SInt32 value, SInt32 minimum, SInt32 maximum) {
  control->minimum = minimum;
  control->maximum = maximum;
  control->value = value;
  hi::ClampValue(control);
}

// Accepts a null control because its callers run it outside their own null check. A null style
// leaves the font style the control was created with.
void ApplyStyle(ControlRef control, const ControlFontStyleRec* style) {
  if (control && style) control->fontStyle = *style;
}

}  // namespace

OSStatus CreatePushButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, ControlRef* outControl) {
  // Checked before anything is created, because hi::NewControl links the control into the window
  // at once, and without an out pointer the caller would never learn its reference.
  if (!outControl) return paramErr;
  return Finish(hi::NewControl(window, bounds, kControlKindPushButton, title), outControl);
}

OSStatus CreateBevelButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, SInt16, SInt16,
                                  const ControlButtonContentInfo*, MenuID, SInt16, SInt16, ControlRef* outControl) {
  if (!outControl) return paramErr;
  return Finish(hi::NewControl(window, bounds, kControlKindBevelButton, title), outControl);
}

OSStatus CreateCheckBoxControl(WindowRef window, const Rect* bounds, CFStringRef title, SInt32 initialValue,
                               Boolean autoToggle, ControlRef* outControl) {
  if (!outControl) return paramErr;
  ControlRef control = hi::NewControl(window, bounds, kControlKindCheckBox, title);
  if (control) {
    // The range runs up to the mixed value, so a check box can start in any of three states; a
    // start of 5 is clamped to 2.
    SetRange(control, initialValue, 0, kControlCheckBoxMixedValue);
    // Read by ApplyValueChange after a completed track. When it is false a click leaves the value
    // alone and the client has to set it.
    control->autoToggle = autoToggle;
  }
  return Finish(control, outControl);
}

OSStatus CreateRadioButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, SInt32 initialValue,
                                  Boolean autoToggle, ControlRef* outControl) {
  if (!outControl) return paramErr;
  ControlRef control = hi::NewControl(window, bounds, kControlKindRadioButton, title);
  if (control) {
    // A start of 5 becomes 1 and -3 becomes 0. The other buttons of a group are not touched until
    // EmbedControl puts a checked button into it.
    SetRange(control, initialValue, 0, 1);
    control->autoToggle = autoToggle;
  }
  return Finish(control, outControl);
}

OSStatus CreateRadioGroupControl(WindowRef window, const Rect* bounds, ControlRef* outControl) {
  if (!outControl) return paramErr;
  // EmbedControl and Detach set the group's maximum to its number of children, so no range is
  // given here.
  return Finish(hi::NewControl(window, bounds, kControlKindRadioGroup, nullptr), outControl);
}

OSStatus CreatePopupButtonControl(WindowRef window, const Rect* bounds, CFStringRef title, SInt16 menuID, Boolean,
                                  SInt16, SInt16, SInt16, ControlRef* outControl) {
  if (!outControl) return paramErr;
  ControlRef control = hi::NewControl(window, bounds, kControlKindPopupButton, title);
  if (control) {
    control->menuID = menuID;
    // The control holds this reference to the new menu until SetControlPopupMenuHandle replaces it
    // or DisposeControl releases it.
    CreateNewMenu(menuID, 0, &control->menu);
    // With the range 0 to 0 a chosen item 3 would be clamped back to 0, so the maximum has to be
    // raised before the value can follow the menu.
    SetRange(control, 0, 0, 0);
  }
  return Finish(control, outControl);
}

OSStatus CreateStaticTextControl(WindowRef window, const Rect* bounds, CFStringRef text,
                                 const ControlFontStyleRec* style, ControlRef* outControl) {
  if (!outControl) return paramErr;
  ControlRef control = hi::NewControl(window, bounds, kControlKindStaticText, nullptr);
  if (control) control->text = hi::TextFromCFString(text);
  ApplyStyle(control, style);
  return Finish(control, outControl);
}

OSStatus CreateEditTextControl(WindowRef window, const Rect* bounds, CFStringRef text, Boolean isPassword, Boolean,
                               const ControlFontStyleRec* style, ControlRef* outControl) {
  if (!outControl) return paramErr;
  ControlRef control = hi::NewControl(window, bounds, kControlKindEditText, nullptr);
  if (control) {
    control->text = hi::TextFromCFString(text);
    // The caret starts behind the last character. The length is capped before the cast because the
    // selection fields are 16 bits wide: 40000 characters give 32767 and not a negative number.
    control->selStart = control->selEnd = static_cast<SInt16>(std::min<size_t>(control->text.size(), INT16_MAX));
    control->password = isPassword;
  }
  ApplyStyle(control, style);
  return Finish(control, outControl);
}

OSStatus CreateEditUnicodeTextControl(WindowRef window, const Rect* bounds, CFStringRef text, Boolean isPassword,
                                      const ControlFontStyleRec* style, ControlRef* outControl) {
  // The result has the kind kControlKindEditText, and GetControlKind reports it as such.
  return CreateEditTextControl(window, bounds, text, isPassword, false, style, outControl);
}

OSStatus CreateLittleArrowsControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum, SInt32 maximum,
                                   SInt32 increment, ControlRef* outControl) {
  if (!outControl) return paramErr;
  ControlRef control = hi::NewControl(window, bounds, kControlKindLittleArrows, nullptr);
  if (control) {
    SetRange(control, value, minimum, maximum);
    // The step that Step() adds or subtracts while an arrow is held, used only when the control
    // has no action procedure.
    control->increment = increment;
  }
  return Finish(control, outControl);
}

OSStatus CreateGroupBoxControl(WindowRef window, const Rect* bounds, CFStringRef title, Boolean,
                               ControlRef* outControl) {
  if (!outControl) return paramErr;
  return Finish(hi::NewControl(window, bounds, kControlKindGroupBox, title), outControl);
}

OSStatus CreateSeparatorControl(WindowRef window, const Rect* bounds, ControlRef* outControl) {
  if (!outControl) return paramErr;
  return Finish(hi::NewControl(window, bounds, kControlKindSeparator, nullptr), outControl);
}

OSStatus CreateUserPaneControl(WindowRef window, const Rect* bounds, UInt32 features, ControlRef* outControl) {
  if (!outControl) return paramErr;
  ControlRef control = hi::NewControl(window, bounds, kControlKindUserPane, nullptr);
  // IsContainer looks for kControlSupportsEmbedding in these bits; without it EmbedControl refuses
  // to put anything into the pane.
  if (control) control->features = features;
  return Finish(control, outControl);
}

OSStatus CreateChasingArrowsControl(WindowRef window, const Rect* bounds, ControlRef* outControl) {
  if (!outControl) return paramErr;
  return Finish(hi::NewControl(window, bounds, kControlKindChasingArrows, nullptr), outControl);
}

OSStatus CreatePictureControl(WindowRef window, const Rect* bounds, const ControlButtonContentInfo*, Boolean,
                              ControlRef* outControl) {
  if (!outControl) return paramErr;
  return Finish(hi::NewControl(window, bounds, kControlKindPicture, nullptr), outControl);
}

// Hands out the popup's own reference without retaining it, so the caller must not release it.
// Null stands for a dead control, another kind or a popup without a menu.
MenuRef GetControlPopupMenuHandle(ControlRef control) {
  return hi::IsLiveControl(control) && control->kind == kControlKindPopupButton ? control->menu : nullptr;
}

// The popup takes over the caller's reference to the menu, as Carbon code expects, and drops its old one.
void SetControlPopupMenuHandle(ControlRef control, MenuRef menu) {
  // Setting the same menu again has to stop here, since the lines below would release the very
  // reference that the control goes on using.
  if (!hi::IsLiveControl(control) || control->kind != kControlKindPopupButton || control->menu == menu) return;
  if (control->menu) ReleaseMenu(control->menu);
  // Null is accepted and leaves the popup without a menu; StandardTrack then reports that nothing
  // was chosen.
  control->menu = menu;
}

MenuRef GetControlPopupMenuRef(ControlRef control) { return GetControlPopupMenuHandle(control); }
void SetControlPopupMenuRef(ControlRef control, MenuRef menu) { SetControlPopupMenuHandle(control, menu); }
