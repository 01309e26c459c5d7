// UI_Panel: the image shift pane's view, its controls from the "ImageShift" NIB and their events.
#pragma once

#include <Carbon/Carbon.h>

#include <cstdint>

#include "ImageShiftUnits.h"

class ImageShiftData;

// The ControlID signature and numbers of the pane's controls.
enum : OSType { kImageShiftSignature = 'ImSh' };
enum : SInt32 {
  kAlignBoxID = 4201,
  kUnitsRadioID = 4202,
  kFrontXFieldID = 4203,   // 4203 to 4206: front X, front Y, back X, back Y
  kFrontXArrowsID = 4207,  // 4207 to 4210: their little arrows
  kFrontPictureID = 4211,
  kBackPictureID = 4212,
  kFrontUpButtonID = 4213,  // 4213 to 4216 front up, down, left, right; 4217 to 4220 the back's
  kBackRightButtonID = 4220,
  kFrontLabelID = 4221,
  kBackLabelID = 4222,
  kDefaultsButtonID = 4223,
  kUnitsLabelID = 4224,
  kEnableBoxID = 4225,
  kFrontRangeMinID = 4226,  // 4226 to 4229: front min, front max, back min, back max
  kBackRangeMaxID = 4229
};

// Sides and directions of an offset move.
enum ShiftSide : int { kFrontSide = 1, kBackSide = 2 };
enum ShiftDirection : int { kShiftUp = 1, kShiftDown = 2, kShiftLeft = 3, kShiftRight = 4 };

// The repeat timer's first fire and interval, in seconds.
constexpr EventTimerInterval kArrowHoldDelay = 0.5;
constexpr EventTimerInterval kArrowHoldInterval = 0.1;

class UI_Panel {
 public:
  // Loads the NIB window "ImageShift" and moves its controls into the user pane.
  UI_Panel(IBNibRef nib, ControlRef userPane, ImageShiftData* data, CFBundleRef bundle);
  virtual ~UI_Panel();

  UI_Panel(UI_Panel const&) = delete;
  UI_Panel& operator=(UI_Panel const&) = delete;

  // Installs the event handlers (once) and draws the pictures.
  void Show();
  // Validates the fields, hands what they show to the data object and removes the event handlers; after
  // the dialog's Cancel only removes the handlers.
  void Hide();
  // Takes a new data object (or none), starts its editing over and shows its values; 0.
  OSStatus ResetUI(ImageShiftData* data);
  // Shows the data object's committed values in the controls.
  void ResetUIFromCurrentData();
  // Sets the little arrows' ranges, then shows the data.
  void SetInitialValues();
  // Validates the focused field and hands every control's value to the data object; false when the
  // focused field's entry had to be corrected.
  bool CommitUserChanges();

  // Chooses the portrait or landscape pictures for the next Show.
  void SetIconsSEFOrLEF(bool portrait) { mPortrait = portrait; }
  // Draws the two pictures of the current orientation and places the arrows around them.
  void DrawTiffImages();
  // Draws the bundle's picture name.tif into the picture control, resized to the picture.
  void ShowOnePageIcon(CFStringRef name, ControlRef picture);
  // Places the four arrow buttons of each side around its picture.
  void ArrangeArrows();

  // The align box, the units and the Defaults button.
  void EnableAlignUnitsDefaults();
  void DisableAlignUnitsDefaults();
  // A side's two fields, their little arrows and its four arrow buttons.
  void EnableFrontPageControls();
  void DisableFrontPageControls();
  void EnableBackPageControls();
  void DisableBackPageControls();

  // Editing of the offsets.
  // Validates field `index` against its range: false (with the alert) when it had to be corrected.
  bool ClampControlWithinLimits(double* store, ControlRef field, int index);
  // Validates the four fields; the store of the field `controlID` is kept exact. False at the first failure.
  bool ValidateUISettings(long controlID);
  // The caution alert "Value is out of range.", never two at once.
  void ShowOutOfRangeErr();
  // Shows the value "%5.2f" (the last shown value when equal to hundredths); stores it when asked.
  void SetTextDoubleValue(double* store, ControlRef control, double value);
  // Multiplies and divides the value shown (or stored) in the control.
  void MultiplyTextField(double* store, ControlRef control, double mult, double div);
  // Steps the offset of the side in the direction; false when it stopped at a limit.
  bool MoveOffset(int side, int direction);
  // Handles a field losing the keyboard focus: validation and mirroring; always -9874.
  OSStatus ProcessControlLoseFocus(EventRef event, ControlRef field);
  // Alignment switched on: the back offsets follow the front ones.
  void DoInitialAlignment();
  // Converts every shown offset and range from one units to another.
  void ConvertOffsetDisplays(int oldUnits, int newUnits);
  // The Defaults button: the PPD's defaults and ranges.
  void SetOffsetsToDefaults();
  // Pastes the scrap's text into the field when it makes a value in range.
  void DoPaste(ControlRef field);

  // The panel's handler of control hits, clicks, focus changes and the Paste command.
  static OSStatus EventHandler(EventHandlerCallRef callRef, EventRef event, void* panel);
  // The align box, units, Defaults and enable box; -9874 for other controls (the dialog's Cancel is only noted).
  OSStatus ProcessControlHit(EventRef event, ControlRef control);
  // The dialog's Print button (swallowed while a field is out of range) and the held arrow buttons.
  OSStatus ProcessControlClick(EventHandlerCallRef callRef, EventRef event, ControlRef control);
  // One step of a little arrow or arrow button as the control tracking calls it.
  static void ArrowActionProcPtr(ControlRef control, ControlPartCode part);
  // Passes digits, backspace, ".", "," and "-"; the up and down arrow keys step the offset.
  static ControlKeyFilterResult NumericKeyFilterProcPtr(ControlRef control, SInt16* keyCode, SInt16* charCode,
                                                        EventModifiers* modifiers);
  // One repeat of a held arrow button; stops repeating at a limit.
  static void TimerMouseDownAction(EventLoopTimerRef timer, void* context);

  // 0 to 3 for the offset fields, the ID for the range texts, else 0.
  int GetIndexOfControl(ControlRef control) const;
  // -9874 when every field is within its range, else 0 (the click is swallowed).
  OSStatus HandlePrintHit(EventHandlerCallRef callRef, EventRef event, ControlRef control);
  // True when the value (or the field's text) lies within the offset's range.
  bool ControlIsWithinLimits(double* value, ControlRef field, int index);

  // True when the NIB window was loaded and merged.
  bool Built() const { return mBuilt; }
  // The status of the last toolbox call recorded.
  OSStatus Status() const { return mStatus; }
  // True while the handlers are installed.
  bool Shown() const { return mWindowHandler != nullptr; }
  // The field that last took the keyboard focus (the paste target).
  ControlRef FocusedField() const { return mFocusedField; }

 private:
  // The press-and-hold repeat of one arrow button.
  struct HoldContext {
    UI_Panel* panel;
    int side;
    int direction;
    int index;
    ControlRef field;
  };

  void BuildUI(IBNibRef nib);
  bool MergeEmbedUI(WindowRef nibWindow, ControlRef userPane, Rect& bounds);
  void CacheOneControl(ControlRef control);
  void LocalizeRadioGroup(ControlRef group);
  void AdjustSubControl(Rect const& windowBounds, Rect const& paneBounds, ControlRef control);
  void SetLocalizedTitle(ControlRef control, CFStringRef key);
  void RemoveHandlers();
  // Validates an offset field's text and mirrors it when aligned; false only when it had to be corrected.
  bool TakeFieldText(ControlRef field);
  // Offset `index` stands for `exact` in the current units while its field shows `shown`: set where the
  // pane, not the user, puts a value into a field (a limit, the other side's mirror).
  void HoldOffset(int index, double exact, double shown);
  // The working value of an offset: its exact value, or the field's text before any was taken.
  double WorkingValue(int index, ControlRef field) const;
  // The editing state of a new data object: no value taken yet, the ranges as its texts were made.
  void StartEditing();
  static int SideAndDirectionOf(SInt32 id, int& direction);

  ImageShiftData* mData = nullptr;
  WindowRef mWindow = nullptr;
  EventHandlerUPP mHandlerUPP = nullptr;
  ControlActionUPP mActionUPP = nullptr;
  EventHandlerRef mWindowHandler = nullptr;
  EventHandlerRef mControlHandler[8] = {};
  ControlKeyFilterUPP mKeyFilterUPP = nullptr;
  ControlRef mUserPane = nullptr;
  ControlRef mEnableBox = nullptr;
  ControlRef mAlignBox = nullptr;
  ControlRef mUnitsRadio = nullptr;
  ControlRef mUnitsLabel = nullptr;
  ControlRef mOffsetField[kOffsetCount] = {};
  ControlRef mLittleArrows[kOffsetCount] = {};
  ControlRef mArrowButton[8] = {};
  ControlRef mPicture[2] = {};
  ControlRef mFrontLabel = nullptr;
  ControlRef mBackLabel = nullptr;
  ControlRef mRangeText[kOffsetCount] = {};
  ControlRef mDefaultsButton = nullptr;
  ControlRef mDialogDefaultButton = nullptr;
  ControlRef mFocusedField = nullptr;
  // Per offset: its exact working value in the current units, the value last taken from its text and the
  // units that value was taken in; kept exact so a value converted between units is not cut to two decimals.
  double mOffsetValue[kOffsetCount] = {};
  double mShownValue[kOffsetCount] = {};
  int32_t mValueUnits[kOffsetCount] = {};
  // The units control's value at the last control hit.
  int32_t mHitUnits = kUnitsNone;
  // The dialog's Cancel button was hit since the pane was last shown: the dialog is going away.
  bool mCancelling = false;
  // The four range texts' values (front min, front max, back min, back max) in the current units.
  double mRangeShown[kOffsetCount] = {};
  bool mPortrait = true;
  bool mBuilt = false;
  CFBundleRef mBundle = nullptr;
  OSStatus mStatus = noErr;
};
