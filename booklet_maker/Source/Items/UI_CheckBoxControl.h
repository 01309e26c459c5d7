// UI_CheckBoxControl: a Carbon check box bound to a PPD boolean option.
#pragma once

#include <Carbon/Carbon.h>

#include "OptionControlEvents.h"

class PPDXBooleanControl;

class UI_CheckBoxControl {
 public:
  // Finds ('Cntl', id); when found, titles and sets it from the option and installs its handler.
  UI_CheckBoxControl(WindowRef window, UInt32 id, PPDXBooleanControl* option);
  // Only binds the check box to the option.
  UI_CheckBoxControl(ControlRef checkBox, PPDXBooleanControl* option);
  ~UI_CheckBoxControl();

  UI_CheckBoxControl(UI_CheckBoxControl const&) = delete;
  UI_CheckBoxControl& operator=(UI_CheckBoxControl const&) = delete;

  // Titles the check box after the option and shows its state.
  bool Initialize();
  // The option takes its own check box's state; false for another control.
  bool ProcessBooleanCommand(ControlRef control);
  // Shows the option's default state.
  void SetToDefault();
  // Binds another option (nothing for null) and shows it.
  void ResetCheckBox(PPDXBooleanControl* option);
  // Installs the click and hit handler once; false when it cannot be installed.
  bool InstallEventHandler();
  // Removes the handler.
  void RemoveEventHandler();

  // The check box was found and its handler installed.
  bool isReady() const { return mReady; }

  // Clicks and hits on the check box.
  static OSStatus CheckBoxControlHandler(EventHandlerCallRef callRef, EventRef event, void* userData);

 private:
  PPDXBooleanControl* mOption = nullptr;
  WindowRef mWindow = nullptr;
  bool mReady = false;
  ControlRef mCheckBox = nullptr;
  OptionControlHandler mHandler;
};
