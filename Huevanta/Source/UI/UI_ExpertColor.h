// UI_ExpertColor: the expert color dialog: one control per expert item, OK, Cancel, Defaults, Update, Custom setup.
#pragma once

#include <Carbon/Carbon.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CFRef.h"
#include "UI_HuevantaDialogBase.h"

class ExpertColorFeatures;
class HuevantaItemList;
class PPDXBooleanControl;
class PPDXPopupControl;
class UI_CustomRGBDialog;
class UI_HuevantaControls;

class UI_ExpertColor : public UI_HuevantaDialogBase {
 public:
  // The Update button's command. The dialog hands it on to its parent window, where the pane that owns the
  // dialog reads the server again on its fetch worker; the pane answers noErr when it started that read.
  enum : UInt32 { kUpdateCommand = 'upda' };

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

  // Takes the features of a finished fetch and their expert item list; a color error code (0 on success). A
  // window that is up is filled again, and set to the defaults when they answer its Update.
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
  // Puts back the snapshot of show(): the items, the custom RGB values, the media-defined profile choice and the
  // pane's separations check box. No rule runs: run on the restored values, a rule would change them again.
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
  // The text the user reads as item i's title: its title, or the static text over a two-way radio group.
  ControlRef shownTitle(int i);
  // Enables or disables control and title of item i (and the item's enabled flag).
  void EnableUIControl(short i);
  void DisableUIControl(short i);
  // Sets the item and shows it.
  void setUIControlToValue(HuevantaItem* item, long value, bool onlyOne);
  // Sets the item to its default and shows it (an item without a default shows what it holds).
  void setUIControlToDefaultValue(HuevantaItem* item, bool onlyOne);
  void setUIControlToDefault(short i, bool onlyOne);
  // Sets item i to its "on" or "off" option (the two a check box stands for) and shows it.
  void setUIControlOnOff(short i, bool on, bool onlyOne);
  // Sets item i to the option with that keyword and shows it.
  void setUIControlByKeyword(short i, char const* keyword);
  void setUIControl(short i, long value);

  // The feature rules: run after every change and every display of a value.
  void updateUIControl(HuevantaItem* item, ControlRef control, int value) override;
  // The two-way radio groups' set-up.
  void InitializeRadioGroups(HuevantaItem* item, ControlRef group) override;
  // A popup shown a value offers the options its item's rules leave it (every option when they hold it to none).
  void enableMenuItems(HuevantaItem* item, ControlRef popup) override;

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

  // The state the rules keep and the diagram draws from.
  struct FlowFlags {
    bool spotColorsOn = false;
    bool pureBlackHandled = false;
    bool blackOverprintOn = false;
    bool blackOverprintForcedOff = false;
    bool rgbSimulationPath = true;
    bool rgbOutputPath = true;
    bool rgbSourceNone = false;
    bool blackOverprintHandled = false;
    bool cmykSimulationNone = false;
  };
  FlowFlags const& flowFlags() const { return mFlags; }
  FlowFlags& flowFlags() { return mFlags; }
  // The recorded NIB bounds of line pane n (1 to 25); false when none are recorded.
  bool recordedRect(short n, Rect* rect) const;
  // The media-defined profile choice shared by every dialog (0 until first set).
  static SInt16 mediaDefinedChoice();
  static void setMediaDefinedChoice(SInt16 choice);

  // The diagram's shapes, filled with the current pen of the current port.
  static void DrawVerticalLine(Rect r);
  static void DrawHorizontalLine(Rect r);
  static void DrawVerticalArrow(Rect r, bool up);
  static void DrawHorizontalArrow(Rect r, bool right);
  static void DrawText(Rect r, CFStringRef text);
  static void DrawEPSText(Rect r);
  static void DrawOtherFormatsText(Rect r);
  // Highlight pen (on) or dimmed pen (off).
  static void setDrawingPen(bool on);

  // The diagram's geometry.
  void setControlRect(short n, bool erase);
  void ShowUIArrow(short n);
  void HideUIArrow(short n);
  bool adjustArrowWidth(short controlID, short n);
  void joinDialogArrows(short a, short b, bool arrow, bool horizontal);

  // The feature rules, one per item kind; see updateUIControl.
  int RGBSourceHandler(HuevantaItem* item, ControlRef control, int value);
  int HandleCMYKSimulationProfile(HuevantaItem* item, ControlRef control, int value);
  int HandleRGBSeperation(HuevantaItem* item, ControlRef control, int value);
  int HandleCYMKSimSpeed(HuevantaItem* item, ControlRef control, int value);
  int HandleSpotColor(HuevantaItem* item, ControlRef control, int value);
  int PureBlacksHandler(HuevantaItem* item, ControlRef control, int value);
  int HandleBlackOverprintStyle(HuevantaItem* item, ControlRef control, int value);
  int HandleBlackOverprint(HuevantaItem* item, ControlRef control, int value);
  // Black overprint is asked for while either of its items (the switch, 10, or the control, 12) holds an option
  // other than off.
  bool blackOverprintAsked();
  // The RGB paths the separation's option keyword lights: its simulation, its output, or both for any other.
  void setRGBPaths(char const* keyword);
  // The device links that replace whole paths in two-way mode; true when one is in use.
  bool CheckForDeviceLink(HuevantaItem* item);
  // The two-way radio groups.
  void setBidiRGBSimulation(HuevantaItem* item, ControlRef group, int value);
  void setBidiCMYKSimulationtion(HuevantaItem* item, ControlRef group);
  void InitializeBidiRGBSimulation(HuevantaItem* item, ControlRef group);
  void InitializeBidiBlackOverprint(HuevantaItem* item, ControlRef group);
  void InitializeBidiCMYKSimSpeed(HuevantaItem* item, ControlRef group);
  // Menu restrictions on item i's popup.
  bool enableRGBCustomSettings(bool enable);
  void enableDefaultandOnValue(short i);
  void enableDefaultandOffValue(short i);
  void enableOffValue(short i);
  void enableSpecificValue(short i, char const* keyword);
  void enableSpecificValues(short i, char const* keyword1, char const* keyword2);
  void enableAllItems(short i);
  // True when the dialog has features with device links.
  bool IsDeviceLinkEnabled() const;
  // True when the PPD's "USEMIXEDMEDIABidi" popup defaults to "ON".
  bool IsBidiMediaDefinedProfileEnabled();
  // The device link names in use, UTF-8 ("" for none).
  std::string const& rgbDeviceLinkName() const { return mRGBDeviceLink; }
  std::string const& cmykDeviceLinkName() const { return mCMYKDeviceLink; }

 protected:
  // Set-up steps of the feature rules that show() and the defaults run.
  virtual void initializeMediaDefinedProfiles(bool refresh);
  virtual void initializePrintGrayAsBlack();
  virtual void InitializeCMYKRenderingStyle();
  virtual void initalizeSpecialConstraints();
  virtual void InitializeDeviceLink();
  // The media-defined profile radio group was clicked.
  virtual void handleMediaDefinedProfileChoice();
  // The diagram: records the panes' bounds and installs the draw routine on every line pane.
  void InitializeLineHandlers();
  // Draws line pane {'Line', id}.
  virtual void DrawLinePane(ControlRef pane, SInt32 id);
  // The diagram's set-up of one item's control once its value is shown, and of the controls left hidden.
  virtual void initializeUIControl(HuevantaItem* item, ControlRef control);
  virtual void adjustHiddenControls();

 private:
  void construct(UI_HuevantaControls* paneControls);
  // Takes the snapshot that Cancel puts back.
  void saveSnapshot();
  // Handles one command of the window; the handler's status.
  OSStatus processCommand(HICommand const& command);
  // True when the Custom setup button has something to open (a custom RGB row) and the PPD does not hide it.
  bool customSetupOffered();
  // True when it is offered and the RGB source is the custom one.
  bool customSetupApplies();
  // The PPD's special option value, or null.
  char const* specialOptionValue(char const* keyword) const;
  // The item with keyword index i in the list, or null.
  HuevantaItem* itemAt(int i) const;
  // Closes an open window as Cancel.
  void closeAsCancel();
  // Asks the parent window's pane to read the server again; beeps when nothing takes the request.
  void requestUpdate();
  // Installs the draw routine on one line pane, which keeps this dialog as its reference.
  void InstallLineHandler(ControlRef pane);
  // The draw routine: draws the pane for the dialog its reference names.
  static void DrawLineProc(ControlRef pane, ControlPartCode part);
  // One thing a line pane draws, in its pen: an erase of its place (but what other panes draw there) or of a
  // rectangle, a line, an arrow, a block or a text.
  struct Stroke {
    enum Shape : uint8_t {
      kErasePlace,
      kEraseRect,
      kVerticalLine,
      kHorizontalLine,
      kRightArrow,
      kDownArrow,
      kUpArrow,
      kBlock,
      kEPSText,
      kOtherFormatsText
    } shape;
    Rect r;
    bool on;
  };
  using Strokes = std::vector<Stroke>;
  // What line pane {'Line', id} draws now, in order: the draw routine paints it, another pane's erase spares it.
  Strokes paneStrokes(ControlRef pane, SInt32 id);
  // The rectangles a stroke paints (an arrow's shaft and the box of its head); none for an erase.
  static std::vector<Rect> paintedParts(Stroke const& stroke);
  // The strokes of the diagram's panes by kind.
  void DrawRGBOutput(SInt32 id, Rect r, Strokes* out);
  void DrawRGBSourceNone(SInt32 id, Rect r, Strokes* out);
  void DrawRGBSimulation(SInt32 id, Rect r, Strokes* out);
  void DrawCMYKSimulation(SInt32 id, Rect r, Strokes* out);
  void DrawSpotColorArrow(SInt32 id, Rect r, Strokes* out);
  void DrawPureBlacksArrow(SInt32 id, Rect r, Strokes* out);
  void DrawBlackOverprintArrow(SInt32 id, Rect r, Strokes* out);
  void DrawRGBSourceArrow(Rect r, Strokes* out);
  // The two halves of line 19 around the black overprint arrow, from both panes' current bounds.
  bool junctionParts(Rect* left, Rect* right);
  // Redraws each line pane of the list.
  void redrawLines(std::initializer_list<int> lines);
  // Erases the shown window and draws its controls, as its update does.
  void redrawWindow();
  // Shows or hides a control of the window by ID (with its redraw or erase).
  void showControlByID(OSType signature, int id, bool show);
  // Shows or hides item i's control and title, whichever of the NIB's controls stands for it.
  void showItemControls(int i, bool show);
  // Where a control on a path is absent or hidden, the path is drawn through its place or not at all: no line
  // of the diagram ends in blank space and no arrowhead stands mid-line. Run after every change of which
  // controls and lines show.
  void hideLooseLines();
  // Whether item i's control shows, and whether line pane n does.
  bool itemShown(int i);
  bool lineShown(short n);
  // The RGB trunk (line 24) from the source or the rendering style to where the output and simulation paths
  // part, always highlighted, and line 3 from there on.
  void layOutRGBTrunk();
  // Lines 18 and 20 reach the control that stands for black overprint.
  void layOutBlackOverprintPath();
  // The shown line panes of the diagram, but `except`.
  std::vector<ControlRef> shownLines(ControlRef except);
  // Erases a pane's place but where another shown line pane draws: the diagram's shapes join end to end, so
  // their panes overlap, and one pane's erase must not cut what another drew, nor leave its own drawing where
  // another pane's place merely lies.
  void erasePane(ControlRef pane, Rect const& r);
  // Redraws the shown line panes but `except` that reach into an erased rectangle.
  void redrawLinesOver(Rect const& erased, ControlRef except);
  // Erases a rectangle of the shown window, then redraws the panes but `pane` that reached into it.
  void eraseLineArea(Rect const& r, ControlRef pane);
  // Gives line pane n these bounds.
  void setLineBounds(short n, Rect const& r);
  // The option keyword of the item's option number into a kHuevantaTextSize buffer; false when none.
  bool keywordOf(HuevantaItem* item, int value, char* keyword);
  // The PPD's popup or boolean with that keyword, or null.
  PPDXPopupControl* ppdPopup(char const* keyword) const;
  PPDXBooleanControl* ppdBoolean(char const* keyword) const;
  // enableDefaultandOnValue and enableDefaultandOffValue with the "ON" or "OFF" keyword.
  void enableDefaultandValue(short i, char const* keyword);
  // Enables only the options with these keywords in item i's popup, showing `show` first when asked.
  void restrictMenu(short i, char const* keep1, char const* keep2, char const* show, bool commit);
  // Enables the popup's menu items of these option numbers and disables the others.
  static void enableOnly(ControlRef popup, std::vector<long> const& options);
  // The options the rules hold the item to now (by number), none when it may take any.
  std::vector<long> heldOptions(HuevantaItem* item);
  // True when the pane's "*NVSeparations" is on: separations combined take no black overprint.
  bool separationsCombined() const;
  // Titles a device link caption with "DevLinkInUse" filled with the name.
  void setDeviceLinkCaption(OSType signature, std::string const& name);
  // Fits a two-way group's radio buttons to their texts: `flow` lines the shown ones up from the group's corner,
  // wrapping below at maxRight; otherwise each keeps its place and grows up to the next.
  void fitRadioButtons(ControlRef group, bool flow, short maxRight);
  // Where the window's controls end on the right.
  short windowRightMargin();
  // Keeps every shown title, caption, check box and radio button short of what stands on its right and of the
  // window's margin, its text cut with an ellipsis where it cannot fit. Run whenever what shows changes.
  void fitTexts();
  // Sets one radio button of a two-way group to an option of the item; the option number, 0 when lacking.
  long setRadioButtonOption(HuevantaItem* item, ControlRef group, UInt16 button, char const* keyword, bool show);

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
  // Whether the pane's separations check box, which the rules enable and disable, was enabled at the snapshot.
  std::optional<bool> mSeparationsEnabled;
  // The media-defined profile choice at the snapshot, which Cancel puts back.
  SInt16 mMediaChoiceAtSnapshot = 0;
  // Two-way, the option of the PPD's output profile popup at the snapshot (the media-defined choice it prints).
  std::optional<long> mOutProfileAtSnapshot;
  bool mFilling = false;
  // The controls are being shown what the items hold (the filling, Defaults): a rule keeps items that cannot go
  // together consistent then, but chooses nothing for the user; that it does only on the user's own change.
  bool mShowingValues = false;
  // A shown window is being filled again: its line panes draw nothing until it is done.
  bool mDiagramHeld = false;
  // Update was pressed and its features have not arrived: they come with the defaults applied.
  bool mUpdateRequested = false;
  FlowFlags mFlags;
  // The NIB bounds of line panes 1 to 25 (entry 0 unused); empty until the window is made.
  std::unique_ptr<Rect[]> mLineRects;
  bool mCustomSetupMoved = false;
  // The CMYK rendering style's control is swapped once per window.
  bool mRenderingStyleSwapped = false;
  // The texts fitTexts cut or narrowed, with what they were before: the whole text and width come back where there
  // is room again.
  struct FittedText {
    CFRef<CFStringRef> full;
    CFRef<CFStringRef> shown;
    short wantedRight;
    short right;
  };
  std::map<ControlRef, FittedText> mFittedTexts;
  bool mRGBLinkInUse = false;
  bool mCMYKLinkInUse = false;
  std::string mRGBDeviceLink;
  std::string mCMYKDeviceLink;
};
