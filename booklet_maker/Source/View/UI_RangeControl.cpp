// UI_RangeControl: showing, converting, clamping, stepping, pasting and committing one booklet field.
#include "UI_RangeControl.h"

#include <algorithm>
#include <cmath>

#include "BookletMakerKeywords.h"
#include "BookletNumbers.h"
#include "CFRef.h"
#include "ControlUtils.h"
#include "CustomCarbonEvent.h"
#include "NumericField.h"
#include "PPDXElement.h"
#include "PPDXRangeControl.h"

namespace {

constexpr double kPointsPerInch = 72.0;
// The arrows' step in inches.
constexpr double kInchStep = 0.1;
// The command posted when a value is put back into range; nothing handles it.
constexpr UInt32 kRangeErrorCommand = 'RgEr';

struct UnitFactors {
  double mult;
  double div;
};

// Factors that turn a value shown in one unit into another (rows: from, columns: to).
UnitFactors FactorsBetween(int from, int to) {
  static const UnitFactors table[3][3] = {{{1, 1}, {1, kMillimetresPerInch}, {kPointsPerInch, kMillimetresPerInch}},
                                          {{kMillimetresPerInch, 1}, {1, 1}, {kPointsPerInch, 1}},
                                          {{kMillimetresPerInch, kPointsPerInch}, {1, kPointsPerInch}, {1, 1}}};
  if (from < kConvertMillimetres || from > kConvertPoints || to < kConvertMillimetres || to > kConvertPoints)
    return {1, 1};
  return table[from - 1][to - 1];
}

ControlRef FindControl(WindowRef window, OSType signature, UInt32 id) {
  const ControlID controlID = {signature, static_cast<SInt32>(id)};
  ControlRef control = nullptr;
  if (GetControlByID(window, &controlID, &control) != noErr) return nullptr;
  return control;
}

bool LiveControl(ControlRef control) { return control != nullptr && IsValidControlHandle(control); }

}  // namespace

UI_RangeControl::UI_RangeControl(WindowRef window, UInt32 id, PPDXRangeControl* option, CFStringRef initialText,
                                 ConversionUnitType unit)
    : mWindow(window), mOption(option), mNativeUnit(unit), mCurrentUnit(unit) {
  if (option == nullptr || window == nullptr) return;
  mTitle = FindControl(window, 'Ttle', id);
  if (mTitle != nullptr) mEdit = FindControl(window, 'Edit', id);
  if (mEdit != nullptr) mArrows = FindControl(window, 'Arro', id);
  if (mArrows != nullptr) mReady = InitializeRange(initialText);
}

UI_RangeControl::UI_RangeControl(ControlRef title, ControlRef edit, ControlRef arrows, PPDXRangeControl* option,
                                 CFStringRef, ConversionUnitType unit)
    : mTitle(title),
      mEdit(edit),
      mArrows(arrows),
      mWindow(edit != nullptr ? GetControlOwner(edit) : nullptr),
      mOption(option),
      mNativeUnit(unit),
      mCurrentUnit(unit) {}

UI_RangeControl::~UI_RangeControl() { RemoveRangeControlHandlers(); }

bool UI_RangeControl::InitializeRange(CFStringRef text) {
  if (mOption == nullptr || mTitle == nullptr) return false;
  auto title = CFRef<CFStringRef>::Adopt(
      CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, CFSTR("%@: "),
                               mOption->CFStringUserName() ? mOption->CFStringUserName() : CFSTR("")));
  ControlUtils::SetControlTitle(mTitle, title.get());

  if (mEdit != nullptr) {
    if (text == nullptr) {
      ShowStored();
    } else {
      // A text handed in is not the option's value yet.
      SetValueFromDoubleCFString(text);
    }
    SetControlReference(mEdit, this);
  }
  if (mArrows != nullptr) {
    SetControlReference(mArrows, this);
    SetControl32BitMinimum(mArrows, mOption->MinVal());
    SetControl32BitMaximum(mArrows, mOption->MaxVal());
  }
  return InstallRangeHandlers();
}

void UI_RangeControl::ResetControl(PPDXRangeControl* option, ConversionUnitType) {
  mOption = option;
  mEdited = false;
  if (mReady) InitializeRange(nullptr);
}

void UI_RangeControl::Unbind() {
  mOption = nullptr;
  mChanged = false;
  mEdited = false;
  mStepKnown = false;
}

bool UI_RangeControl::InstallRangeHandlers() {
  if (mInstalled) return true;
  if (mEdit == nullptr || mArrows == nullptr || mWindow == nullptr) return false;
  mActionUPP = NewControlActionUPP(ArrowActionProc);
  SetControlAction(mArrows, mActionUPP);
  mKeyFilterUPP = NewControlKeyFilterUPP(NumericKeyFilterProcPtr);
  SetControlData(mEdit, kControlEntireControl, kControlEditTextKeyFilterTag, sizeof(mKeyFilterUPP), &mKeyFilterUPP);
  mHandlerUPP = NewEventHandlerUPP(UI_RangeControlHandler);

  const EventTypeSpec controlEvents[] = {{kEventClassControl, kEventControlSetFocusPart},
                                         {kEventClassCommand, kEventCommandProcess}};
  const EventTypeSpec windowEvents[] = {{kEventClassControl, kEventControlHit},
                                        {kEventClassControl, kEventControlClick}};
  OSStatus status =
      InstallEventHandler(GetControlEventTarget(mEdit), mHandlerUPP, 2, controlEvents, this, &mEditHandler);
  if (status == noErr)
    status = InstallEventHandler(GetControlEventTarget(mArrows), mHandlerUPP, 2, controlEvents, this, &mArrowsHandler);
  if (status == noErr)
    status = InstallEventHandler(GetWindowEventTarget(mWindow), mHandlerUPP, 2, windowEvents, this, &mWindowHandler);
  if (status != noErr) {
    RemoveRangeControlHandlers();
    return false;
  }
  mInstalled = true;
  return true;
}

void UI_RangeControl::RemoveRangeControlHandlers() {
  for (EventHandlerRef* handler : {&mEditHandler, &mArrowsHandler, &mWindowHandler}) {
    if (*handler != nullptr) RemoveEventHandler(*handler);
    *handler = nullptr;
  }
  // The controls may outlive the field: nothing of theirs may lead back to it.
  if (LiveControl(mArrows)) {
    SetControlAction(mArrows, nullptr);
    SetControlReference(mArrows, nullptr);
  }
  if (LiveControl(mEdit)) {
    ControlKeyFilterUPP none = nullptr;
    SetControlData(mEdit, kControlEntireControl, kControlEditTextKeyFilterTag, sizeof(none), &none);
    SetControlReference(mEdit, nullptr);
  }
  if (mHandlerUPP != nullptr) DisposeEventHandlerUPP(mHandlerUPP);
  if (mActionUPP != nullptr) DisposeControlActionUPP(mActionUPP);
  if (mKeyFilterUPP != nullptr) DisposeControlKeyFilterUPP(mKeyFilterUPP);
  mHandlerUPP = nullptr;
  mActionUPP = nullptr;
  mKeyFilterUPP = nullptr;
  mInstalled = false;
}

double UI_RangeControl::ShownFromNative(double value) const {
  if (mNativeUnit == mCurrentUnit) return value;
  if (mNativeUnit == kConvertInches && mCurrentUnit == kConvertMillimetres) return value * kMillimetresPerInch;
  if (mNativeUnit == kConvertMillimetres && mCurrentUnit == kConvertInches) return value / kMillimetresPerInch;
  return value;
}

double UI_RangeControl::NativeFromShown(double value) const {
  if (mNativeUnit == mCurrentUnit) return value;
  if (mNativeUnit == kConvertInches && mCurrentUnit == kConvertMillimetres) return value / kMillimetresPerInch;
  if (mNativeUnit == kConvertMillimetres && mCurrentUnit == kConvertInches) return value * kMillimetresPerInch;
  return value;
}

double UI_RangeControl::ShownForm(double native) const {
  if (mNativeUnit == kConvertMillimetres) return ShownValue(native, mCurrentUnit);
  return RoundToHundredths(ShownFromNative(native));
}

double UI_RangeControl::NativeFromEntry(double value) const {
  if (mNativeUnit == kConvertMillimetres) return MillimetresFromEntry(value, mCurrentUnit);
  return RoundToWhole(NativeFromShown(value));
}

void UI_RangeControl::ShowText(double shown) {
  auto text = CFRef<CFStringRef>::Adopt(CreateShownText(shown));
  SetText(text.get());
  if (LiveControl(mArrows)) {
    SetControl32BitValue(mArrows, ClampToInt32(shown));
    Draw1Control(mArrows);
  }
}

void UI_RangeControl::ShowStored() {
  mChanged = false;
  mStepKnown = false;
  if (mOption != nullptr) ShowText(ShownForm(mOption->GetValue()));
}

double UI_RangeControl::MinimumShown() const { return mOption ? ShownFromNative(mOption->MinVal()) : 0.0; }

double UI_RangeControl::MaximumShown() const { return mOption ? ShownFromNative(mOption->MaxVal()) : 0.0; }

// A limit is shown rounded to two decimals (50 mm shows as 1.97 inches, 5 mm as 0.20); what the field shows
// at a limit is in range.
bool UI_RangeControl::CheckMaxDoubleValue(double value) const {
  const double maximum = MaximumShown();
  return value <= std::max(maximum, RoundToHundredths(maximum));
}

bool UI_RangeControl::CheckMinDoubleValue(double value) const {
  const double minimum = MinimumShown();
  return value >= std::min(minimum, RoundToHundredths(minimum));
}

CFStringRef UI_RangeControl::CopyText() const {
  if (!LiveControl(mEdit)) return nullptr;
  CFStringRef text = nullptr;
  if (GetControlData(mEdit, kControlEditTextPart, kControlEditTextCFStringTag, sizeof(text), &text, nullptr) != noErr)
    return nullptr;
  if (text != nullptr && CFStringGetLength(text) == 0) {
    CFRelease(text);
    return nullptr;
  }
  return text;
}

void UI_RangeControl::SetText(CFStringRef text) {
  if (!LiveControl(mEdit) || text == nullptr) return;
  SetControlData(mEdit, kControlEditTextPart, kControlEditTextCFStringTag, sizeof(text), &text);
  Draw1Control(mEdit);
}

CFStringRef UI_RangeControl::GetInputtedValueAsCFString() const { return CopyText(); }

double UI_RangeControl::GetInputtedValueAsDouble() const {
  auto text = CFRef<CFStringRef>::Adopt(CopyText());
  return NumericField::ValueOf(text.get());
}

int32_t UI_RangeControl::GetInputtedValueAsInt() const {
  auto text = CFRef<CFStringRef>::Adopt(CopyText());
  return text ? CFStringGetIntValue(text.get()) : 0;
}

void UI_RangeControl::SetTextDoubleValue(double value) {
  // Whatever is shown now is no stored value: the next commit stores it.
  mChanged = true;
  mStepKnown = false;
  if (mOption != nullptr && (mCurrentUnit == kConvertMillimetres || mCurrentUnit == kConvertInches)) {
    if (value > MaximumShown()) {
      value = MaximumShown();
    } else if (value < MinimumShown()) {
      value = MinimumShown();
    }
  }
  if (!std::isfinite(value)) value = 0.0;
  ShowText(RoundToHundredths(value));
}

void UI_RangeControl::SetValueFromDoubleCFString(CFStringRef text) { SetTextDoubleValue(NumericField::ValueOf(text)); }

void UI_RangeControl::SetValueFromInt(long value) {
  mChanged = true;
  mStepKnown = false;
  auto text = CFRef<CFStringRef>::Adopt(CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, CFSTR("%ld"), value));
  SetText(text.get());
  if (LiveControl(mArrows)) {
    SetControl32BitValue(mArrows, ClampToInt32(static_cast<double>(value)));
    Draw1Control(mArrows);
  }
}

void UI_RangeControl::SetToDefault() {
  if (mOption != nullptr) SetTextDoubleValue(static_cast<double>(mOption->DefaultValue()));
}

void UI_RangeControl::MultiplyTextField(double mult, double div) {
  auto text = CFRef<CFStringRef>::Adopt(CopyText());
  if (!text) return;
  double value = NumericField::ValueOf(text.get());
  if (value == 0.0) return;
  if (mult != 0.0) value *= mult;
  if (div != 0.0) value /= div;
  SetTextDoubleValue(value);
}

void UI_RangeControl::ConvertOffsetDisplays(int oldUnit, int newUnit) {
  const UnitFactors factors = FactorsBetween(oldUnit, newUnit);
  MultiplyTextField(factors.mult, factors.div);
}

void UI_RangeControl::SetConversionUnit(ConversionUnitType unit) {
  if (unit == mCurrentUnit) return;
  // A value the user entered is stored in the unit it was entered in, before the units change.
  if (Bound()) TakeEntry();
  const ConversionUnitType old = mCurrentUnit;
  mCurrentUnit = unit;
  // The field shows what prints in the new unit: its option's stored value, not the conversion of a text
  // already rounded for showing (20 mm is 0.79 inches and 20.00 mm again, never 20.07).
  if (Bound()) {
    ShowStored();
  } else {
    ConvertOffsetDisplays(old, unit);
  }
  if (mOption != nullptr && LiveControl(mArrows)) {
    if (unit == kConvertInches) {
      SetControl32BitMinimum(mArrows, ClampToInt32(mOption->MinVal() / kMillimetresPerInch));
      SetControl32BitMaximum(mArrows, ClampToInt32(mOption->MaxVal() / kMillimetresPerInch) + 1);
    } else {
      SetControl32BitMinimum(mArrows, mOption->MinVal());
      SetControl32BitMaximum(mArrows, mOption->MaxVal());
    }
  }
}

void UI_RangeControl::CommitValue() {
  if (!Bound() || !mChanged) return;
  auto text = CFRef<CFStringRef>::Adopt(CopyText());
  double value = 0;
  // An emptied field, or one that reads as no number, has nothing to store: the option keeps its value.
  // A text that shows the stored value keeps it too, so a field only touched never prints otherwise.
  if (text && NumericField::Read(text.get(), &value) == NumericField::Reading::kNumber &&
      RoundToHundredths(value) != ShownForm(mOption->GetValue())) {
    mOption->SetValue(ClampToInt32(NativeFromEntry(value)));
  }
  // The field shows what was stored (12.7 mm typed is 12.00, 27 typed on a step of 5 is 25.00).
  ShowStored();
}

bool UI_RangeControl::TakeEntry() {
  const bool kept = ClampControlWithinLimits();
  CommitValue();
  return kept;
}

bool UI_RangeControl::ClampControlWithinLimits() {
  if (!Bound()) return false;
  auto text = CFRef<CFStringRef>::Adopt(CopyText());
  double value = 0;
  switch (text ? NumericField::Read(text.get(), &value) : NumericField::Reading::kNoDigits) {
    case NumericField::Reading::kNumber:
      break;
    case NumericField::Reading::kNoDigits:
      // Nothing entered: the stored value stays, and shows again.
      if (mChanged) ShowStored();
      return true;
    case NumericField::Reading::kMalformed:
      // A typo ("1.2.3", "1-2") is no value: the stored one shows again.
      ShowStored();
      ShowOutOfRangeErr();
      return false;
  }
  const bool shownUnit = mCurrentUnit == kConvertMillimetres || mCurrentUnit == kConvertInches;
  const bool above = !CheckMaxDoubleValue(value);
  const bool below = !above && !CheckMinDoubleValue(value);
  if (!above && !below) return true;
  if (shownUnit || mCurrentUnit == mNativeUnit) SetTextDoubleValue(above ? MaximumShown() : MinimumShown());
  ShowOutOfRangeErr();
  return false;
}

void UI_RangeControl::ShowOutOfRangeErr() {
  SysBeep(1);
  HICommand command = {};
  command.commandID = kRangeErrorCommand;
  CustomCarbonEvent event(command, mWindow, kEventClassCommand, kEventCommandProcess);
  if (event.isValid()) event.send(nullptr, kEventPriorityHigh);
}

bool UI_RangeControl::ProcessActionClick(ControlRef control, ControlPartCode part) {
  if (control != mArrows || !Bound()) return false;
  ControlRef focus = nullptr;
  GetKeyboardFocus(mWindow, &focus);
  if (focus != mEdit) SetKeyboardFocus(mWindow, mEdit, kControlFocusNextPart);

  // What the user entered is taken first, so the step starts from the value that prints; an entry put back
  // or into range (with the beep) is the whole move.
  if (mChanged && !TakeEntry()) return false;

  // A step is the option's increment, in inches a tenth of an inch when that is more; each step is stored
  // at once as the whole millimetres the option takes, and the field shows them. Steps in a row add up
  // from where they went, so ten tenths of an inch are an inch.
  const double increment = static_cast<double>(mOption->Increment());
  double step = mCurrentUnit == kConvertInches ? std::max(NativeFromShown(kInchStep), increment) : increment;
  if (part == kControlDownButtonPart) step = -step;
  const double start = mStepKnown ? mStepTarget : static_cast<double>(mOption->GetValue());
  const double target = start + step;
  const bool above = !CheckMaxDoubleValue(ShownFromNative(target));
  if (above || !CheckMinDoubleValue(ShownFromNative(target))) {
    mOption->SetValue(above ? mOption->MaxVal() : mOption->MinVal());
    ShowStored();
    ShowOutOfRangeErr();
    return false;
  }
  mOption->SetValue(ClampToInt32(RoundToWhole(target)));
  ShowStored();
  mStepTarget = target;
  mStepKnown = true;
  return true;
}

bool UI_RangeControl::DoPaste() {
  if (!Bound()) return false;
  CFRef<CFStringRef> candidate;
  switch (NumericField::CandidateFromScrap(mEdit, candidate)) {
    case NumericField::Paste::kRefused:
      ShowOutOfRangeErr();
      return false;
    case NumericField::Paste::kUnreadable:
      return false;
    case NumericField::Paste::kCandidate:
      break;
  }

  const double value = NumericField::ValueOf(candidate.get());
  mChanged = true;
  mStepKnown = false;
  if (CheckMaxDoubleValue(value) && CheckMinDoubleValue(value)) {
    SetText(candidate.get());
    return true;
  }
  // Beyond the range the field shows the option's default, as the field shows a stored value.
  ShowText(ShownForm(mOption->DefaultValue()));
  ShowOutOfRangeErr();
  return false;
}

template <typename Apply>
void UI_RangeControl::ForEachLiveControl(Apply apply) const {
  for (ControlRef control : {mEdit, mArrows, mTitle})
    if (LiveControl(control)) apply(control);
}

void UI_RangeControl::Activate() {
  ForEachLiveControl([](ControlRef control) { EnableControl(control); });
}

void UI_RangeControl::Deactivate() {
  ForEachLiveControl([](ControlRef control) { DisableControl(control); });
}

void UI_RangeControl::Show() { ForEachLiveControl(ShowControl); }

void UI_RangeControl::Hide() { ForEachLiveControl(HideControl); }

void UI_RangeControl::SetCFTitle(CFStringRef title) {
  if (LiveControl(mTitle) && title != nullptr) ControlUtils::SetControlTitle(mTitle, title);
}

bool UI_RangeControl::isDefaultButton(ControlRef control) const {
  ControlRef defaultButton = nullptr;
  return mWindow != nullptr && GetWindowDefaultButton(mWindow, &defaultButton) == noErr && defaultButton == control;
}

bool UI_RangeControl::IsOwnControl(ControlRef control) const {
  return control == mTitle || control == mEdit || control == mArrows;
}

ControlKeyFilterResult UI_RangeControl::NumericKeyFilterProcPtr(ControlRef control, SInt16*, SInt16* charCode,
                                                                EventModifiers*) {
  if (charCode == nullptr) return kControlKeyFilterBlockKey;
  if (!NumericField::IsNumericKey(*charCode)) return kControlKeyFilterBlockKey;
  if (auto field = static_cast<UI_RangeControl*>(GetControlReference(control))) {
    field->mEdited = true;
    field->mChanged = true;
    field->mStepKnown = false;
  }
  return kControlKeyFilterPassKey;
}

void UI_RangeControl::ArrowActionProc(ControlRef control, ControlPartCode part) {
  if (auto field = static_cast<UI_RangeControl*>(GetControlReference(control)))
    field->ProcessActionClick(control, part);
}

OSStatus UI_RangeControl::HandleFocus(EventRef event) {
  ControlPartCode part = kControlFocusNoPart;
  GetEventParameter(event, kEventParamControlPart, typeControlPartCode, nullptr, sizeof(part), nullptr, &part);
  if (part == kControlFocusNoPart || part == kControlFocusNextPart) {
    if (ClampControlWithinLimits()) CommitValue();
  }
  return eventNotHandledErr;
}

OSStatus UI_RangeControl::HandleHit(ControlRef control) {
  if (IsOwnControl(control)) return noErr;
  // The dialog's Cancel throws the entry away with the dialog: nothing to check or store.
  if (IsWindowCancelButton(control)) return eventNotHandledErr;
  if (!ClampControlWithinLimits()) return noErr;
  CommitValue();
  return eventNotHandledErr;
}

OSStatus UI_RangeControl::HandleClick(ControlRef control) {
  const bool edited = mEdited;
  mEdited = false;
  if (!edited || control == mEdit || IsWindowCancelButton(control)) return eventNotHandledErr;
  // An edited value out of range swallows the click, so the clicked control does not act on it.
  if (!ClampControlWithinLimits()) return noErr;
  CommitValue();
  return eventNotHandledErr;
}

OSStatus UI_RangeControl::UI_RangeControlHandler(EventHandlerCallRef, EventRef event, void* userData) {
  auto field = static_cast<UI_RangeControl*>(userData);
  if (field == nullptr || !field->Bound() || !LiveControl(field->mEdit) || !IsControlVisible(field->mEdit))
    return eventNotHandledErr;

  if (GetEventClass(event) == kEventClassCommand) {
    HICommand command = {};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
    switch (command.commandID) {
      case kHICommandPaste:
        field->DoPaste();
        return noErr;
      case kHICommandCut:
      case kHICommandClear:
        // The toolkit edits the text; what is left is the user's value, to be checked and stored like typing.
        field->mEdited = true;
        field->mChanged = true;
        field->mStepKnown = false;
        return eventNotHandledErr;
      default:
        return eventNotHandledErr;
    }
  }
  if (GetEventClass(event) != kEventClassControl) return eventNotHandledErr;
  switch (GetEventKind(event)) {
    case kEventControlSetFocusPart:
      return field->HandleFocus(event);
    case kEventControlHit:
    case kEventControlClick: {
      ControlRef control = nullptr;
      if (GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof(control), nullptr,
                            &control) != noErr)
        return eventNotHandledErr;
      return GetEventKind(event) == kEventControlHit ? field->HandleHit(control) : field->HandleClick(control);
    }
    default:
      return eventNotHandledErr;
  }
}
