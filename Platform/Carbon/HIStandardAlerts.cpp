// Standard alerts: a window with the message, the explanation and up to three buttons, in a modal loop.
#include "HIObjects.h"
#include <Carbon/Dialogs.h>

#include <CoreFoundation/CFString.h>

// Builds an alert as an ordinary window with static text and push buttons, and reports which
// button closed it. CreateStandardAlert allocates this record and gives it to the window's command
// handler as its data. A button press arrives as a command; AlertCommand stores the matching item
// in itemHit and ends the modal loop, after which RunStandardAlert copies the item out and
// disposes of window and record together. An alert can therefore be run once, and one that is
// created but not run has to go to DisposeDialog. StandardAlert wraps the whole sequence for
// Pascal strings.
struct OpaqueDialogPtr {
  WindowRef window = nullptr;
  DialogItemIndex itemHit = 0;
};

namespace {

const short kAlertWidth = 420;
const short kAlertHeight = 130;
const short kButtonWidth = 80;

OSStatus AlertCommand(EventHandlerCallRef, EventRef event, void* data) {
  auto* alert = static_cast<OpaqueDialogPtr*>(data);
  HICommand command = {};
  GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
  switch (command.commandID) {
    case kHICommandOK:
      alert->itemHit = kAlertStdAlertOKButton;
      break;
    case kHICommandCancel:
      alert->itemHit = kAlertStdAlertCancelButton;
      break;
    case kHICommandOther:
      alert->itemHit = kAlertStdAlertOtherButton;
      break;
    default:
      // Other commands don't end the loop and stay available to other handlers.
      return eventNotHandledErr;
  }
  // itemHit is already set here, because RunStandardAlert reads it as soon as the loop returns.
  QuitAppModalLoopForWindow(alert->window);
  return noErr;
}

void AddText(WindowRef window, const Rect& bounds, CFStringRef text, SInt32 id) {
  ControlRef control = nullptr;
  CreateStaticTextControl(window, &bounds, text, nullptr, &control);
  const ControlID controlID = {'alrt', id};
  SetControlID(control, &controlID);
}

// Places a button by its right edge, on a row from 100 to 120 in the 130-high window. OK with
// right = 408 spans 328 to 408; Cancel with right = 316 spans 236 to 316, which leaves a gap of
// 12. The command ID is what AlertCommand later switches on.
ControlRef AddButton(WindowRef window, short right, CFStringRef title, UInt32 command) {
  const Rect bounds = {kAlertHeight - 30, static_cast<short>(right - kButtonWidth), kAlertHeight - 10, right};
  ControlRef button = nullptr;
  CreatePushButtonControl(window, &bounds, title, &button);
  SetControlCommandID(button, command);
  const ControlID controlID = {command, 0};
  SetControlID(button, &controlID);
  return button;
}

CFStringRef FromPascal(ConstStr255Param text) {
  return text ? CFStringCreateWithPascalString(nullptr, text, kCFStringEncodingMacRoman) : nullptr;
}

}  // namespace

OSStatus GetStandardAlertDefaultParams(AlertStdCFStringAlertParamRec* param, UInt32 version) {
  if (!param || version != kStdCFStringAlertVersionOne) return paramErr;
  *param = AlertStdCFStringAlertParamRec{};
  param->version = version;
  param->movable = true;
  param->defaultButton = kAlertStdAlertOKButton;
  return noErr;
}

OSStatus CreateStandardAlert(AlertType alertType, CFStringRef error, CFStringRef explanation,
                             const AlertStdCFStringAlertParamRec* param, DialogRef* outAlert) {
  if (!outAlert) return paramErr;
  *outAlert = nullptr;
  // The message is required, while the explanation may be null and then gets no text control.
  if (!error || alertType < kAlertStopAlert || alertType > kAlertPlainAlert) return paramErr;
  const Rect bounds = {100, 100, 100 + kAlertHeight, 100 + kAlertWidth};
  auto alert = new OpaqueDialogPtr;
  OSStatus status = CreateNewWindow(kMovableAlertWindowClass, kWindowStandardHandlerAttribute, &bounds, &alert->window);
  if (status != noErr) {
    delete alert;
    return status;
  }
  AddText(alert->window, Rect{12, 70, 50, kAlertWidth - 12}, error, 1);
  if (explanation) AddText(alert->window, Rect{54, 70, 90, kAlertWidth - 12}, explanation, 2);
  CFStringRef ok = CFStringCreateWithCString(nullptr, "OK", kCFStringEncodingMacRoman);
  // The caller's title wins; "OK" covers both a null param and a null defaultText, so the alert
  // has a default button either way.
  const CFStringRef okTitle = param && param->defaultText ? param->defaultText : ok;
  ControlRef okButton = AddButton(alert->window, kAlertWidth - 12, okTitle, kHICommandOK);
  SetWindowDefaultButton(alert->window, okButton);
  if (param && param->cancelText) {
    ControlRef cancelButton =
        AddButton(alert->window, kAlertWidth - 24 - kButtonWidth, param->cancelText, kHICommandCancel);
    SetWindowCancelButton(alert->window, cancelButton);
  }
  if (param && param->otherText) AddButton(alert->window, 12 + kButtonWidth, param->otherText, kHICommandOther);
  CFRelease(ok);
  const EventTypeSpec command = {kEventClassCommand, kEventCommandProcess};
  // The handler keeps the bare record pointer, so the record must live as long as the window does.
  InstallWindowEventHandler(alert->window, AlertCommand, 1, &command, alert, nullptr);
  *outAlert = alert;
  return noErr;
}

// Takes over the alert: it is disposed of even when the loop returns an error, and the caller must
// not use the reference again.
OSStatus RunStandardAlert(DialogRef alert, ModalFilterUPP, DialogItemIndex* outItemHit) {
  if (!alert) return paramErr;
  // Showing comes first because SelectWindow activates only a window that is already visible.
  ShowWindow(alert->window);
  SelectWindow(alert->window);
  const OSStatus status = RunAppModalLoopForWindow(alert->window);
  // Must be read before DisposeDialog frees the record.
  if (outItemHit) *outItemHit = alert->itemHit;
  DisposeDialog(alert);
  return status;
}

OSStatus StandardAlert(AlertType alertType, ConstStr255Param error, ConstStr255Param explanation,
                       const AlertStdAlertParamRec* param, SInt16* outItemHit) {
  if (outItemHit) *outItemHit = 0;
  auto defaultOr = [](ConstStringPtr text, const char* fallback) -> CFStringRef {
    if (!text) return nullptr;
    // A pointer value of -1 asks for the standard title. It has to be caught before FromPascal,
    // which would read it as an address.
    if (text == reinterpret_cast<ConstStringPtr>(-1))
      return CFStringCreateWithCString(nullptr, fallback, kCFStringEncodingMacRoman);
    return FromPascal(text);
  };
  AlertStdCFStringAlertParamRec cfParam;
  // Leaves the three button texts null, so without a param the alert has just its OK button.
  GetStandardAlertDefaultParams(&cfParam, kStdCFStringAlertVersionOne);
  if (param) {
    cfParam.defaultText = defaultOr(param->defaultText, "OK");
    cfParam.cancelText = defaultOr(param->cancelText, "Cancel");
    cfParam.otherText = defaultOr(param->otherText, "Don't Save");
  }
  CFStringRef errorText = FromPascal(error);
  // A Pascal string starts with its length byte, so a zero there means an empty explanation and is
  // treated like none.
  CFStringRef explanationText = explanation && explanation[0] ? FromPascal(explanation) : nullptr;
  DialogRef alert = nullptr;
  OSStatus status = CreateStandardAlert(alertType, errorText, explanationText, &cfParam, &alert);
  // Released before the status check, so a failed creation doesn't leak the strings.
  for (CFStringRef text : {errorText, explanationText, cfParam.defaultText, cfParam.cancelText, cfParam.otherText})
    if (text) CFRelease(text);
  if (status != noErr) return status;
  DialogItemIndex hit = 0;
  status = RunStandardAlert(alert, nullptr, &hit);
  if (outItemHit) *outItemHit = hit;
  return status;
}

WindowRef GetDialogWindow(DialogRef dialog) { return dialog ? dialog->window : nullptr; }

void DisposeDialog(DialogRef dialog) {
  if (!dialog) return;
  // The window goes first, since its command handler still points at the record.
  DisposeWindow(dialog->window);
  delete dialog;
}
