// Dialog Manager: standard alerts, run as app-modal windows that the scripted user answers like any dialog.
#pragma once
#include <CoreServices/MacTypes.h>
#include <CoreFoundation/CFBase.h>
#include <Carbon/MacWindows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaqueDialogPtr* DialogRef;
typedef DialogRef DialogPtr;
typedef SInt16 AlertType;
typedef SInt16 DialogItemIndex;
typedef struct OpaqueModalFilterUPP* ModalFilterUPP;

enum { kAlertStopAlert = 0, kAlertNoteAlert = 1, kAlertCautionAlert = 2, kAlertPlainAlert = 3 };
enum { kAlertStdAlertOKButton = 1, kAlertStdAlertCancelButton = 2, kAlertStdAlertOtherButton = 3 };
enum { kStdCFStringAlertVersionOne = 1 };
enum { kHICommandOther = 'othr' };

// The buttons of a standard alert: null texts leave a button out, the default texts say "OK" and "Cancel".
struct AlertStdCFStringAlertParamRec {
  UInt32 version;
  Boolean movable;
  Boolean helpButton;
  CFStringRef defaultText;
  CFStringRef cancelText;
  CFStringRef otherText;
  SInt16 defaultButton;
  SInt16 cancelButton;
  UInt16 position;
  UInt32 flags;
};
typedef struct AlertStdCFStringAlertParamRec AlertStdCFStringAlertParamRec;

// The same with Pascal strings; (ConstStringPtr)-1 asks for the default text.
struct AlertStdAlertParamRec {
  Boolean movable;
  Boolean helpButton;
  ModalFilterUPP filterProc;
  ConstStringPtr defaultText;
  ConstStringPtr cancelText;
  ConstStringPtr otherText;
  SInt16 defaultButton;
  SInt16 cancelButton;
  UInt16 position;
};
typedef struct AlertStdAlertParamRec AlertStdAlertParamRec;

// Fills the parameters of an alert with only an OK button.
OSStatus GetStandardAlertDefaultParams(AlertStdCFStringAlertParamRec* param, UInt32 version);
// Makes a hidden alert with the message, the explanation (may be null) and the buttons asked for.
OSStatus CreateStandardAlert(AlertType alertType, CFStringRef error, CFStringRef explanation,
                             const AlertStdCFStringAlertParamRec* param, DialogRef* outAlert);
// Shows the alert, runs its modal loop until a button is pressed, disposes it and reports the button.
OSStatus RunStandardAlert(DialogRef alert, ModalFilterUPP filterProc, DialogItemIndex* outItemHit);
// Makes and runs an alert from Pascal strings; the button pressed comes back in outItemHit.
OSStatus StandardAlert(AlertType alertType, ConstStr255Param error, ConstStr255Param explanation,
                       const AlertStdAlertParamRec* param, SInt16* outItemHit);
// The alert's window.
WindowRef GetDialogWindow(DialogRef dialog);
// Disposes an alert that was not run.
void DisposeDialog(DialogRef dialog);

#ifdef __cplusplus
}
#endif
