// UI_TwoWayCommDialog: the dialog in which the user enters the printer's address for two-way mode.
#include "UI_TwoWayCommDialog.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "PDEBundle.h"
#include "UI_NUVAlert.h"

namespace {

// Asks for a printer address and returns it to the caller. ShowTwoWayCommDialog builds the dialog,
// and waitforResults shows it, waits and copies mAddress out on OK. mAddress is the shared state:
// the constructor or setServerName fills it, show puts it into the edit field, and onOK reads the
// field back into it. validateInput judges the field's current text and reports bad input through
// UI_NUVAlert.
constexpr SInt16 kSmallFontSize = 11;

void CopyAddress(char* target, std::size_t capacity, char const* source) {
  // The target becomes an empty string before the source is looked at, so a null source clears it.
  // A long source is cut to leave room for the terminator: capacity 4 and "printer" give "pri".
  if (target == nullptr || capacity == 0) return;
  target[0] = '\0';
  if (source == nullptr) return;
  std::size_t length = std::strlen(source);
  if (length >= capacity) length = capacity - 1;
  std::memcpy(target, source, length);
  target[length] = '\0';
}

// The result is the receiver's to release: setCaption adopts it, and validateInput passes it to an
// alert that takes it over.
CFStringRef BidiString(CFStringRef key) { return PDEBundle::GetLocalizedCFStringFromFile(key, CFSTR("BidiStrings")); }

}  // namespace

UI_TwoWayCommDialog::UI_TwoWayCommDialog(WindowRef parent, char const* address, CFStringRef printerName,
                                         bool allowEmpty)
    : UI_DialogWait(parent), mAllowEmpty(allowEmpty) {
  // Retained because the caller keeps its own reference; a null name becomes an empty string, so
  // show has a string to put in the control.
  mPrinterName = CFRef<CFStringRef>::Retain(printerName != nullptr ? printerName : CFSTR(""));
  CopyAddress(mAddress, sizeof(mAddress), address);
  InitializeUI();
}

UI_TwoWayCommDialog::~UI_TwoWayCommDialog() {
  removeEventHandler();
  if (mNib != nullptr) DisposeNibReference(mNib);
  if (mWindow != nullptr) DisposeWindow(mWindow);
}

void UI_TwoWayCommDialog::InitializeUI() {
  if (!createWindowFromBundleNib(CFSTR("BidiUI"), CFSTR("Two Way Communcations"), mNib)) return;
  setStandardButtonTitles();
  mAddressField = getControlByID('paed', 0);
  mPrinterNameText = getControlByID('pnam', 0);
  // Both controls are required. Leaving here keeps mValid false, and ShowTwoWayCommDialog then
  // returns false without showing anything.
  if (mAddressField == nullptr || mPrinterNameText == nullptr) return;

  auto title = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("TWO_WAY_TITLE")));
  // A lookup that returns the key itself found no translation, so the title from the NIB stays
  // instead of showing "TWO_WAY_TITLE" to the user.
  if (title &&
      CFStringCompare(title.get(), CFSTR("TWO_WAY_TITLE"), static_cast<CFStringCompareFlags>(0)) != kCFCompareEqualTo) {
    SetWindowTitleWithCFString(mWindow, title.get());
  }
  installEventHandler(mWindow);
  setCaption('pncp', CFSTR("PRINTER_NAME"), false);
  setCaption('pacp', CFSTR("PRINTER_ADDR"), false);
  setCaption('pdcp', CFSTR("IP_OR_DNS_NAME"), true);
  setCaption('ptit', CFSTR("ENTER_TWO_WAY"), false);
  setCaption('pres', CFSTR("NO_IP_ADDRESS"), true);
  mValid = true;
}

void UI_TwoWayCommDialog::setCaption(OSType signature, CFStringRef key, bool small) {
  ControlRef caption = getControlByID(signature, 0);
  if (caption == nullptr) return;
  if (small) setFontInfo(caption, 0, kSmallFontSize, 0);
  auto text = CFRef<CFStringRef>::Adopt(BidiString(key));
  CFStringRef value = text.get();
  if (value != nullptr) {
    SetControlData(caption, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(value), &value);
  }
}

void UI_TwoWayCommDialog::show() {
  if (mWindow == nullptr) return;
  if (mPrinterNameText != nullptr) {
    CFStringRef name = mPrinterName.get();
    SetControlData(mPrinterNameText, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(name), &name);
    Draw1Control(mPrinterNameText);
  }
  if (mAddressField != nullptr) {
    auto text = CFRef<CFStringRef>::Adopt(
        CFStringCreateWithCString(kCFAllocatorDefault, mAddress, GetApplicationTextEncoding()));
    // If mAddress cannot be converted from the application encoding, the field starts out empty.
    CFStringRef value = text ? text.get() : CFSTR("");
    SetControlData(mAddressField, kControlEntireControl, kControlEditTextCFStringTag, sizeof(value), &value);
    Draw1Control(mAddressField);
    ActivateControl(mAddressField);
    SetKeyboardFocus(mWindow, mAddressField, kControlEditTextPart);
  }
  UI_DialogWait::show();
}

UInt32 UI_TwoWayCommDialog::waitforResults(char* address, std::size_t capacity) {
  // Cleared before each run so that an answer from an earlier run cannot be taken for this one.
  mOwnResult = 0;
  show();
  waitForUser();
  // On any other result the caller's buffer is left untouched.
  if (mOwnResult == kDialogResultOK) CopyAddress(address, capacity, mAddress);
  return mOwnResult;
}

bool UI_TwoWayCommDialog::validateAddress(char const* address) {
  if (address == nullptr) return true;
  for (char const* c = address; *c != '\0'; ++c) {
    unsigned char byte = static_cast<unsigned char>(*c);
    if (byte > 127 || !(std::isalnum(byte) || byte == '-' || byte == '.')) return false;
  }
  return true;
}

std::size_t UI_TwoWayCommDialog::getServerNameField(char* buffer, std::size_t capacity) {
  if (mAddressField == nullptr || buffer == nullptr || capacity == 0) return 0;
  CFStringRef text = nullptr;
  if (GetControlData(mAddressField, kControlEntireControl, kControlEditTextCFStringTag, sizeof(text), &text, nullptr) !=
      noErr) {
    return 0;
  }
  auto owned = CFRef<CFStringRef>::Adopt(text);
  // Whole characters up to the limit: a longer text is cut, never taken for an empty one, and a
  // character the encoding lacks becomes '?', which the address check then rejects.
  std::size_t limit = std::min(capacity, kAddressCapacity) - 1;
  CFIndex length = 0;
  if (owned) {
    CFStringGetBytes(owned.get(), CFRangeMake(0, CFStringGetLength(owned.get())), GetApplicationTextEncoding(), '?',
                     false, reinterpret_cast<UInt8*>(buffer), static_cast<CFIndex>(limit), &length);
  }
  // When empty text is not allowed the buffer is not written at all, so callers clear it first, as
  // validateInput and onOK do.
  if (length == 0 && !mAllowEmpty) return 0;
  // The terminator fits because length is at most limit: a 256-byte buffer takes 255 bytes of text
  // and the zero at index 255.
  buffer[length] = '\0';
  return static_cast<std::size_t>(length);
}

int UI_TwoWayCommDialog::validateInput() {
  char field[kAddressCapacity] = {};
  getServerNameField(field, sizeof(field));
  CFStringRef line1 = nullptr;
  if (field[0] != '\0') {
    if (validateAddress(field)) return 1;
    // Text that is present but malformed gets its own message; empty text reaches the other
    // branch, where it is accepted or answered with a beep.
    line1 = BidiString(CFSTR("INVALID_IP_ADDRESS"));
  } else {
    if (mAllowEmpty) return 1;
    SysBeep(1);
    line1 = BidiString(CFSTR("IP_NOT_CONFIG"));
  }
  // The alert takes over both strings.
  UInt32 answer = UI_NUVAlert::TellUser(line1, BidiString(CFSTR("PRESS_OKAY")), 0x202, mWindow);
  // Cancel in the alert gives -1; other answers give 0. The flags 0x202 include kAlertLine2Small
  // but not kAlertHideCancel, so the Cancel button stays available for this.
  return answer == kDialogResultCancel ? -1 : 0;
}

void UI_TwoWayCommDialog::onOK() {
  mOwnResult = kDialogResultOK;
  char field[kAddressCapacity] = {};
  getServerNameField(field, sizeof(field));
  // The field is read again here, and since the local buffer starts zeroed, a read that yields
  // nothing stores an empty address. waitforResults later copies out this stored value.
  CopyAddress(mAddress, sizeof(mAddress), field);
  hide();
  UI_DialogWait::onOK();
}

void UI_TwoWayCommDialog::onCancel() {
  mOwnResult = kDialogResultCancel;
  hide();
  UI_DialogWait::onCancel();
}

void UI_TwoWayCommDialog::setServerName(char const* address) { CopyAddress(mAddress, sizeof(mAddress), address); }

void UI_TwoWayCommDialog::setPrinterName(CFStringRef name) {
  mPrinterName = CFRef<CFStringRef>::Retain(name != nullptr ? name : CFSTR(""));
}

bool UI_TwoWayCommDialog::ShowTwoWayCommDialog(char const* address, CFStringRef printerName, char* addressOut,
                                               std::size_t capacity, WindowRef parent, bool allowEmpty) {
  if (addressOut == nullptr || capacity == 0) return false;
  UI_TwoWayCommDialog dialog(parent, address, printerName, allowEmpty);
  if (!dialog.isValid()) return false;
  return dialog.waitforResults(addressOut, capacity) == kDialogResultOK;
}
