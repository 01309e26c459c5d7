// UI_IPAddressPanel: the printer address panel with its two-way switch and Configure button.
#include "UI_IPAddressPanel.h"

#include <algorithm>
#include <cstring>

#include "ControlUtils.h"
#include "CustomCarbonEvent.h"
#include "PDEBundle.h"
#include "PortScope.h"
#include "UI_DialogWait.h"
#include "UI_TwoWayCommDialog.h"

namespace {

// Lays out a small group of controls in a user pane that shows a printer's address and switches
// two-way mode, and answers their clicks. HandleIPAddressPanelEvent sorts events by control ID:
// the switch goes through handleBiDi to switchBidiMode, the button opens the address dialog, whose
// result goes to setIPAddress. Outcomes leave as commands queued for the window and as bits in
// mChanges, which the host reads and clears. The constructor sets mValid last; until then a mode
// switch neither opens the dialog nor posts a command.
constexpr SInt16 kInset = 2;
constexpr SInt16 kMinWidth = 250;
constexpr SInt16 kMinHeight = 50;
constexpr SInt32 kPanelControlID = 10;
constexpr OSType kBidiSignature = 'bidi';
constexpr OSType kConfigureSignature = 'conf';
constexpr EventPriority kPostPriority = 2;

CFRef<CFStringRef> BidiString(CFStringRef key) {
  return CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFStringFromFile(key, CFSTR("BidiStrings")));
}

}  // namespace

UI_IPAddressPanel::UI_IPAddressPanel(WindowRef window, ControlRef parent, Rect const& bounds, char const* address,
                                     CFStringRef printerName, bool bidiMode, bool visible, bool useCheckBox)
    : mBidiMode(bidiMode), mBounds(bounds), mWindow(window), mUseCheckBox(useCheckBox) {
  // Two-way mode cannot start on without an address. BuildControls takes the check box's initial
  // value from mBidiMode, so this has to be settled first.
  if (bidiMode && (address == nullptr || address[0] == '\0')) mBidiMode = false;
  if (window == nullptr) return;
  InsetRect(&mBounds, kInset, kInset);
  if (CreateUserPaneControl(window, &mBounds, kControlSupportsEmbedding, &mUserPane) != noErr) {
    // A null pane is what the destructor, show(), hide() and isVisible() test for, so a panel that
    // failed here can still be used and destroyed.
    mUserPane = nullptr;
    return;
  }
  ControlRef root = nullptr;
  // Controls can only be embedded in a window that has a root control, so one is made before the
  // first EmbedControl.
  if (GetRootControl(window, &root) != noErr) CreateRootControl(window, &root);
  if (parent != nullptr) EmbedControl(mUserPane, parent);
  // Hidden without drawing while the controls are added; the finished panel appears in one step at
  // the end. If BuildControls fails, the pane stays hidden and mValid stays false.
  SetControlVisibility(mUserPane, false, false);

  if (!BuildControls()) return;
  if (address != nullptr && address[0] != '\0')
    setIPAddress(address);
  else
    mBidiMode = false;
  if (printerName != nullptr) setPrinterName(printerName);
  SetControlVisibility(mUserPane, visible, true);
  mValid = true;
}

UI_IPAddressPanel::~UI_IPAddressPanel() {
  mDialog.reset();
  // Disposing the user pane disposes the controls embedded in it.
  if (mUserPane != nullptr) DisposeControl(mUserPane);
}

bool UI_IPAddressPanel::BuildControls() {
  if (PDEBundle::GetBundle() == nullptr) return false;
  SInt16 width = static_cast<SInt16>(mBounds.right - mBounds.left);
  SInt16 height = static_cast<SInt16>(mBounds.bottom - mBounds.top);
  // The constructor has already taken 2 points off each side, so the caller's rectangle must be at
  // least 254 by 54.
  if (width < kMinWidth || height < kMinHeight) return false;

  SInt16 left = mBounds.left;
  SInt16 right = mBounds.right;
  SInt16 top = mBounds.top;

  Rect switchBounds{top, left, static_cast<SInt16>(top + 20), static_cast<SInt16>(left + width / 2)};
  auto useBidi = BidiString(CFSTR("USE_BIDI"));
  if (mUseCheckBox) {
    if (CreateCheckBoxControl(mWindow, &switchBounds, useBidi.get(), mBidiMode ? 1 : 0, true, &mBidiSwitch) != noErr) {
      return false;
    }
    // The switch and the button share the number 10 and differ in signature; the event handler
    // checks both to tell them from other controls of the window.
    ControlID id{kBidiSignature, kPanelControlID};
    SetControlID(mBidiSwitch, &id);
    SetControlCommandID(mBidiSwitch, kBidiSignature);
  } else {
    if (CreateStaticTextControl(mWindow, &switchBounds, useBidi.get(), nullptr, &mBidiSwitch) != noErr) return false;
    // Without a check box the switch is only a label and the mode counts as on, in line with what
    // handleBiDi asks for in that case.
    mBidiMode = true;
  }
  EmbedControl(mBidiSwitch, mUserPane);
  ControlUtils::SizeControl(mBidiSwitch, mWindow, true);
  // Read back after sizing, because the separator starts 5 points to the right of the label's
  // resulting edge, not of the half width planned above.
  GetControlBounds(mBidiSwitch, &switchBounds);

  Rect separatorBounds{top, static_cast<SInt16>(switchBounds.right + 5), static_cast<SInt16>(top + 20), right};
  if (CreateSeparatorControl(mWindow, &separatorBounds, &mSeparator) != noErr) return false;
  EmbedControl(mSeparator, mUserPane);

  SInt16 row2 = static_cast<SInt16>(top + 25);
  Rect captionBounds{row2, left, static_cast<SInt16>(row2 + 40), static_cast<SInt16>(left + width / 3)};
  auto addressCaption = BidiString(CFSTR("PRINTER_ADDR"));
  if (CreateStaticTextControl(mWindow, &captionBounds, addressCaption.get(), nullptr, &mAddressCaption) != noErr) {
    return false;
  }
  EmbedControl(mAddressCaption, mUserPane);

  // The text gets what the caption and the button leave over. At the minimum width of 250 the
  // caption takes 250 / 3 = 83, the gap 5 and the button 140, which leaves 22 points.
  Rect textBounds{row2, static_cast<SInt16>(captionBounds.right + 5), static_cast<SInt16>(row2 + 20),
                  static_cast<SInt16>(right - 140)};
  if (CreateStaticTextControl(mWindow, &textBounds, CFSTR(""), nullptr, &mAddressText) != noErr) return false;
  EmbedControl(mAddressText, mUserPane);

  Rect buttonBounds{row2, static_cast<SInt16>(right - 140), static_cast<SInt16>(row2 + 20), right};
  auto configure = BidiString(CFSTR("CONFIG_BTN"));
  if (CreatePushButtonControl(mWindow, &buttonBounds, configure.get(), &mConfigureButton) != noErr) return false;
  ControlID id{kConfigureSignature, kPanelControlID};
  SetControlID(mConfigureButton, &id);
  SetControlCommandID(mConfigureButton, kConfigureSignature);
  EmbedControl(mConfigureButton, mUserPane);
  ControlUtils::SizeControl(mConfigureButton, mWindow, false);

  // Comes last because it enables or disables the address text and caption made above. With mValid
  // still false it only sets the mode, the enabled state and, if the mode is on, the
  // kBidiSwitchedOn flag.
  handleBiDi();
  return true;
}

bool UI_IPAddressPanel::isVisible() const { return mUserPane != nullptr && IsControlVisible(mUserPane); }

void UI_IPAddressPanel::show() {
  if (mUserPane != nullptr) SetControlVisibility(mUserPane, true, true);
}

void UI_IPAddressPanel::hide() {
  if (mUserPane != nullptr) SetControlVisibility(mUserPane, false, true);
}

void UI_IPAddressPanel::setIPAddress(char const* address) {
  // Copied before the old one goes: the caller may pass the panel's own address back.
  std::unique_ptr<std::string> copy;
  if (address != nullptr && address[0] != '\0') copy = std::make_unique<std::string>(address);
  mAddress = std::move(copy);
  if (!mAddress) return;
  // The move has freed the old string, which the argument may have pointed into; from here on only
  // the new copy may be read.
  address = mAddress->c_str();
  if (mAddressText != nullptr) {
    auto text = CFRef<CFStringRef>::Adopt(
        CFStringCreateWithCString(kCFAllocatorDefault, address, GetApplicationTextEncoding()));
    CFStringRef value = text.get();
    // The conversion gives null when the bytes do not fit the application's text encoding; the
    // control then keeps its previous text, while mAddress already holds the new address.
    if (value != nullptr) {
      SetControlData(mAddressText, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(value), &value);
      Draw1Control(mAddressText);
    }
  }
  if (mDialog) mDialog->setServerName(address);
}

void UI_IPAddressPanel::setPrinterName(CFStringRef name) {
  mPrinterName = CFRef<CFStringRef>::Retain(name);
  if (mDialog) mDialog->setPrinterName(name);
}

void UI_IPAddressPanel::enableBidiUI(bool enable) {
  for (ControlRef control : {mAddressText, mAddressCaption}) {
    if (control == nullptr) continue;
    if (enable)
      EnableControl(control);
    else
      DisableControl(control);
  }
}

// Setting the value from code raises no control hit, so handleBiDi is called directly. The result
// can be false even for `on`: with no address stored, the user may cancel the dialog.
bool UI_IPAddressPanel::setCheckBoxState(bool on) {
  if (!mUseCheckBox || mBidiSwitch == nullptr) return false;
  SetControl32BitValue(mBidiSwitch, on ? 1 : 0);
  return handleBiDi();
}

// Only a switch that ends with the mode on is recorded in mChanges; switching off, or cancelling
// the dialog, adds no flag.
bool UI_IPAddressPanel::handleBiDi() {
  bool asked = !mUseCheckBox || (mBidiSwitch != nullptr && GetControl32BitValue(mBidiSwitch) != 0);
  if (switchBidiMode(asked)) {
    mChanges |= kBidiSwitchedOn;
    return true;
  }
  return false;
}

// Switching on without an address depends on the dialog: OK keeps the mode on, and the dialog's
// own command tells the window; any other result turns it off again. In the other cases of a valid
// panel the mode-changed command is posted.
bool UI_IPAddressPanel::switchBidiMode(bool on) {
  bool mode = on;
  if (on && !mAddress && mValid) {
    mode = ShowTwoWayCommuncationsDialog() == kDialogResultOK;
    if (!mode) {
      // The box was already ticked when the dialog opened, so it is cleared to match the refused
      // mode.
      if (mBidiSwitch != nullptr && mUseCheckBox) SetControl32BitValue(mBidiSwitch, 0);
      PostCommand(kBidiModeChangedCommand);
    }
  } else if (mValid) {
    // The command is only queued, so mBidiMode, assigned below, is up to date by the time the main
    // event loop delivers it.
    PostCommand(kBidiModeChangedCommand);
  }
  mBidiMode = mode;
  enableBidiUI(mode);
  return mode;
}

UInt32 UI_IPAddressPanel::ShowTwoWayCommuncationsDialog() {
  if (mDialog) {
    // Asked again by an event dispatched inside the open dialog's loop: running it again would nest
    // that loop and delete the dialog under the first run, so it is only brought up to date.
    mDialog->setServerName(mAddress ? mAddress->c_str() : "");
    return kDialogResultCancel;
  }
  mDialog = std::make_unique<UI_TwoWayCommDialog>(mWindow, getIPAddress(), mPrinterName.get(), false);
  // A dialog that could not be built counts as cancelled, so switchBidiMode falls back to off.
  UInt32 result = kDialogResultCancel;
  if (mDialog->isValid()) {
    char entered[UI_TwoWayCommDialog::kAddressCapacity] = {};
    result = mDialog->waitforResults(entered, sizeof(entered));
    if (result == kDialogResultOK) {
      // Stored before the command is posted, so a receiver that asks for the address gets the new
      // one. As mDialog is still set, the dialog's server name is updated too.
      setIPAddress(entered);
      mChanges |= kIPAddressChanged;
      PostCommand(kIPAddressConfirmedCommand);
    }
  }
  // A set mDialog means that a dialog is open; without this the next request would be turned away
  // as a nested one.
  mDialog.reset();
  return result;
}

bool UI_IPAddressPanel::IPAddressHasChanged(char* buffer, std::size_t capacity) {
  if (mChanges == 0) return false;
  bool changed = (mChanges & kIPAddressChanged) != 0;
  if (changed && buffer != nullptr && capacity > 0) {
    std::string const empty;
    std::string const& address = mAddress ? *mAddress : empty;
    // One byte is kept for the terminator: a 13-character address in a buffer of 8 bytes is cut to
    // 7 characters and a null. With no address stored, the result is an empty string.
    std::size_t length = std::min(address.size(), capacity - 1);
    std::memcpy(buffer, address.data(), length);
    buffer[length] = '\0';
  }
  // Clears kBidiSwitchedOn as well, so a host that needs that flag must read ChangedState() before
  // this call.
  mChanges = 0;
  return changed;
}

void UI_IPAddressPanel::PostCommand(UInt32 command) {
  HICommand hiCommand{};
  hiCommand.commandID = command;
  CustomCarbonEvent event(hiCommand, mWindow, kEventClassCommand, kEventCommandProcess);
  event.send(nullptr, kPostPriority);
}

OSStatus UI_IPAddressPanel::HandleIPAddressPanelEvent(EventHandlerCallRef, EventRef event) {
  if (!isVisible() || event == nullptr || GetEventClass(event) != kEventClassControl) return eventNotHandledErr;
  ControlRef control = nullptr;
  if (GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof(control), nullptr, &control) !=
          noErr ||
      control == nullptr) {
    return eventNotHandledErr;
  }
  ControlID id{};
  if (GetControlID(control, &id) != noErr || id.id != kPanelControlID) return eventNotHandledErr;
  if (id.signature != kBidiSignature && id.signature != kConfigureSignature) return eventNotHandledErr;
  UInt32 const kind = GetEventKind(event);
  if (kind == kEventControlClick) {
    // For hosts that deliver no hits: a click released outside the control is taken and does nothing.
    bool const checkBox = id.signature == kBidiSignature && mUseCheckBox;
    if (!TrackClick(control, checkBox ? kControlCheckBoxPart : kControlButtonPart)) return noErr;
    // Tracking by hand does not change the box, so it is flipped here, before handleBiDi reads it.
    // For a hit the value is taken as it stands.
    if (checkBox) SetControl32BitValue(control, GetControl32BitValue(control) != 0 ? 0 : 1);
  } else if (kind != kEventControlHit) {
    return eventNotHandledErr;
  }
  if (id.signature == kBidiSignature)
    handleBiDi();
  else
    ShowTwoWayCommuncationsDialog();
  return noErr;
}

bool UI_IPAddressPanel::TrackClick(ControlRef control, ControlPartCode part) {
  // GetMouse answers in the coordinates of the current port, and the control's bounds are compared
  // with them, so the window's port is needed during the whole tracking.
  PortScope port(mWindow);
  ControlPartCode const none = kControlNoPart;
  Rect bounds{};
  GetControlBounds(control, &bounds);
  Point mouse{};
  GetMouse(&mouse);
  bool inside = PtInRect(mouse, &bounds);
  HiliteControl(control, inside ? part : none);
  while (StillDown()) {
    GetMouse(&mouse);
    bool const now = PtInRect(mouse, &bounds);
    // Highlighting changes only when the mouse crosses the control's edge, which avoids redrawing
    // on each pass of the loop.
    if (now != inside) HiliteControl(control, now ? part : none);
    inside = now;
  }
  // Where the button went up decides.
  GetMouse(&mouse);
  HiliteControl(control, none);
  return PtInRect(mouse, &bounds);
}

// The inner result is dropped on purpose of the contract: reporting "not handled" lets the event
// go on to the other handlers, even after the panel has acted on it.
OSStatus UI_IPAddressPanel::IPAddressPanelEventHandler(EventHandlerCallRef callRef, EventRef event, void* panel) {
  if (panel != nullptr) static_cast<UI_IPAddressPanel*>(panel)->HandleIPAddressPanelEvent(callRef, event);
  return eventNotHandledErr;
}
