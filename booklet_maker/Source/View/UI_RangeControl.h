// UI_RangeControl: one numeric field of the booklet pane (title, edit text, little arrows) bound to a PPD range
// option kept in whole millimetres, shown in millimetres or inches.
#pragma once

#include <Carbon/Carbon.h>

#include <cstdint>

class PPDXRangeControl;

// Units a field shows its value in.
enum ConversionUnitType : int32_t { kConvertMillimetres = 1, kConvertInches = 2, kConvertPoints = 3 };

class UI_RangeControl {
 public:
  // Finds ('Ttle', id), ('Edit', id) and ('Arro', id) in the window and, with all three, sets the field up.
  UI_RangeControl(WindowRef window, UInt32 id, PPDXRangeControl* option, CFStringRef initialText,
                  ConversionUnitType unit);
  // Only binds the given controls; the field is not ready.
  UI_RangeControl(ControlRef title, ControlRef edit, ControlRef arrows, PPDXRangeControl* option,
                  CFStringRef initialText, ConversionUnitType unit);
  ~UI_RangeControl();

  UI_RangeControl(UI_RangeControl const&) = delete;
  UI_RangeControl& operator=(UI_RangeControl const&) = delete;

  // Titles the field, shows the text (or the option's value) and installs the handlers; true when installed.
  bool InitializeRange(CFStringRef text);
  // Rebinds the field to an option and shows its value (the shown unit stays).
  void ResetControl(PPDXRangeControl* option, ConversionUnitType unit);
  // Lets go of the option; the field then does nothing until it is rebound.
  void Unbind();
  // Takes what the user entered, then shows the stored value in another unit.
  void SetConversionUnit(ConversionUnitType unit);
  // Stores the shown value into the option when the user changed it since the last commit, unless it is
  // the stored value as shown or no number; the field then shows what is stored.
  void CommitValue();
  // Puts a value beyond the range back to the limit, and a malformed text back to the stored value, with a
  // beep; true when the value was in range (or nothing was entered).
  bool ClampControlWithinLimits();
  // ClampControlWithinLimits, then CommitValue whatever it found; its result.
  bool TakeEntry();
  // Shows the value, kept within the range and rounded to two decimals, as an entry not stored yet.
  void SetTextDoubleValue(double value);
  // Shows the text's value as SetTextDoubleValue does.
  void SetValueFromDoubleCFString(CFStringRef text);
  // Multiplies the shown value by mult and divides it by div (each when not 0).
  void MultiplyTextField(double mult, double div);
  // True when the value lies at or below the maximum (at or above the minimum) in the shown unit, the limit
  // as the field shows it included.
  bool CheckMaxDoubleValue(double value) const;
  bool CheckMinDoubleValue(double value) const;
  // The shown text's value; 0 without text.
  double GetInputtedValueAsDouble() const;
  int32_t GetInputtedValueAsInt() const;
  // One step of the little arrows, stored at once; false when it hit a limit or the entry before it had to
  // be put back.
  bool ProcessActionClick(ControlRef control, ControlPartCode part);
  // Pastes the scrap's text when it is short, numeric and keeps the value in range; false otherwise.
  bool DoPaste();
  // Beeps and posts the out-of-range command to the window.
  void ShowOutOfRangeErr();
  // Installs the key filter, the arrows' action and the event handlers once; false when one failed.
  bool InstallRangeHandlers();
  // Undoes InstallRangeHandlers.
  void RemoveRangeControlHandlers();

  // Enable or disable, show or hide the three controls.
  void Activate();
  void Deactivate();
  void Show();
  void Hide();
  // Sets the title control's title.
  void SetCFTitle(CFStringRef title);
  // Focus is left to the user.
  void SetEditFocus(bool) {}
  // True when the control is the window's default button.
  bool isDefaultButton(ControlRef control) const;
  // A new copy of the shown text (caller releases), or null.
  CFStringRef GetInputtedValueAsCFString() const;
  // Shows a whole number as is.
  void SetValueFromInt(long value);
  // Same as SetTextDoubleValue.
  void SetValueFromDouble(double value) { SetTextDoubleValue(value); }
  // Shows the option's default value.
  void SetToDefault();
  // Converts the shown value between two units.
  void ConvertOffsetDisplays(int oldUnit, int newUnit);

  // The three controls were found and set up; the bound option; the unit shown.
  bool isReady() const { return mReady; }
  PPDXRangeControl* option() const { return mOption; }
  ConversionUnitType currentUnit() const { return mCurrentUnit; }
  // True when the user changed the shown value since the last commit.
  bool changed() const { return mChanged; }
  // The edit text, or null.
  ControlRef editControl() const { return mEdit; }

  // The edit text's key filter: digits, ".", ",", "-" and backspace pass.
  static ControlKeyFilterResult NumericKeyFilterProcPtr(ControlRef control, SInt16* keyCode, SInt16* charCode,
                                                        EventModifiers* modifiers);
  // The little arrows' action procedure.
  static void ArrowActionProc(ControlRef control, ControlPartCode part);
  // Focus, paste, hit and click events of the field.
  static OSStatus UI_RangeControlHandler(EventHandlerCallRef callRef, EventRef event, void* userData);

 private:
  // The option's bounds in the shown unit.
  double MinimumShown() const;
  double MaximumShown() const;
  double ShownFromNative(double value) const;
  double NativeFromShown(double value) const;
  // A value of the option as the field and the summary show it in the current unit.
  double ShownForm(double native) const;
  // The option's whole value for a value entered in the current unit.
  double NativeFromEntry(double value) const;
  // Shows a value already in its shown form, arrows included.
  void ShowText(double shown);
  // Shows the option's stored value: the field then stands for what prints.
  void ShowStored();
  // The shown text (caller releases), or null when the field has none or it is empty.
  CFStringRef CopyText() const;
  void SetText(CFStringRef text);
  bool Bound() const { return mReady && mOption != nullptr; }
  bool IsOwnControl(ControlRef control) const;
  // Applies `apply` to each of the field's controls that still exists.
  template <typename Apply>
  void ForEachLiveControl(Apply apply) const;
  OSStatus HandleFocus(EventRef event);
  OSStatus HandleHit(ControlRef control);
  OSStatus HandleClick(ControlRef control);

  bool mEdited = false;
  EventHandlerUPP mHandlerUPP = nullptr;
  ControlActionUPP mActionUPP = nullptr;
  EventHandlerRef mEditHandler = nullptr;
  EventHandlerRef mArrowsHandler = nullptr;
  EventHandlerRef mWindowHandler = nullptr;
  ControlKeyFilterUPP mKeyFilterUPP = nullptr;
  ControlRef mTitle = nullptr;
  ControlRef mEdit = nullptr;
  ControlRef mArrows = nullptr;
  WindowRef mWindow = nullptr;
  bool mReady = false;
  bool mInstalled = false;
  PPDXRangeControl* mOption = nullptr;
  ConversionUnitType mNativeUnit = kConvertMillimetres;
  ConversionUnitType mCurrentUnit = kConvertMillimetres;
  // Typed, cut, pasted or clamped since the last commit: only then is the shown text stored. Otherwise the
  // field shows its option's stored value.
  bool mChanged = false;
  // Where the last of a row of arrow steps went, in the native unit: the next step goes on from there, while
  // the option holds its nearest whole value.
  double mStepTarget = 0.0;
  bool mStepKnown = false;
};
