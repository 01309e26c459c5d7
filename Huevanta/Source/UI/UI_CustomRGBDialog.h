// UI_CustomRGBDialog: the modal dialog that sets the custom RGB source's gamma and white point.
#pragma once

#include <cstdint>

#include "UI_HuevantaDialogBase.h"

class UI_ExpertColor;

class UI_CustomRGBDialog : public UI_HuevantaDialogBase {
 public:
  // Makes the window "RGBCustomSetup" from the borrowed NIB and fills it from the owner's expert items.
  UI_CustomRGBDialog(IBNibRef nib, UI_ExpertColor* owner, WindowRef parent);
  // Removes the handler; the base disposes the window.
  ~UI_CustomRGBDialog() override;

  // Finds the two items, fills their rows and installs the handler; initialized from then on.
  void Initialize();
  // Fills the gamma and white point rows from the owner's expert item list.
  void verifyRGBControl();
  // Hides both rows until they are filled.
  void hideControls();
  // Installs the window handler once.
  void installEventHandler();
  // Saves both values, shows them and runs modally; returns once OK or Cancel closed the dialog.
  void show() override;
  // Hides; keeps the items; result 1.
  void onOK() override;
  // Hides; puts the saved values back; result 0.
  void onCancel() override;
  // Shows the saved values in the rows (the items stay); true.
  bool revertUserSettings();
  // Makes the items' defaults the saved values and shows them (the items stay); true.
  bool restoreDefaults();
  // 1 after OK, 0 after Cancel.
  int16_t getResult() const { return mResult; }
  // True once the window was made and filled.
  bool isInitialized() const { return mInitialized; }
  // Nothing to react to: the two rows are independent.
  void updateUIControl(HuevantaItem*, ControlRef, int) override {}
  void InitializeRadioGroups(HuevantaItem*, ControlRef) override {}

  // The installed routine: clicks are recorded, OK and Cancel close, menu commands set the clicked row's item.
  static OSStatus CustomRGBDialogEventHandler(EventHandlerCallRef call, EventRef event, void* dialog);

 private:
  // Shows `value` in the row's control {'RGBs', id} when the item is there.
  void showRow(HuevantaItem* item, int id, int16_t value);

  UI_ExpertColor* mOwner;
  HuevantaItem* mGamma = nullptr;
  HuevantaItem* mWhitePoint = nullptr;
  bool mClosed = false;
  bool mInitialized = false;
  int16_t mSavedGamma = 0;
  int16_t mSavedWhitePoint = 0;
  int16_t mResult = 0;
};
