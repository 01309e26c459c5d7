// UI_Panel: the booklet maker pane's view: the NIB pane merged into the dialog, one numeric field per bound
// option and the units popup.
#pragma once

#include <Carbon/Carbon.h>

#include <memory>

#include "BookletMakerData.h"
#include "BookletPanelBase.h"
#include "UI_RangeControl.h"

class UI_Panel : public UI_Panel_Base {
 public:
  // The NIB window's controls for this view's fields and units.
  static constexpr UInt32 kFirstFieldID = 1010;
  static constexpr UInt32 kUnitsPopupID = 1020;

  // Builds the view from the NIB into the dialog's user pane.
  UI_Panel(IBNibRef nib, ControlRef userPane, BookletMakerData* data, CFBundleRef bundle);
  ~UI_Panel() override;

  UI_Panel(UI_Panel const&) = delete;
  UI_Panel& operator=(UI_Panel const&) = delete;

  // The UI_Panel_Base operations.
  void Show() override;
  void Hide() override;
  void ResetUI(BookletMakerData* data) override;
  void CommitUserChanges() override;
  void BuildUI(IBNibRef nib) override;

  // Moves the NIB window's pane control into the user pane and widens `bounds` by it; true when merged.
  bool MergeEmbedUI(WindowRef nibWindow, ControlRef userPane, Rect& bounds);
  // Offsets the control so the NIB layout lands at the pane's top left, centred when the pane is larger.
  void AdjustSubControl(Rect& nibContent, Rect& pane, ControlRef control);
  // Titles the pane, makes the fields and chooses the units; false when the margin field cannot be made.
  bool InitializeUI();
  // Fills the units popup and selects the units.
  void InitializeUnitsMenu(int units);
  // Shows every field in the units.
  void UpdateRangeControlUnits(int units);
  // Rebinds every field to the data object's options and shows its units (the PPD's preferred ones when
  // the print settings held none, as at the build).
  void ResetUIFromCurrentData();
  // The view's event handler: control hits while shown.
  static OSStatus EventHandler(EventHandlerCallRef callRef, EventRef event, void* userData);
  // A hit on the print dialog's own control commits; a units change converts the fields; a hit on the
  // dialog's Cancel is noted. Never handled.
  OSStatus ProcessControlHit(EventRef event, ControlRef control);
  // Commands are left to others.
  OSStatus ProcessCommandEvent(EventRef event, HICommand command, UI_Panel* view);

  // Always true: the fields keep themselves in range.
  bool ValidateUISettings() { return true; }
  // No constraints to check: false.
  bool CheckHardCodedConstraints() { return false; }
  // The print button is left to the dialog.
  OSStatus HandlePrintHit(EventRef, ControlRef) { return eventNotHandledErr; }
  // Shows the data object's values.
  void SetInitialValues() { ResetUIFromCurrentData(); }
  // The units popup back to millimetres.
  void SetOffsetsToDefaults();
  // The units popup to millimetres (1) or inches (anything else).
  void SetUnitsMenu(int units);
  // A caution alert telling that a value is out of range.
  void ShowOutOfRangeErr();
  // Enables or disables the center adjustment controls.
  void ActivateCenterAdjustment(bool active);
  // Finds and titles the center adjustment controls; false when a button is missing.
  bool InitializeCenterAdjustment();
  // Sets the center buttons from the data object's center option.
  void SetCenterAdjustment();
  // Selects "Middle" or "Bottom" by the button clicked.
  void ToggleCenterAdjustment(ControlRef button);
  // Draws the picture of the selected booklet option into the picture control.
  void SetBookletMakerGraphic();
  // Erases and redraws the picture control.
  void EraseBookletMakerGraphic();
  // Draws the bundle's picture name.tif into the control's place in the window.
  void ShowOnePageIcon(CFStringRef name, ControlRef control, long graphicsMode, bool erase);

  // The window was loaded and the fields made; the last toolbox status.
  bool isBuilt() const { return mBuilt; }
  OSStatus status() const { return mStatus; }
  // The field made for slot i (0 to 5), or null.
  UI_RangeControl* field(int slot) const;
  // The units popup, or null.
  ControlRef unitsPopup() const { return mUnitsPopup; }

 private:
  CFStringRef CopyLocalized(CFStringRef key) const;

  BookletMakerData* mData;
  WindowRef mWindow = nullptr;
  EventHandlerUPP mHandlerUPP = nullptr;
  EventHandlerRef mWindowHandler = nullptr;
  EventHandlerRef mPopupHandler = nullptr;
  ControlRef mUserPane;
  ControlRef mUnitsPopup = nullptr;
  ControlRef mGraphic = nullptr;
  UI_RangeControl* mMarginField = nullptr;
  std::unique_ptr<UI_RangeControl> mField[BookletMakerData::kMaxFields];
  bool mBuilt = false;
  CFBundleRef mBundle;
  OSStatus mStatus = noErr;
  ControlRef mCenterTop = nullptr;
  ControlRef mCenterBottom = nullptr;
  ControlRef mCenterTitle = nullptr;
  OSType mPaneSignature = 'BkMk';
  // The dialog's Cancel button was hit since the pane was last shown: the dialog is going away.
  bool mCancelling = false;
};

// The control with that ControlID in the window, or null.
ControlRef getControlByID(WindowRef window, OSType signature, int id);
