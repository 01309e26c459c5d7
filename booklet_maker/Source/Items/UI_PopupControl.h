// UI_PopupControl: a Carbon popup button (with its title) bound to a PPD popup option.
#pragma once

#include <Carbon/Carbon.h>

#include "OptionControlEvents.h"

class CString;
class PPDXPopupControl;

class UI_PopupControl {
 public:
  // Finds ('Cntl', id) and ('Ttle', id); with both, fills the popup and installs its handler.
  UI_PopupControl(WindowRef window, UInt32 id, PPDXPopupControl* option);
  // Only binds the popup to the option.
  UI_PopupControl(ControlRef popup, PPDXPopupControl* option);
  ~UI_PopupControl();

  UI_PopupControl(UI_PopupControl const&) = delete;
  UI_PopupControl& operator=(UI_PopupControl const&) = delete;

  // Titles the popup after the option, fills its menu from the option's items and selects its value.
  bool Initialize();
  // Keeps the first n items of the menu and adds n placeholder items; the maximum becomes n.
  void ChangeControlMaximum(int n);
  // The option takes its own popup's value; false for another control.
  bool ProcessPopupCommand(ControlRef control);
  // Installs the click and hit handler on the popup once; false when it cannot be installed.
  bool InstallEventHandler();
  // Removes the handler.
  void RemoveEventHandler();
  // Selects a menu item and redraws.
  void SetValue(short value);
  // Selects the option's default.
  void SetToDefault();
  // Renames the 1-based menu item.
  void ChangeMenuItemText(int index, CString const& text);
  // Binds another option and refills the menu.
  void ResetPopup(PPDXPopupControl* option);

  // Both controls were found and set up.
  bool isReady() const { return mReady; }

  // Clicks and hits on the popup.
  static OSStatus PopupControlHandler(EventHandlerCallRef callRef, EventRef event, void* userData);

 private:
  PPDXPopupControl* mOption = nullptr;
  WindowRef mWindow = nullptr;
  bool mReady = false;
  ControlRef mPopup = nullptr;
  ControlRef mTitle = nullptr;
  OptionControlHandler mHandler;
};
