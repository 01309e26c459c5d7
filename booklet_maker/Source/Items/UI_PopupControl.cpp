// UI_PopupControl: filling the popup from its option and handing the user's choice back.
#include "UI_PopupControl.h"

#include "CFRef.h"
#include "CString.h"
#include "ControlUtils.h"
#include "OptionControlEvents.h"
#include "PPDMenuUtils.h"
#include "PPDXPopupControl.h"

// Fills a popup's menu from an option's choices and hands the user's pick back to the option.
// Initialize sets the title, empties the menu, lets SetupMenuFromPPDControl fill it and selects
// the current value. A click or hit then goes through PopupControlHandler to ProcessPopupCommand,
// which stores the selected item number as the option's value. The constructor taking an id does
// the whole set-up, while the one taking a control leaves it to the caller.
UI_PopupControl::UI_PopupControl(WindowRef window, UInt32 id, PPDXPopupControl* option)
    : mOption(option), mWindow(window) {
  const ControlID popupID = {'Cntl', static_cast<SInt32>(id)};
  const ControlID titleID = {'Ttle', static_cast<SInt32>(id)};
  // Both the popup and its title control are required; without either one the wrapper stays not
  // ready and no handler is installed.
  if (window == nullptr || GetControlByID(window, &popupID, &mPopup) != noErr ||
      GetControlByID(window, &titleID, &mTitle) != noErr) {
    return;
  }
  // The handler is installed only once the popup is bound to an option.
  mReady = Initialize() && InstallEventHandler();
}

UI_PopupControl::UI_PopupControl(ControlRef popup, PPDXPopupControl* option)
    : mOption(option), mWindow(popup != nullptr ? GetControlOwner(popup) : nullptr), mPopup(popup) {}

UI_PopupControl::~UI_PopupControl() {
  RemoveEventHandler();
  // The popup may outlive its wrapper: it must not lead back to it.
  if (IsValidControlHandle(mPopup) && GetControlReference(mPopup) == this) SetControlReference(mPopup, nullptr);
}

bool UI_PopupControl::Initialize() {
  if (mPopup == nullptr || mOption == nullptr) return false;
  SetControlReference(mPopup, this);
  auto title = CFRef<CFStringRef>::Adopt(CopyOptionTitle(mOption->CFStringUserName()));
  // A wrapper made from a control has no separate title control, so the popup carries the title
  // itself.
  ControlUtils::SetControlTitle(mTitle != nullptr ? mTitle : mPopup, title.get());
  ControlUtils::setControlFontInfo(mPopup, -1, -1, -1, 0);
  // Empties the menu first, so earlier entries do not mix with the option's choices. If no choices
  // arrive, the maximum stays 0.
  ChangeControlMaximum(0);
  MenuRef menu = GetControlPopupMenuHandle(mPopup);
  if (menu != nullptr && SetupMenuFromPPDControl(mOption, menu) > 0 && CountMenuItems(menu) > 0) {
    // The maximum has to rise before the value is set, because the Control Manager limits a value
    // to the maximum: with it still at 0, a value of 3 would not hold.
    SetControl32BitMaximum(mPopup, CountMenuItems(menu));
    SetControl32BitValue(mPopup, mOption->GetValue());
  }
  return true;
}

void UI_PopupControl::ChangeControlMaximum(int n) {
  if (mPopup == nullptr || n < 0) return;
  MenuRef menu = GetControlPopupMenuHandle(mPopup);
  if (menu == nullptr) return;
  const int count = CountMenuItems(menu);
  // Menu items count from 1, so with 5 items and n = 0 this deletes 5 items starting at item 1.
  if (count > n) DeleteMenuItems(menu, static_cast<MenuItemIndex>(n + 1), static_cast<ItemCount>(count - n));
  for (int i = 0; i < n; ++i) AppendMenuItemTextWithCFString(menu, CFSTR("Menu Item"), 0, 0, nullptr);
  SetControl32BitMaximum(mPopup, n);
}

bool UI_PopupControl::ProcessPopupCommand(ControlRef control) {
  if (control != mPopup || mOption == nullptr) return false;
  mOption->SetValue(GetControl32BitValue(control));
  return true;
}

bool UI_PopupControl::InstallEventHandler() { return mHandler.Install(mPopup, PopupControlHandler, this); }

void UI_PopupControl::RemoveEventHandler() { mHandler.Remove(); }

void UI_PopupControl::SetValue(short value) {
  if (mPopup == nullptr) return;
  SetControlValue(mPopup, value);
  Draw1Control(mPopup);
}

void UI_PopupControl::SetToDefault() {
  if (mOption != nullptr) SetValue(static_cast<short>(mOption->DefaultValue()));
}

void UI_PopupControl::ChangeMenuItemText(int index, CString const& text) {
  MenuRef menu = mPopup != nullptr ? GetControlPopupMenuHandle(mPopup) : nullptr;
  // Index 0, an index past the last item or an empty text leaves the menu unchanged.
  if (menu == nullptr || index < 1 || index > CountMenuItems(menu) || text.Empty()) return;
  auto title = CFRef<CFStringRef>::Adopt(
      CFStringCreateWithCString(kCFAllocatorDefault, static_cast<char const*>(text), GetApplicationTextEncoding()));
  // The conversion gives null when the bytes do not fit the encoding, and the item then keeps its
  // old text.
  if (title) SetMenuItemTextWithCFString(menu, static_cast<MenuItemIndex>(index), title.get());
}

void UI_PopupControl::ResetPopup(PPDXPopupControl* option) {
  // Null is accepted here: the menu is still reset, Initialize stops early, and
  // ProcessPopupCommand refuses until another option is bound.
  mOption = option;
  if (MenuRef menu = mPopup != nullptr ? GetControlPopupMenuHandle(mPopup) : nullptr) resetMenu(menu);
  Initialize();
}

OSStatus UI_PopupControl::PopupControlHandler(EventHandlerCallRef, EventRef event, void* userData) {
  auto wrapper = static_cast<UI_PopupControl*>(userData);
  if (wrapper == nullptr) return noErr;
  return RouteOptionControlEvent(event, wrapper->mPopup,
                                 [wrapper](ControlRef control) { wrapper->ProcessPopupCommand(control); });
}
