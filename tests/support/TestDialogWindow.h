// A print dialog's window for pane tests: a user pane to embed a pane in, and the dialog's Print button.
#pragma once
#include <Carbon/Carbon.h>

class TestDialogWindow {
 public:
  // A shown window of `content` bounds with a user pane at `pane`; a Print button (the OK command,
  // the default button) at `print` unless it is empty.
  TestDialogWindow(Rect const& content, Rect const& pane, Rect const& print = Rect{});
  ~TestDialogWindow();
  TestDialogWindow(TestDialogWindow const&) = delete;
  TestDialogWindow& operator=(TestDialogWindow const&) = delete;

  WindowRef window() const { return mWindow; }
  ControlRef userPane() const { return mUserPane; }
  // The Print button; null when the window has none.
  ControlRef printButton() const { return mPrint; }
  // The first control of the window with that ID, or null.
  ControlRef Control(OSType signature, SInt32 id) const;

 private:
  WindowRef mWindow = nullptr;
  ControlRef mUserPane = nullptr;
  ControlRef mPrint = nullptr;
};
