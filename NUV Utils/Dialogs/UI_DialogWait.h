// UI_DialogWait: the base of the modal NIB dialogs: window, result, modal loop and command handling.
#pragma once

#include <Carbon/Carbon.h>

enum : UInt32 { kDialogResultOK = 'ok  ', kDialogResultCancel = 'not!', kDialogNotShown = 'canc' };

class UI_DialogWait {
 public:
  explicit UI_DialogWait(WindowRef parent);
  // Removes the handler; subclasses dispose their windows and NIB references.
  virtual ~UI_DialogWait();
  UI_DialogWait(UI_DialogWait const&) = delete;
  UI_DialogWait& operator=(UI_DialogWait const&) = delete;

  // 1 accepts, -1 cancels, anything else keeps the dialog open.
  virtual int validateInput() { return 1; }
  virtual void enableOK(bool enable);
  virtual void enableCancel(bool enable);
  // Hides the dialog, records 'not!' and ends the modal loop.
  virtual void onCancel();
  // Hides the dialog, records 'ok  ' and ends the modal loop.
  virtual void onOK();
  // Shows a sheet on the parent, any other window selected.
  virtual void show();
  virtual void hide();

  // Installs the command handler on the window, once.
  void installEventHandler(WindowRef window);
  void removeEventHandler();
  // Runs the modal loop until the dialog ends.
  void waitForUser();
  UInt32 getResult() const { return mResult; }
  WindowRef window() const { return mWindow; }
  // The window's control with that ID, or null.
  ControlRef getControlByID(OSType signature, SInt32 id) const;
  // Replaces each non-negative font field of the control's font record; -50 for a null control.
  static OSStatus setFontInfo(ControlRef control, SInt16 font, SInt16 size, SInt16 style);
  // "OK" and "Cancel" from table "Dialogs", each sized to its title.
  void setStandardButtonTitles();
  // True for a sheet or sheet alert window.
  static bool isSheet(WindowRef window);
  // Opens the recorded bundle's NIB into `nib` and makes its window `windowName` the dialog's window;
  // false (with whatever was made kept for the destructor) when the bundle, NIB or window is missing.
  bool createWindowFromBundleNib(CFStringRef nibName, CFStringRef windowName, IBNibRef& nib);

 protected:
  WindowRef mWindow = nullptr;
  UInt32 mResult = 0;
  WindowRef mParent;
  bool mWaiting = false;

 private:
  static OSStatus CommandHandler(EventHandlerCallRef callRef, EventRef event, void* dialog);

  EventHandlerRef mHandler = nullptr;
  EventHandlerUPP mHandlerUPP = nullptr;
};
