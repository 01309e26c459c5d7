// A print dialog's window for pane tests.
#include "TestDialogWindow.h"

// Builds the window from the outside in: the root control comes first so that later controls can
// be embedded under it, and the window is shown once its controls exist.
TestDialogWindow::TestDialogWindow(Rect const& content, Rect const& pane, Rect const& print) {
  CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &content, &mWindow);
  ControlRef root = nullptr;
  CreateRootControl(mWindow, &root);
  CreateUserPaneControl(mWindow, &pane, kControlSupportsEmbedding, &mUserPane);
  // The default empty rectangle fails this test, which leaves mPrint null.
  if (print.bottom > print.top && print.right > print.left) {
    CreatePushButtonControl(mWindow, &print, CFSTR("Print"), &mPrint);
    SetControlCommandID(mPrint, kHICommandOK);
    SetWindowDefaultButton(mWindow, mPrint);
  }
  ShowWindow(mWindow);
}

TestDialogWindow::~TestDialogWindow() {
  // Disposing of the window disposes of its controls too, so they are not released separately.
  if (mWindow != nullptr) DisposeWindow(mWindow);
}

ControlRef TestDialogWindow::Control(OSType signature, SInt32 id) const {
  ControlID const controlID = {signature, id};
  ControlRef control = nullptr;
  GetControlByID(mWindow, &controlID, &control);
  return control;
}
