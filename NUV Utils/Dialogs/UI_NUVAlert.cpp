// UI_NUVAlert: an alert of one or two lines from the bundle's "AlertUI" NIB, as a window or a sheet.
#include "UI_NUVAlert.h"

namespace {

// Builds an alert from a NIB window, shows it and hands back the user's answer. The constructors
// take over the texts, and initRefs picks the window, installs the event handler and fills the
// controls, setting mInitialized last. Every TellUser form makes a local alert and calls run,
// which shows and waits only when that flag is set; the destructor then tears the window down
// after the result has been read.
constexpr SInt16 kSmallFontSize = 11;
constexpr SInt16 kSystemFont = 0;
constexpr SInt16 kPlain = 0;

CFStringRef CreateText(char const* text) {
  // Null stays null here, so a missing second line still selects the one-line window in initRefs.
  return text != nullptr ? CFStringCreateWithCString(kCFAllocatorDefault, text, GetApplicationTextEncoding()) : nullptr;
}

}  // namespace

UI_NUVAlert::UI_NUVAlert(CFStringRef line1, CFStringRef line2, UInt32 flags, WindowRef parent, CFStringRef okTitle,
                         CFStringRef cancelTitle)
    : UI_DialogWait(parent),
      mLine2(CFRef<CFStringRef>::Adopt(line2)),
      mLine1(CFRef<CFStringRef>::Adopt(line1)),
      mFlags(flags) {
  // Without a first line nothing is built, and run answers kDialogNotShown; a second line passed
  // alone is still released by mLine2.
  if (mLine1) initRefs(okTitle, cancelTitle);
}

UI_NUVAlert::UI_NUVAlert(char const* line1, char const* line2, UInt32 flags, WindowRef parent)
    : UI_NUVAlert(CreateText(line1), CreateText(line2), flags, parent) {}

UI_NUVAlert::~UI_NUVAlert() {
  // Handlers go before the window they are installed on.
  removeEventHandler();
  if (mWindow != nullptr) DisposeWindow(mWindow);
  if (mNib != nullptr) DisposeNibReference(mNib);
}

void UI_NUVAlert::initRefs(CFStringRef okTitle, CFStringRef cancelTitle) {
  // A parent that is itself a sheet gets no sheet on top: the alert then becomes a plain window.
  // With an ordinary parent and two lines the name is "Two Line Sheet"; with no parent and one
  // line, "One Line".
  bool asSheet = mParent != nullptr && !isSheet(mParent);
  CFStringRef name = asSheet ? (mLine2 ? CFSTR("Two Line Sheet") : CFSTR("One Line Sheet"))
                             : (mLine2 ? CFSTR("Two Line") : CFSTR("One Line"));
  if (!createWindowFromBundleNib(CFSTR("AlertUI"), name, mNib)) return;
  installEventHandler(mWindow);
  setStandardButtonTitles();
  if (mFlags & kAlertHideCancel) {
    ControlRef cancel = getControlByID('canc', 0);
    if (cancel != nullptr) HideControl(cancel);
  }
  // Unlike the two lines, the button titles are not adopted, so they stay the caller's to release.
  if (okTitle != nullptr) {
    if (ControlRef ok = getControlByID('ok  ', 0)) SetControlTitleWithCFString(ok, okTitle);
  }
  if (cancelTitle != nullptr) {
    if (ControlRef cancel = getControlByID('canc', 0)) SetControlTitleWithCFString(cancel, cancelTitle);
  }
  setLine(1, mLine1.get(), (mFlags & kAlertLine1Small) != 0);
  setLine(2, mLine2.get(), (mFlags & kAlertLine2Small) != 0);
  mInitialized = true;
}

void UI_NUVAlert::setLine(SInt32 id, CFStringRef text, bool small) {
  ControlRef line = getControlByID('alrt', id);
  if (line == nullptr || text == nullptr) return;
  if (small) setFontInfo(line, kSystemFont, kSmallFontSize, kPlain);
  // The control data is the CFString reference itself, hence the address and size of the pointer
  // rather than of the characters.
  SetControlData(line, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(text), &text);
}

UInt32 UI_NUVAlert::run() {
  if (!mInitialized) return kDialogNotShown;
  show();
  waitForUser();
  return getResult();
}

UInt32 UI_NUVAlert::TellUser(CFStringRef line1, UInt32 flags, WindowRef parent, CFStringRef okTitle) {
  UI_NUVAlert alert(line1, nullptr, flags, parent, okTitle);
  return alert.run();
}

UInt32 UI_NUVAlert::TellUser(CFStringRef line1, CFStringRef line2, UInt32 flags, WindowRef parent, CFStringRef okTitle,
                             CFStringRef cancelTitle) {
  UI_NUVAlert alert(line1, line2, flags, parent, okTitle, cancelTitle);
  return alert.run();
}

UInt32 UI_NUVAlert::TellUser(char const* line1, UInt32 flags, WindowRef parent) {
  UI_NUVAlert alert(line1, nullptr, flags, parent);
  return alert.run();
}

UInt32 UI_NUVAlert::TellUser(char const* line1, char const* line2, UInt32 flags, WindowRef parent) {
  UI_NUVAlert alert(line1, line2, flags, parent);
  return alert.run();
}
