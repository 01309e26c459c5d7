// UI_ProgressDialog: a modeless progress window with a title and a caption.
#include "UI_ProgressDialog.h"

// Loads a progress window from the "BidiUI" NIB and fills it through update, which can be called
// again while the window lives; mValid is set only once the window exists.
UI_ProgressDialog::UI_ProgressDialog(CFStringRef title, CFStringRef caption) : UI_DialogWait(nullptr) {
  if (!createWindowFromBundleNib(CFSTR("BidiUI"), CFSTR("Progress Dialog"), mNib)) return;
  setStandardButtonTitles();
  update(title, caption);
  mValid = true;
}

UI_ProgressDialog::~UI_ProgressDialog() {
  removeEventHandler();
  if (mWindow != nullptr) DisposeWindow(mWindow);
  if (mNib != nullptr) DisposeNibReference(mNib);
}

void UI_ProgressDialog::update(CFStringRef title, CFStringRef caption) {
  // The window is null when the NIB failed to load, so a later update does nothing.
  if (mWindow == nullptr) return;
  if (title != nullptr) SetWindowTitleWithCFString(mWindow, title);
  if (caption != nullptr) {
    if (ControlRef text = getControlByID('capt', 1)) {
      SetControlData(text, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(caption), &caption);
    }
  }
}
