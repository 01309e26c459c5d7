// UI_HuevantaDialogBase: showing the color dialogs and moving values between color items and controls.
#include "UI_HuevantaDialogBase.h"

#include <strings.h>

#include <cstring>

#include "CFRef.h"
#include "ControlUtils.h"
#include "HuevantaItem.h"
#include "PDEBundle.h"
#include "PPDMenuUtils.h"

namespace {

// The two spaces belong to the signature, since an OSType is four characters long.
ControlID const kOKButtonID = {'ok  ', 0};
ControlID const kCancelButtonID = {'canc', 0};

// Ignores case. A null text equals nothing, not even another null.
bool SameText(char const* a, char const* b) { return a != nullptr && b != nullptr && strcasecmp(a, b) == 0; }

// Gives 0 for a null control or one whose kind cannot be read, which sends the switches on the
// kind to their default case.
OSType KindOf(ControlRef control) {
  ControlKind kind = {0, 0};
  if (control == nullptr || GetControlKind(control, &kind) != noErr) return 0;
  return kind.kind;
}

// A menu item's text in the application encoding, or null when the text cannot be converted.
CFStringRef CreateMenuText(char const* text) {
  // The caller owns the returned string and must release it, as fillPopup does by adopting it.
  if (text == nullptr) return nullptr;
  return CFStringCreateWithCString(kCFAllocatorDefault, text, GetApplicationTextEncoding());
}

}  // namespace

CFStringRef GetDialogsLocalizedString(CFStringRef key) {
  return PDEBundle::GetLocalizedCFStringFromFile(key, CFSTR("Dialogs"));
}

// Sheets are shown and hidden by calls of their own, so show() and hide() ask this first. A window
// whose class cannot be read is treated as an ordinary one.
bool IsSheetWindow(WindowRef window) {
  if (window == nullptr) return false;
  WindowClass windowClass = 0;
  if (GetWindowClass(window, &windowClass) != noErr) return false;
  return windowClass == kSheetWindowClass || windowClass == kSheetAlertWindowClass;
}

UI_HuevantaDialogBase::UI_HuevantaDialogBase(WindowRef parent) : mParent(parent) {}

UI_HuevantaDialogBase::~UI_HuevantaDialogBase() { disposeWindow(); }

// The recorded click goes first, since its control is disposed of together with the window. A
// second call finds no window and does nothing more.
void UI_HuevantaDialogBase::disposeWindow() {
  mLastClick = nullptr;
  if (mWindow == nullptr) return;
  DisposeWindow(mWindow);
  mWindow = nullptr;
}

// Rebuilds the menu from the item's options while the popup is hidden, and shows it again when its
// size and maximum are right. It sets no value; setHuevantaControl does that afterwards.
void UI_HuevantaDialogBase::fillPopup(HuevantaItem* item, ControlRef popup) {
  if (item == nullptr || popup == nullptr) return;
  MenuRef menu = GetControlPopupMenuHandle(popup);
  if (menu == nullptr) return;
  SetControlVisibility(popup, false, true);
  resetMenu(menu);
  long count = 0;
  // The name here only decides when to stop, at a null or empty one. The text shown is fetched by
  // number inside the loop.
  for (char const* name = item->getFirstItem(); name != nullptr && name[0] != '\0'; name = item->getNextItem()) {
    ++count;
    // The option's full name; one that cannot be had still gets its menu item (its keyword), so menu item n
    // is always option n.
    auto text = CFRef<CFStringRef>::Adopt(item->createNthItemNameCFString(static_cast<int>(count)));
    if (!text) text = CFRef<CFStringRef>::Adopt(CreateMenuText(item->getNthKeyword(static_cast<int>(count))));
    if (!text) text = CFRef<CFStringRef>::Retain(CFSTR(""));
    AppendMenuItemTextWithCFString(menu, text.get(), 0, 0, nullptr);
  }
  CalcMenuSize(menu);
  // With the maximum equal to the number of options, the popup's value can be used directly as the
  // option number: value 3 is menu item 3 and option 3.
  SetControl32BitMaximum(popup, static_cast<SInt32>(count));
  SetControlVisibility(popup, true, true);
}

// Enables all the menu items whatever the item is, undoing an earlier EnableOnly1MenuItem. Without
// a menu n is 0 and the loop does not run.
void UI_HuevantaDialogBase::enableMenuItems(HuevantaItem*, ControlRef popup) {
  MenuRef menu = GetControlPopupMenuHandle(popup);
  for (UInt16 i = 1, n = menu != nullptr ? CountMenuItems(menu) : 0; i <= n; ++i) EnableMenuItem(menu, i);
}

// A null item is not turned away as in fillPopup: the group's reference becomes 0 and itemOf then
// gives null for it.
void UI_HuevantaDialogBase::fillRadioGroup(HuevantaItem* item, ControlRef group) {
  if (group == nullptr) return;
  SetControlReference(group, reinterpret_cast<SRefCon>(item));
  InitializeRadioGroups(item, group);
}

// `value` is an option number, not a checked state, so it has to be translated through the item's
// on and off options.
void UI_HuevantaDialogBase::setCheckbox(HuevantaItem* item, ControlRef checkBox, int value) {
  if (item == nullptr || checkBox == nullptr) return;
  SetControlReference(checkBox, reinterpret_cast<SRefCon>(item));
  SetControl32BitValue(checkBox, checkBoxOptions(item).checks(value) ? 1 : 0);
}

// Acts on the two plain states; a mixed state changes nothing in the item.
void UI_HuevantaDialogBase::setPPDFromCheckBox(ControlRef checkBox, HuevantaItem* item) {
  if (checkBox == nullptr || item == nullptr) return;
  switch (GetControl32BitValue(checkBox)) {
    case 0:
      setPPDControlOnOff(item, false);
      break;
    case 1:
      setPPDControlOnOff(item, true);
      break;
    default:
      break;
  }
  // The box is set again from what the item now holds. If the item has no option for the side the
  // user chose, nothing was stored and the box goes back to the old state.
  SetControl32BitValue(checkBox, checkBoxOptions(item).checks(item->getValue()) ? 1 : 0);
}

// Finds which option numbers, counted from 1, stand for off and on. A side that no option stands
// for is 0.
UI_HuevantaDialogBase::CheckBoxOptions UI_HuevantaDialogBase::checkBoxOptions(HuevantaItem* item) {
  // In order of preference: a plain switch's own names first.
  static char const* const kOff[] = {"OFF", "False", "None", "No"};
  static char const* const kOn[] = {"ON", "True"};
  CheckBoxOptions options;
  if (item == nullptr) return options;
  // The order of the names decides, not the order of the options: an item that lists No before OFF
  // gets OFF as its off option.
  auto first = [this, item](auto const& names) {
    for (char const* name : names)
      if (long const option = findItemKeyword(item, name, nullptr)) return option;
    return 0L;
  };
  options.off = first(kOff);
  options.on = first(kOn);
  // No third keyword but a second one means exactly two options. With three or more, the other
  // side would be a guess, so it stays 0.
  if (item->getNthKeyword(3) == nullptr && item->getNthKeyword(2) != nullptr) {
    // Two options: the one not named stands for the other side.
    if (options.on == 0 && options.off != 0) options.on = options.off == 1 ? 2 : 1;
    // An item with the options Adaptive and None has None as off, number 2, so on becomes 1. If
    // neither option is named, both sides stay 0.
    if (options.off == 0 && options.on != 0) options.off = options.on == 1 ? 2 : 1;
  }
  return options;
}

void UI_HuevantaDialogBase::setPPDFromPopup(HuevantaItem* item, long value) {
  if (item == nullptr) return;
  item->setValue(value);
  mChanged = true;
}

// No selected button, or one without an option number, leaves both the item and `mChanged` as they
// were.
void UI_HuevantaDialogBase::setPPDFromRadioGroup(ControlRef group, HuevantaItem* item) {
  if (group == nullptr || item == nullptr) return;
  const long option = radioButtonOption(group);
  if (option < 1) return;
  item->setValue(option);
  mChanged = true;
}

// Picks the option by its keyword, ignoring case, and returns its number from 1. With 0 no option
// matched, and the item keeps its value.
long UI_HuevantaDialogBase::setByValueKeyword(HuevantaItem* item, char const* keyword) {
  if (item == nullptr || keyword == nullptr) return 0;
  char buffer[kHuevantaTextSize] = {};
  long number = 1;
  for (char const* k = item->getFirstKeyword(buffer, sizeof buffer, nullptr, 0); k != nullptr;
       k = item->getNextKeyword(buffer, sizeof buffer, nullptr, 0), ++number) {
    // The text to compare is in the buffer that the keyword calls fill; `k` only tells whether
    // there was another option.
    if (SameText(buffer, keyword)) {
      item->setValue(number);
      mChanged = true;
      return number;
    }
  }
  return 0;
}

// A sheet needs a window to hang from, so without a parent it is not shown at all.
void UI_HuevantaDialogBase::show() {
  if (mWindow == nullptr) return;
  if (!IsSheetWindow(mWindow)) {
    ShowWindow(mWindow);
    SelectWindow(mWindow);
  } else if (mParent != nullptr) {
    ShowSheetWindow(mWindow, mParent);
  }
}

void UI_HuevantaDialogBase::hide() {
  // A click from this showing means nothing once the window is gone.
  mLastClick = nullptr;
  if (mWindow == nullptr) return;
  if (!IsSheetWindow(mWindow)) {
    HideWindow(mWindow);
    // The parent is brought to the front by hand for an ordinary window; a sheet is attached to
    // its parent and needs no such step.
    if (mParent != nullptr) SelectWindow(mParent);
  } else {
    HideSheetWindow(mWindow);
  }
}

// The handler must go before its UPP, because events are delivered through that UPP. Clearing both
// fields makes a repeated call harmless and lets a handler be installed again.
void UI_HuevantaDialogBase::removeEventHandler() {
  if (mHandler != nullptr) RemoveEventHandler(mHandler);
  if (mHandlerUPP != nullptr) DisposeEventHandlerUPP(mHandlerUPP);
  mHandler = nullptr;
  mHandlerUPP = nullptr;
}

// Ends the loop that waitForResponse runs. It neither hides the window nor takes back values
// already set in the items.
void UI_HuevantaDialogBase::onCancel() {
  if (mModal && mWindow != nullptr) QuitAppModalLoopForWindow(mWindow);
}

void UI_HuevantaDialogBase::onOK() {
  if (mModal && mWindow != nullptr) QuitAppModalLoopForWindow(mWindow);
}

void UI_HuevantaDialogBase::setStandardButtonTitles() {
  struct Button {
    ControlID id;
    CFStringRef key;
    bool growRight;
  };
  Button const buttons[] = {{kOKButtonID, CFSTR("OK"), true}, {kCancelButtonID, CFSTR("Cancel"), false}};
  for (Button const& b : buttons) {
    ControlRef button = getControlByID(b.id.signature, b.id.id);
    auto title = CFRef<CFStringRef>::Adopt(GetDialogsLocalizedString(b.key));
    // A button the window lacks, or a title that cannot be had, skips that button only, which
    // keeps its NIB title.
    if (button == nullptr || !title) continue;
    SetControlTitleWithCFString(button, title.get());
    ControlUtils::SizeControl(button, mWindow, b.growRight);
  }
}

// Does not return until the modal loop is quit, which onOK and onCancel do when `mModal` is set.
// The loop does not show the window, so show() has to come first.
OSStatus UI_HuevantaDialogBase::waitForResponse() {
  mModal = true;
  if (mWindow == nullptr) return errInvalidWindowRef;
  return RunAppModalLoopForWindow(mWindow);
}

// Null before the window is built, after disposeWindow and for an ID the window lacks, so callers
// test the result.
ControlRef UI_HuevantaDialogBase::getControlByID(OSType signature, int id) {
  if (mWindow == nullptr) return nullptr;
  ControlID const controlID = {signature, id};
  ControlRef control = nullptr;
  if (GetControlByID(mWindow, &controlID, &control) != noErr) return nullptr;
  return control;
}

void UI_HuevantaDialogBase::DrawControlByID(OSType signature, int id) {
  if (ControlRef control = getControlByID(signature, id)) Draw1Control(control);
}

// A text that is neither an on nor an off name gives false both ways, so false for on does not
// mean off.
bool UI_HuevantaDialogBase::checkForBooleanValue(char const* text, bool on) {
  return on ? SameText(text, "ON") || SameText(text, "True") : SameText(text, "OFF") || SameText(text, "False");
}

// False means the item has no option for that side; nothing is stored and `mChanged` is not set.
bool UI_HuevantaDialogBase::setPPDControlOnOff(HuevantaItem* item, bool on) {
  CheckBoxOptions const options = checkBoxOptions(item);
  long const option = on ? options.on : options.off;
  if (option == 0) return false;
  item->setValue(option);
  mChanged = true;
  return true;
}

// `n` counts from 1. The buffer must hold kHuevantaTextSize bytes, as no size is passed. It is
// emptied before the look-up, so a missing option leaves an empty string and gives 0.
int UI_HuevantaDialogBase::getIndKeyword(HuevantaItem* item, char* buffer, int n) {
  if (item == nullptr || buffer == nullptr || n < 1) return 0;
  buffer[0] = '\0';
  char const* keyword = item->getNthKeyword(n);
  if (keyword == nullptr) return 0;
  CopyItemText(buffer, kHuevantaTextSize, keyword);
  return static_cast<int>(std::strlen(buffer));
}

long UI_HuevantaDialogBase::getDisplayNameFromKeyword(HuevantaItem* item, char const* keyword, char* nameBuffer) {
  if (item == nullptr || keyword == nullptr) return 0;
  char k[kHuevantaTextSize] = {};
  char name[kHuevantaTextSize] = {};
  long number = 1;
  for (char const* p = item->getFirstKeyword(k, sizeof k, name, sizeof name); p != nullptr;
       p = item->getNextKeyword(k, sizeof k, name, sizeof name), ++number) {
    if (!SameText(k, keyword)) continue;
    // Copies the whole array, not just the text, so the caller's buffer must be kHuevantaTextSize
    // bytes even for a short name. Without a match it is not written.
    if (nameBuffer != nullptr) std::memcpy(nameBuffer, name, sizeof name);
    return number;
  }
  return 0;
}

// Returns the option's number from 1, or 0. The match ignores case, and the buffer, which may be
// null, gets the item's own spelling: asking for OFF can give back Off.
long UI_HuevantaDialogBase::findItemKeyword(HuevantaItem* item, char const* keyword, char* keywordBuffer) {
  if (item == nullptr || keyword == nullptr) return 0;
  char k[kHuevantaTextSize] = {};
  long number = 1;
  for (char const* p = item->getFirstKeyword(k, sizeof k, nullptr, 0); p != nullptr;
       p = item->getNextKeyword(k, sizeof k, nullptr, 0), ++number) {
    if (!SameText(k, keyword)) continue;
    if (keywordBuffer != nullptr) std::memcpy(keywordBuffer, k, sizeof k);
    return number;
  }
  return 0;
}

void UI_HuevantaDialogBase::setHuevantaControlTitle(ControlRef control, HuevantaItem* item, bool withColon) {
  if (control == nullptr || item == nullptr) return;
  CFStringRef name = nullptr;
  // The full name, also with characters the application encoding lacks.
  if (item->getFeatureDisplayNameCFString(name)) {
    auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutableCopy(kCFAllocatorDefault, 0, name));
    // The name is released here even when the copy failed, since the item hands over a reference
    // of its own.
    CFRelease(name);
    const CFIndex length = title ? CFStringGetLength(title.get()) : 0;
    if (length > 0) {
      // A name that already ends in a colon gets no second one.
      if (withColon && CFStringGetCharacterAtIndex(title.get(), length - 1) != ':')
        CFStringAppend(title.get(), CFSTR(":"));
      ControlUtils::SetControlTitle(control, title.get());
    }
  }
  SetControlVisibility(control, true, true);
  SetControlReference(control, reinterpret_cast<SRefCon>(item));
  // Sized last, since the width depends on the title set above. An item without a name keeps the
  // control's present title and is still shown and tied to the item.
  ControlUtils::SizeControl(control, mWindow, true);
}

// Ties the control to its item and fills in what it offers: menu, radio buttons or check box
// title. The selection comes from setHuevantaControl, which must run afterwards because a popup's
// maximum is set here.
void UI_HuevantaDialogBase::setHuevantaControlData(ControlRef control, HuevantaItem* item) {
  if (control == nullptr || item == nullptr) return;
  SetControlReference(control, reinterpret_cast<SRefCon>(item));
  SetControlVisibility(control, true, true);
  switch (KindOf(control)) {
    case kControlKindPopupButton:
      fillPopup(item, control);
      break;
    case kControlKindRadioGroup:
      fillRadioGroup(item, control);
      break;
    case kControlKindCheckBox: {
      CFStringRef name = nullptr;
      if (item->getFeatureDisplayNameCFString(name)) {
        ControlUtils::SetControlTitle(control, name);
        CFRelease(name);
      }
      SetControlReference(control, reinterpret_cast<SRefCon>(item));
      break;
    }
    default:
      break;
  }
}

// Shows an option number in the control without storing it in the item; a caller that wants both
// sets the item first, since updateUIControl runs at the end.
void UI_HuevantaDialogBase::setHuevantaControl(ControlRef control, HuevantaItem* item, short value, bool onlyOne) {
  if (item == nullptr || control == nullptr) return;
  switch (KindOf(control)) {
    case kControlKindPopupButton: {
      SetControl32BitValue(control, value);
      MenuRef menu = GetControlPopupMenuHandle(control);
      if (menu == nullptr) break;
      // Leaves the chosen option as the only one the user can pick. Otherwise all menu items are
      // enabled again, so an earlier restriction does not linger.
      if (onlyOne) {
        EnableOnly1MenuItem(menu, static_cast<MenuItemIndex>(value));
      } else {
        enableMenuItems(item, control);
      }
      break;
    }
    case kControlKindCheckBox:
      setCheckbox(item, control, value);
      break;
    case kControlKindRadioGroup:
      // A button's place in the group need not be its option number, so the button is looked up by
      // the option it holds.
      selectRadioButtonHolding(control, value);
      break;
    default:
      break;
  }
  updateUIControl(item, control, value);
}

// The way back from setHuevantaControl: stores the user's choice in the item and then runs the
// rules. The `value` passed in is stored for a popup only; a check box or radio group is read from
// the control itself.
void UI_HuevantaDialogBase::setPPDFromControl(ControlRef control, HuevantaItem* item, int value) {
  if (item == nullptr || control == nullptr) return;
  switch (KindOf(control)) {
    case kControlKindPopupButton:
      setPPDFromPopup(item, value);
      break;
    case kControlKindCheckBox:
      setPPDFromCheckBox(control, item);
      // A check box's state and a group's button number are no option numbers: the rules get the option the
      // control now stands for, as they get a popup's.
      value = static_cast<int>(item->getValue());
      break;
    case kControlKindRadioGroup:
      setPPDFromRadioGroup(control, item);
      value = static_cast<int>(item->getValue());
      break;
    default:
      break;
  }
  updateUIControl(item, control, value);
}

OSStatus UI_HuevantaDialogBase::setHuevantaControlFontInfo(ControlRef control, short font, short size, short style) {
  return ControlUtils::setControlFontInfo(control, font, size, style, -1);
}

void UI_HuevantaDialogBase::recordClick(ControlRef control) {
  // A radio button's reference is an option number, not an item: the click counts for its group.
  if (KindOf(control) == kControlKindRadioButton) {
    ControlRef group = nullptr;
    // A radio button outside a radio group is recorded as itself.
    if (GetSuperControl(control, &group) == noErr && KindOf(group) == kControlKindRadioGroup) control = group;
  }
  mLastClick = control;
}

// The click may be older than the window's present controls, so validity is tested before the
// control is asked for its owner, and the owner must be this window. A `kind` of 0 accepts any
// control.
ControlRef UI_HuevantaDialogBase::lastClickedControl(OSType kind) const {
  if (mLastClick == nullptr || mWindow == nullptr || !IsValidControlHandle(mLastClick)) return nullptr;
  if (GetControlOwner(mLastClick) != mWindow) return nullptr;
  if (kind != 0 && KindOf(mLastClick) != kind) return nullptr;
  return mLastClick;
}

// Works for controls whose reference was set to an item or to 0. A radio button in a group holds
// an option number there, which must not be used as a pointer.
HuevantaItem* UI_HuevantaDialogBase::itemOf(ControlRef control) {
  return control == nullptr ? nullptr : reinterpret_cast<HuevantaItem*>(GetControlReference(control));
}

// Returns the position of the button selected, or 0. If the buttons hold options 3 and 1, option 1
// selects button 2. An option below 1 skips the search and clears the selection.
SInt32 UI_HuevantaDialogBase::selectRadioButtonHolding(ControlRef group, long option) {
  UInt16 count = 0;
  if (group == nullptr || CountSubControls(group, &count) != noErr) return 0;
  for (SInt32 button = 1; option >= 1 && button <= count; ++button) {
    if (radioButtonOption(group, button) != option) continue;
    SetControl32BitValue(group, button);
    return button;
  }
  // No button stands for the option: the group shows none selected rather than one whose option does not print.
  SetControl32BitValue(group, 0);
  return 0;
}

// Button 0 asks for the selected one. With none selected the group's value is 0 too, and the
// result is 0, as it is for a position past the last button.
long UI_HuevantaDialogBase::radioButtonOption(ControlRef group, SInt32 button) {
  if (group == nullptr) return 0;
  if (button == 0) button = GetControl32BitValue(group);
  ControlRef radio = nullptr;
  // The test for less than 1 comes before the cast, which would turn a negative position into a
  // large positive one.
  if (button < 1 || GetIndexedSubControl(group, static_cast<UInt16>(button), &radio) != noErr) return 0;
  return static_cast<long>(reinterpret_cast<intptr_t>(GetControlReference(radio)));
}
