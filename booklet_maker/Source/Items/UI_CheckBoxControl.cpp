// UI_CheckBoxControl: showing a boolean option as a check box and handing the user's choice back.
#include "UI_CheckBoxControl.h"

#include "CFRef.h"
#include "OptionControlEvents.h"
#include "PPDXBooleanControl.h"

// Ties a check box to a boolean option in both directions. Initialize copies the option's title
// and state to the check box and stores the wrapper as the control's reference. A click or hit
// then reaches CheckBoxControlHandler, which has ProcessBooleanCommand copy the state back. The
// constructor that looks the control up by id runs both set-up steps itself; the one given a
// control leaves Initialize and InstallEventHandler to the caller.
UI_CheckBoxControl::UI_CheckBoxControl(WindowRef window, UInt32 id, PPDXBooleanControl* option)
    : mOption(option), mWindow(window) {
  const ControlID checkBoxID = {'Cntl', static_cast<SInt32>(id)};
  if (window == nullptr || GetControlByID(window, &checkBoxID, &mCheckBox) != noErr) return;
  Initialize();
  mReady = InstallEventHandler();
}

UI_CheckBoxControl::UI_CheckBoxControl(ControlRef checkBox, PPDXBooleanControl* option)
    : mOption(option), mWindow(checkBox != nullptr ? GetControlOwner(checkBox) : nullptr), mCheckBox(checkBox) {}

UI_CheckBoxControl::~UI_CheckBoxControl() {
  // The handler holds this object as its user data, so it must be gone before the object is.
  RemoveEventHandler();
  // The check box may outlive its wrapper: it must not lead back to it.
  if (IsValidControlHandle(mCheckBox) && GetControlReference(mCheckBox) == this)
    SetControlReference(mCheckBox, nullptr);
}

bool UI_CheckBoxControl::Initialize() {
  if (mCheckBox == nullptr || mOption == nullptr) return false;
  SetControlReference(mCheckBox, this);
  if (CFStringRef translation = mOption->CFStringUserName()) SetControlTitleWithCFString(mCheckBox, translation);
  SetControlValue(mCheckBox, mOption->IsTrue() ? 1 : 0);
  return true;
}

bool UI_CheckBoxControl::ProcessBooleanCommand(ControlRef control) {
  if (control != mCheckBox || mOption == nullptr) return false;
  // Only 1 (checked) counts as true; 0 and the mixed value 2 store false.
  mOption->SetValue(GetControlValue(control) == 1);
  return true;
}

void UI_CheckBoxControl::SetToDefault() {
  if (mCheckBox == nullptr || mOption == nullptr) return;
  // Changes the check box alone; the option keeps its value.
  SetControlValue(mCheckBox, mOption->DefaultState() ? 1 : 0);
  Draw1Control(mCheckBox);
}

void UI_CheckBoxControl::ResetCheckBox(PPDXBooleanControl* option) {
  if (option == nullptr) return;
  mOption = option;
  // The handler belongs to the check box, not to the option, so it needs no reinstalling.
  Initialize();
}

bool UI_CheckBoxControl::InstallEventHandler() { return mHandler.Install(mCheckBox, CheckBoxControlHandler, this); }

void UI_CheckBoxControl::RemoveEventHandler() { mHandler.Remove(); }

OSStatus UI_CheckBoxControl::CheckBoxControlHandler(EventHandlerCallRef, EventRef event, void* userData) {
  auto wrapper = static_cast<UI_CheckBoxControl*>(userData);
  if (wrapper == nullptr) return noErr;
  return RouteOptionControlEvent(event, wrapper->mCheckBox,
                                 [wrapper](ControlRef control) { wrapper->ProcessBooleanCommand(control); });
}
