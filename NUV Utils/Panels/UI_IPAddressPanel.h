// UI_IPAddressPanel: the printer address panel with its two-way switch and Configure button.
#pragma once

#include <Carbon/Carbon.h>

#include <memory>
#include <string>

#include "CFRef.h"

class UI_TwoWayCommDialog;

enum : UInt32 {
  kIPAddressChanged = 1u << 0,  // the address was changed through the dialog
  kBidiSwitchedOn = 1u << 1     // two-way mode was switched on
};

// Commands the panel posts to the pane's window.
enum : UInt32 { kIPAddressConfirmedCommand = 'IPcm', kBidiModeChangedCommand = 'IPcb' };

class UI_IPAddressPanel {
 public:
  UI_IPAddressPanel(WindowRef window, ControlRef parent, Rect const& bounds, char const* address,
                    CFStringRef printerName, bool bidiMode, bool visible, bool useCheckBox);
  ~UI_IPAddressPanel();
  UI_IPAddressPanel(UI_IPAddressPanel const&) = delete;
  UI_IPAddressPanel& operator=(UI_IPAddressPanel const&) = delete;

  bool isValid() const { return mValid; }
  bool isBidiMode() const { return mBidiMode; }
  // The address (not a copy), or null.
  char const* getIPAddress() const { return mAddress ? mAddress->c_str() : nullptr; }
  ControlRef getControlRef() const { return mUserPane; }
  bool isVisible() const;
  void show();
  void hide();
  // Keeps and shows a non-empty address; a null or empty one leaves no address.
  void setIPAddress(char const* address);
  void setPrinterName(CFStringRef name);
  // Enables or disables the address text and caption.
  void enableBidiUI(bool enable);
  // Sets the check box and applies it; false without a check box.
  bool setCheckBoxState(bool on);
  // Applies the mode asked for by the check box (on without one); true when it is on.
  bool handleBiDi();
  // Switches two-way mode, asking for an address when there is none; the resulting mode.
  bool switchBidiMode(bool on);
  // Runs the address dialog; 'ok  ' or 'not!' (also when asked again while it is open).
  UInt32 ShowTwoWayCommuncationsDialog();
  UInt32 ChangedState() const { return mChanges; }
  void ResetState() { mChanges = 0; }
  // True when the address changed (copied into `buffer` of `capacity` bytes when given); clears the flags.
  bool IPAddressHasChanged(char* buffer, std::size_t capacity);
  // Handles the panel's control events; 0 when handled, else -9874.
  OSStatus HandleIPAddressPanelEvent(EventHandlerCallRef callRef, EventRef event);
  // Forwards to HandleIPAddressPanelEvent and always reports not handled.
  static OSStatus IPAddressPanelEventHandler(EventHandlerCallRef callRef, EventRef event, void* panel);

 private:
  bool BuildControls();
  void PostCommand(UInt32 command);
  // Follows the mouse while the button is down, the part highlighted while it is over the control;
  // true when the button went up over it.
  bool TrackClick(ControlRef control, ControlPartCode part);

  std::unique_ptr<std::string> mAddress;
  CFRef<CFStringRef> mPrinterName;
  bool mBidiMode;
  bool mValid = false;
  ControlRef mAddressText = nullptr;
  ControlRef mBidiSwitch = nullptr;
  ControlRef mAddressCaption = nullptr;
  ControlRef mSeparator = nullptr;
  ControlRef mConfigureButton = nullptr;
  ControlRef mUserPane = nullptr;
  Rect mBounds;
  WindowRef mWindow;
  std::unique_ptr<UI_TwoWayCommDialog> mDialog;
  UInt32 mChanges = 0;
  bool mUseCheckBox;
};
