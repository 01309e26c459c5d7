// UI_ExpertColor: the expert color dialog: one control per expert item, OK, Cancel, Defaults, Update, Custom setup.
#pragma once

#include <Carbon/Carbon.h>

#include <memory>

#include "UI_HuevantaDialogBase.h"

class ExpertColorFeatures;
class HuevantaItemList;
class UI_CustomRGBDialog;
class UI_HuevantaControls;

class UI_ExpertColor : public UI_HuevantaDialogBase {
 public:
  // The pane's dialog: keeps the parent window and the pane's extra controls (both borrowed); valid from here on.
  UI_ExpertColor(WindowRef parent, UI_HuevantaControls* paneControls);
  // A dialog on the features' expert item list (null features leave it empty and not current).
  UI_ExpertColor(ExpertColorFeatures* features, WindowRef parent);
  // A dialog on the list at once.
  UI_ExpertColor(HuevantaItemList* list, WindowRef parent);
  // The custom RGB dialog goes first (its window hangs from this one), then the NIB, handler and window.
  ~UI_ExpertColor() override;

  // True from construction until the window is destroyed, and again at the next initializeUI.
  bool isValid() const { return mValid; }
  // True when the items come from the print server.
  bool isBidiMode() const { return mBidi; }
  // The expert item list last handed over, or null.
  HuevantaItemList* getExpertColorItemsList() const { return mList; }
  // True when features with items have arrived since the last reset.
  bool featuresSet() const { return mFeaturesSet; }
  // The dialog every new dialog replaces as the current one, or null.
  static UI_ExpertColor* current();

  // Takes the features of a finished fetch and their expert item list; a color error code (0 on success).
  unsigned long setExpertColorFeatures(ExpertColorFeatures* features);
  // Takes the list and decides the mode from its kind; a color error code (15 for a list of another kind).
  unsigned long setExpertColorItemsList(HuevantaItemList* list);
  // A new fetch begins: an open dialog closes as Cancel (its items are about to go); show() waits for new features.
  void resetExpertColorItemsList();
  // Forgets the features and their list for good (their owner is about to go); an open dialog closes as Cancel.
  void releaseFeatures();

  // Snapshots the items, makes and fills the window and shows it; returns at once.
  void show() override;
  // The same as a sheet over the parent, running modally until OK or Cancel.
  virtual void showmodal();
  // Hides; the items keep their values.
  void onOK() override;
  // Hides; the items get their values from before show() back.
  void onCancel() override;
  // Resets to defaults (the Defaults button).
  void onRevert();

  // Every item, the custom RGB values and the window back to their defaults; nothing without a list.
  void setExpertColorDefaults();
  // Puts back the snapshot of show() and shows it.
  void restoreSettings();
  // The list's snapshot back, by option keyword; true.
  bool revertUserSettings();
  // Every control shows its item's value; false without a list.
  bool syncFeatureSettingsToUI();
  // The list's items to their defaults.
  bool setValuesFromItemList();

  // Alerts the user to a fetch error (titled by the server error text); true for any non-zero code.
  bool handleHuevantaError(unsigned long code);
  // Reports a non-zero code to the user.
  void showHuevantaError(unsigned long code);
  // Opens the custom RGB dialog modally; true when OK closed it.
  bool ShowCustomRGBDialog();

  // Makes the window from the NIB when there is a list and none yet; a color error code.
  unsigned long initializeUI();
  // initializeUI, then fills the window from the items; a color error code.
  unsigned long createHuevantaWindow();
  // Removes the handler, drops the custom RGB dialog and disposes the window; not valid afterwards.
  void destroyHuevantaWindow();
  // Drops the custom RGB dialog; 0.
  int resetUI();
  // resetUI, then initializeUI.
  unsigned long refreshHuevantaUI();
  // Installs the window handler once.
  void installEventHandler();
  // The static texts, the Custom setup title and the window title.
  void initializeStrings();
  // Defaults and Update (two-way mode only), then OK and Cancel.
  void setStandardButtonTitles() override;

  // Hides the Custom setup button when the PPD says so.
  void InitializeSpecialOptions();
  // Finds the option keywords the rules compare against, in either of their two forms; true.
  bool InitializeSpecialKeywords();
  // Ties each item to its title and control and shows its value; a color error code (6 without items).
  unsigned long InitializeUIFromPPD();
  // Clears and hides every item control and title of the window.
  void resetControls();

  // The control and the title of item i, or null.
  ControlRef getHuevantaUIControl(int i);
  ControlRef getHuevantaUITitle(int i);
  // Enables or disables control and title of item i (and the item's enabled flag).
  void EnableUIControl(short i);
  void DisableUIControl(short i);
  // Sets the item and shows it.
  void setUIControlToValue(HuevantaItem* item, long value, bool onlyOne);
  // Shows the item's default (the item itself stays).
  void setUIControlToDefaultValue(HuevantaItem* item, bool onlyOne);
  void setUIControlToDefault(short i, bool onlyOne);
  // Sets item i on or off (by its "ON"/"True" or "OFF"/"False" option) and shows it.
  void setUIControlOnOff(short i, bool on, bool onlyOne);
  // Sets item i to the option with that keyword and shows it.
  void setUIControlByKeyword(short i, char const* keyword);
  void setUIControl(short i, long value);

  // The feature rules: run after every change and every display of a value.
  void updateUIControl(HuevantaItem* item, ControlRef control, int value) override;
  // The two-way radio groups' set-up.
  void InitializeRadioGroups(HuevantaItem* item, ControlRef group) override;

  // The installed routine: clicks recorded, commands dispatched.
  static OSStatus WindowEventHandler(EventHandlerCallRef call, EventRef event, void* dialog);

  // The seven option keywords the rules compare against ("" when the item lacks them).
  enum SpecialKeyword {
    kSepOutput,
    kSepSimulation,
    kSpeedQuick,
    kSpeedFullSource,
    kSpeedFullOutput,
    kOvpText,
    kOvpTextGraphics,
    kSpecialKeywordCount
  };
  char const* specialKeyword(SpecialKeyword which) const { return mKeywords[which]; }
  // True when the Custom setup button is hidden by the PPD.
  bool hidesCustomSetup() const { return mHideCustomSetup; }

 protected:
  // Set-up steps of the feature rules that show() and the defaults run.
  virtual void initializeMediaDefinedProfiles(bool refresh);
  virtual void initializePrintGrayAsBlack();
  virtual void InitializeCMYKRenderingStyle();
  virtual void initalizeSpecialConstraints();
  virtual void InitializeDeviceLink();
  // The media-defined profile radio group was clicked.
  virtual void handleMediaDefinedProfileChoice();
  // The diagram: installs the draw routine on every line pane, which then calls DrawLinePane.
  void InitializeLineHandlers();
  // Draws line pane {'Line', id}.
  virtual void DrawLinePane(ControlRef pane, SInt32 id);
  // The diagram's set-up of one item's control once its value is shown, and of the controls left hidden.
  virtual void initializeUIControl(HuevantaItem* item, ControlRef control);
  virtual void adjustHiddenControls();

 private:
  void construct(UI_HuevantaControls* paneControls);
  // Handles one command of the window; the handler's status.
  OSStatus processCommand(HICommand const& command);
  // The PPD's special option value, or null.
  char const* specialOptionValue(char const* keyword) const;
  // The item with keyword index i in the list, or null.
  HuevantaItem* itemAt(int i) const;
  // Closes an open window as Cancel.
  void closeAsCancel();
  static void DrawLineProc(ControlRef pane, ControlPartCode part);

  ControlUserPaneDrawUPP mDrawUPP = nullptr;
  std::unique_ptr<UI_CustomRGBDialog> mCustomRGB;
  IBNibRef mNib = nullptr;
  HuevantaItemList* mList = nullptr;
  unsigned long mLastError = 0;
  ExpertColorFeatures* mFeatures = nullptr;
  bool mBidi = false;
  bool mHasItems = false;
  bool mValid = false;
  bool mFeaturesSet = false;
  bool mHideCustomSetup = false;
  bool mMediaProfilesSetUp = false;
  char mKeywords[kSpecialKeywordCount][kHuevantaTextSize] = {};
  UI_HuevantaControls* mPaneControls = nullptr;
  // The value a radio group showed while the window was filled: Cancel puts it back.
  HuevantaItem* mRestoreItem = nullptr;
  long mRestoreValue = 0;
  bool mFilling = false;
};
