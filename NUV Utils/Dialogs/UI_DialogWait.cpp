// UI_DialogWait: the base of the modal NIB dialogs: window, result, modal loop and command handling.
#include "UI_DialogWait.h"

#include "CFRef.h"
#include "ControlUtils.h"
#include "PDEBundle.h"

// Runs a window from a NIB as an application-modal dialog. A subclass creates the window, installs
// the command handler on it, shows it and then waits. The OK and Cancel commands reach a static
// handler, which calls virtual methods on the dialog; those hide the window, store the result and
// quit the modal loop, so the wait returns and the result can be read.
UI_DialogWait::UI_DialogWait(WindowRef parent) : mParent(parent) {}

// The installed handler holds a raw pointer to this object, so it must be gone before the object
// is.
UI_DialogWait::~UI_DialogWait() { removeEventHandler(); }

bool UI_DialogWait::createWindowFromBundleNib(CFStringRef nibName, CFStringRef windowName, IBNibRef& nib) {
  CFBundleRef bundle = PDEBundle::GetBundle();
  if (bundle == nullptr || CreateNibReferenceWithCFBundle(bundle, nibName, &nib) != noErr) {
    nib = nullptr;
    return false;
  }
  if (CreateWindowFromNib(nib, windowName, &mWindow) != noErr) {
    mWindow = nullptr;
    // The NIB reference stays set here, unlike the failure above, because it was opened and still
    // has to be disposed.
    return false;
  }
  return true;
}

void UI_DialogWait::installEventHandler(WindowRef window) {
  if (mHandler != nullptr || window == nullptr) return;
  static EventTypeSpec const kCommands[] = {{kEventClassCommand, kEventCommandProcess}};
  mHandlerUPP = NewEventHandlerUPP(&UI_DialogWait::CommandHandler);
  // Passing `this` as user data is how the static handler finds its dialog.
  if (InstallWindowEventHandler(window, mHandlerUPP, 1, kCommands, this, &mHandler) != noErr) {
    // Clearing both fields lets a later call pass the guard at the top and try again.
    mHandler = nullptr;
    DisposeEventHandlerUPP(mHandlerUPP);
    mHandlerUPP = nullptr;
  }
}

void UI_DialogWait::removeEventHandler() {
  // The handler goes before its UPP, which it calls through; the nulled fields make a second call,
  // such as the destructor's, do nothing.
  if (mHandler != nullptr) RemoveEventHandler(mHandler);
  mHandler = nullptr;
  if (mHandlerUPP != nullptr) DisposeEventHandlerUPP(mHandlerUPP);
  mHandlerUPP = nullptr;
}

OSStatus UI_DialogWait::CommandHandler(EventHandlerCallRef, EventRef event, void* data) {
  auto* dialog = static_cast<UI_DialogWait*>(data);
  HICommand command{};
  if (GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command) !=
      noErr) {
    return eventNotHandledErr;
  }
  // The command IDs double as result codes: Cancel sends 'not!', whereas 'canc' is the signature
  // its button is looked up by.
  switch (command.commandID) {
    case kDialogResultCancel:
      dialog->onCancel();
      return noErr;
    case kDialogResultOK: {
      int verdict = dialog->validateInput();
      if (verdict == -1)
        dialog->onCancel();
      else if (verdict == 1)
        dialog->onOK();
      // A verdict such as 0 leaves the dialog open, yet the command still counts as handled and
      // goes no further.
      return noErr;
    }
    default:
      return eventNotHandledErr;
  }
}

void UI_DialogWait::waitForUser() {
  if (mWindow == nullptr) return;
  mWaiting = true;
  // Blocks until onOK or onCancel quits the loop, so the command handler must be installed
  // beforehand.
  RunAppModalLoopForWindow(mWindow);
}

ControlRef UI_DialogWait::getControlByID(OSType signature, SInt32 id) const {
  if (mWindow == nullptr) return nullptr;
  ControlID controlID{signature, id};
  ControlRef control = nullptr;
  return GetControlByID(mWindow, &controlID, &control) == noErr ? control : nullptr;
}

void UI_DialogWait::enableOK(bool enable) {
  ControlRef button = getControlByID('ok  ', 0);
  if (button == nullptr) return;
  if (enable)
    EnableControl(button);
  else
    DisableControl(button);
}

void UI_DialogWait::enableCancel(bool enable) {
  ControlRef button = getControlByID('canc', 0);
  if (button == nullptr) return;
  if (enable)
    EnableControl(button);
  else
    DisableControl(button);
}

void UI_DialogWait::onOK() {
  hide();
  // Stored before the loop quits, so the result is set by the time waitForUser returns.
  mResult = kDialogResultOK;
  mWaiting = false;
  QuitAppModalLoopForWindow(mWindow);
}

void UI_DialogWait::onCancel() {
  hide();
  mResult = kDialogResultCancel;
  mWaiting = false;
  QuitAppModalLoopForWindow(mWindow);
}

bool UI_DialogWait::isSheet(WindowRef window) {
  WindowClass windowClass = 0;
  // A window whose class can't be read is treated as an ordinary window.
  if (window == nullptr || GetWindowClass(window, &windowClass) != noErr) return false;
  return windowClass == kSheetWindowClass || windowClass == kSheetAlertWindowClass;
}

void UI_DialogWait::show() {
  if (mWindow == nullptr) return;
  if (isSheet(mWindow)) {
    ShowSheetWindow(mWindow, mParent);
  } else {
    SelectWindow(mWindow);
    ShowWindow(mWindow);
  }
}

void UI_DialogWait::hide() {
  if (mWindow == nullptr) return;
  if (isSheet(mWindow))
    HideSheetWindow(mWindow);
  else
    HideWindow(mWindow);
}

OSStatus UI_DialogWait::setFontInfo(ControlRef control, SInt16 font, SInt16 size, SInt16 style) {
  return ControlUtils::setControlFontInfo(control, font, size, style, -1);
}

void UI_DialogWait::setStandardButtonTitles() {
  ControlRef ok = getControlByID('ok  ', 0);
  if (ok != nullptr) {
    auto title = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFStringFromFile(CFSTR("OK"), CFSTR("Dialogs")));
    // Without a localized title the button keeps its present one and is still sized below.
    if (title) SetControlTitleWithCFString(ok, title.get());
    ControlUtils::SizeControl(ok, mWindow, true);
  }
  ControlRef cancel = getControlByID('canc', 0);
  if (cancel != nullptr) {
    auto title = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFStringFromFile(CFSTR("Cancel"), CFSTR("Dialogs")));
    if (title) SetControlTitleWithCFString(cancel, title.get());
    ControlUtils::SizeControl(cancel, mWindow, false);
  }
}
