// UI_Panel: editing of the four offsets: key filter, validation, arrows, alignment, units, defaults, paste.
#include "ImageShiftPanel.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CFRef.h"
#include "ImageShiftData.h"
#include "NumericField.h"
#include "PDEBundle.h"

namespace {

// Keeps a second out-of-range alert from opening while one is shown.
bool sOutOfRangeAlertShown = false;

// How far a value times 100 may lie from a whole number and still be a value of two decimals (0.29 * 100 is
// 28.999999999999996).
constexpr double kHundredthSlack = 1e-6;

constexpr SInt16 kUpArrowChar = 30;
constexpr SInt16 kDownArrowChar = 31;

// The field's text as UTF-8, false when it has none.
bool ReadFieldText(ControlRef field, std::string& text) {
  // The edit text control hands back a string that the caller must release, so it is adopted at
  // once, before any of the later returns.
  CFStringRef string = nullptr;
  if (field == nullptr ||
      GetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof(string), &string, nullptr) !=
          noErr ||
      string == nullptr) {
    return false;
  }
  auto owned = CFRef<CFStringRef>::Adopt(string);
  CFIndex const length = CFStringGetLength(string);
  // CFStringGetMaximumSizeForEncoding does not count the terminating zero, hence the extra byte.
  std::vector<char> buffer(static_cast<size_t>(CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8)) + 1);
  if (!CFStringGetCString(string, buffer.data(), static_cast<CFIndex>(buffer.size()), kCFStringEncodingUTF8)) {
    return false;
  }
  text = buffer.data();
  return true;
}

// Skips a null control, so callers may pass on a field or range text that was not found. The
// control is redrawn at once to show the new text.
void WriteFieldText(ControlRef field, std::string const& text) {
  if (field == nullptr) return;
  auto string =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8));
  CFStringRef value = string.get();
  if (value == nullptr) return;
  SetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof(value), &value);
  Draw1Control(field);
}

double TextValue(std::string const& text) {
  auto string =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8));
  return NumericField::ValueOf(string.get());
}

// The width of 5 pads short values with a leading space: 1.5 gives " 1.50", while -1.5 gives
// "-1.50". TakeFieldText relies on this when it strips a space before putting a minus sign in
// front.
std::string Decimal(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%5.2f", value);
  return buffer;
}

// The text read whole, as every numeric field reads it.
NumericField::Reading ReadText(std::string const& text, double* value) {
  auto string =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8));
  return NumericField::Read(string.get(), value);
}

}  // namespace

ControlKeyFilterResult UI_Panel::NumericKeyFilterProcPtr(ControlRef control, SInt16*, SInt16* charCode,
                                                         EventModifiers*) {
  if (charCode == nullptr) return kControlKeyFilterBlockKey;
  SInt16 const c = *charCode;
  if (NumericField::IsNumericKey(c)) return kControlKeyFilterPassKey;
  if (c != kUpArrowChar && c != kDownArrowChar) return kControlKeyFilterBlockKey;
  // The control's reference must hold the panel. If it is null, the arrow key is blocked and
  // nothing moves.
  auto* panel = static_cast<UI_Panel*>(GetControlReference(control));
  ControlID id = {0, 0};
  if (panel == nullptr || GetControlID(control, &id) != noErr) return kControlKeyFilterBlockKey;
  bool const up = c == kUpArrowChar;
  // What the user typed is taken first, so the step starts from the value the field shows; a typed
  // value out of range is set to the limit with the alert, and that is the whole move.
  if (!panel->TakeFieldText(control)) return kControlKeyFilterBlockKey;
  // The up key raises the value: on an X field that is a move to the right, on a Y field a move
  // up. The key is then blocked, so the edit field does not act on it as well.
  switch (id.id) {
    case kFrontXFieldID:
      panel->MoveOffset(kFrontSide, up ? kShiftRight : kShiftLeft);
      break;
    case kFrontXFieldID + 1:
      panel->MoveOffset(kFrontSide, up ? kShiftUp : kShiftDown);
      break;
    case kFrontXFieldID + 2:
      panel->MoveOffset(kBackSide, up ? kShiftRight : kShiftLeft);
      break;
    case kFrontXFieldID + 3:
      panel->MoveOffset(kBackSide, up ? kShiftUp : kShiftDown);
      break;
    default:
      break;
  }
  return kControlKeyFilterBlockKey;
}

void UI_Panel::ShowOutOfRangeErr() {
  // RunStandardAlert handles events until the alert is dismissed, so another validation can fail
  // meanwhile. That one returns here without a second alert, though its caller still corrects the
  // field.
  if (sOutOfRangeAlertShown) return;
  sOutOfRangeAlertShown = true;
  auto title = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("PDE Panel Title"), mBundle));
  auto message = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("Value is out of range."), mBundle));
  auto heading = CFRef<CFStringRef>::Adopt(
      CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, CFSTR("%@:"), title ? title.get() : CFSTR("")));
  DialogRef alert = nullptr;
  if (CreateStandardAlert(kAlertCautionAlert, heading.get(), message ? message.get() : CFSTR("Value is out of range."),
                          nullptr, &alert) == noErr &&
      alert != nullptr) {
    DialogItemIndex hit = 0;
    RunStandardAlert(alert, nullptr, &hit);
  }
  // Cleared even when the alert could not be created, otherwise later alerts would stay
  // suppressed.
  sOutOfRangeAlertShown = false;
}

// The store receives the full value and only the text is cut to two decimals. One point in
// millimetres is stored as 0.35277... and shown as " 0.35".
void UI_Panel::SetTextDoubleValue(double* store, ControlRef control, double value) {
  if (control == nullptr) return;
  if (store != nullptr) *store = value;
  double shown = value;
  // GetIndexOfControl also returns 0 for controls it does not know, so the index alone does not
  // prove an offset field. The comparison with mOffsetField[index] settles it and keeps range
  // texts from borrowing an offset's shown value.
  int const index = GetIndexOfControl(control);
  if (mData != nullptr && index >= 0 && index < kOffsetCount && control == mOffsetField[index] &&
      Hundredths(value) == Hundredths(mShownValue[index])) {
    shown = mShownValue[index];
  }
  WriteFieldText(control, Decimal(shown));
}

// `shown` must be the number the field's text reads back as. ClampControlWithinLimits compares the
// two, and on a difference in the same units it takes the text as a new entry and drops `exact`.
void UI_Panel::HoldOffset(int index, double exact, double shown) {
  mOffsetValue[index] = exact;
  mShownValue[index] = shown;
  mValueUnits[index] = mData != nullptr ? mData->Units() : kUnitsNone;
}

double UI_Panel::WorkingValue(int index, ControlRef field) const {
  double const exact = mOffsetValue[index];
  if (exact != kEmptyOffsetValue) return exact;
  // No text was taken yet: start from what the field shows, not from the empty marker.
  std::string text;
  return ReadFieldText(field, text) ? TextValue(text) : 0.0;
}

void UI_Panel::MultiplyTextField(double* store, ControlRef control, double mult, double div) {
  if (control == nullptr) return;
  double value = 0;
  std::string text;
  bool const hasText = ReadFieldText(control, text);
  // The stored value is preferred because the text has lost digits. One point shows as 0.35 mm;
  // converting that text back gives 0.99 points, while the stored 0.35277... gives 1.00.
  if (store != nullptr && *store != kEmptyOffsetValue) {
    value = *store;
  } else if (hasText) {
    value = TextValue(text);
  } else {
    return;
  }
  // Zero is the same in all units, so neither the store nor the text is touched.
  if (value == 0) return;
  if (mult != 0) value *= mult;
  if (div != 0) value /= div;
  SetTextDoubleValue(store, control, value);
}

// Works out which value the text stands for, then checks that value against the limits. The text
// alone is not enough: it may be the two-decimal form of a finer value in mOffsetValue, which has
// to survive a check when the user changed nothing. A false result also covers a missing data
// object, a bad index and an unreadable field, and these raise no alert.
bool UI_Panel::ClampControlWithinLimits(double* store, ControlRef field, int index) {
  if (mData == nullptr || index < 0 || index >= kOffsetCount) return false;
  std::string text;
  if (!ReadFieldText(field, text)) return false;
  double v = 0;
  if (ReadText(text, &v) == NumericField::Reading::kMalformed) {
    WriteFieldText(field, "0");
    ShowOutOfRangeErr();
    return false;
  }
  // The offset prints to the hundredth, as the field shows it: a value typed with more decimals is taken
  // to its nearest hundredth and shows it, so the field never shows a value that does not print.
  if (std::fabs(100 * v - Hundredths(v)) > kHundredthSlack) {
    v = RoundToHundredths(v);
    WriteFieldText(field, Decimal(v));
  }
  // Another spelling of zero, such as "0.00", is reduced to a plain "0".
  if (v == 0 && text != "0") WriteFieldText(field, "0");

  double& exact = mOffsetValue[index];
  double& shown = mShownValue[index];
  int32_t& stamp = mValueUnits[index];
  int32_t const units = mData->Units();
  double x = v;
  // After a units change the stamp still names the units in which the value was taken, while
  // `exact` is already converted. The text counts as retyped only if it matches `exact` neither
  // rounded nor truncated to hundredths. With `exact` at 0.356, both 0.36 and 0.35 count as
  // unchanged, but 0.37 is a new entry.
  if (stamp != units) {
    bool const changed = Hundredths(v) != Hundredths(exact) && std::trunc(100 * v) != std::trunc(100 * exact);
    if (changed) {
      exact = shown = v;
      stamp = units;
      x = v;
    } else {
      x = stamp != mHitUnits ? exact : v;
    }
  } else if (v == shown) {
    // The text still shows what was last taken or held, so the finer value behind it is the one
    // checked. A limit of 0.35277... held as 0.35 is not cut down to 0.35.
    x = exact;
  } else {
    exact = shown = v;
    x = v;
  }

  double const maximum = mData->GetMaxAtIndex(index);
  double const minimum = mData->GetMinAtIndex(index);
  // Limits are compared in hundredths, so the rounded form of a limit is accepted. With a maximum
  // of 2.116 the field may show 2.12, since 212 is not above 212.
  if (Hundredths(x) > Hundredths(maximum)) {
    SetTextDoubleValue(store, field, RoundToHundredths(maximum));
    // From now on the field stands for its limit in these units, whichever field was checked: a units
    // change converts the limit, not the entry refused.
    HoldOffset(index, maximum, RoundToHundredths(maximum));
    ShowOutOfRangeErr();
    return false;
  }
  // An entry that passed only through rounding is pulled back to the true limit: 2.12 typed
  // against 2.116 is kept as 2.116. The text stays as it is and no alert appears.
  if (x > maximum) exact = shown = maximum;
  if (Hundredths(minimum) > Hundredths(x)) {
    SetTextDoubleValue(store, field, RoundToHundredths(minimum));
    // Must follow SetTextDoubleValue, which puts the rounded limit into `store`; this replaces it
    // with the exact one. The alert comes last, when field and values already agree.
    HoldOffset(index, minimum, RoundToHundredths(minimum));
    ShowOutOfRangeErr();
    return false;
  }
  if (x < minimum) exact = shown = minimum;
  return true;
}

bool UI_Panel::ValidateUISettings(long controlID) {
  if (mData == nullptr) return true;
  // Stops at the first field that fails, so one call raises at most one alert and the later fields
  // stay unchecked. Absent fields are skipped.
  for (int i = 0; i < kOffsetCount; ++i) {
    double* store = controlID == kFrontXFieldID + i ? &mOffsetValue[i] : nullptr;
    if (mOffsetField[i] != nullptr && !ClampControlWithinLimits(store, mOffsetField[i], i)) return false;
  }
  return true;
}

bool UI_Panel::MoveOffset(int side, int direction) {
  if (mData == nullptr) return false;
  bool const aligned = mAlignBox != nullptr && GetControl32BitValue(mAlignBox) != 0;
  bool const yAxis = direction == kShiftUp || direction == kShiftDown;
  // Indices run front X, front Y, back X, back Y, so the same axis on the other side is two places
  // on: back Y is 3 and its partner is (3 + 2) % 4 = 1.
  int const index = (side == kFrontSide ? 0 : 2) + (yAxis ? 1 : 0);
  int const partnerIndex = (index + 2) % kOffsetCount;
  ControlRef const field = mOffsetField[index];
  ControlRef const partner = aligned ? mOffsetField[partnerIndex] : nullptr;

  ControlRef focus = nullptr;
  if (mWindow != nullptr) GetKeyboardFocus(mWindow, &focus);
  // The focus stays where it is when the aligned partner has it, because both fields change
  // together.
  if (field != nullptr && focus != field && (partner == nullptr || focus != partner)) {
    SetKeyboardFocus(mWindow, field, kControlFocusNextPart);
  }

  double step = mData->GetIncrementAtIndex(index);
  if (direction == kShiftDown || direction == kShiftLeft) step = -step;
  double const minimum = mData->GetMinAtIndex(index);
  double const maximum = mData->GetMaxAtIndex(index);
  std::string text;
  // The text is read only to make sure that the field can be read; the step itself starts from
  // WorkingValue.
  if (field == nullptr || !ReadFieldText(field, text)) return false;

  double next = WorkingValue(index, field) + step;
  // A step past a limit stops at the limit, and the alert appears only if the overshoot shows in
  // hundredths. With a maximum of 10, a step of 1 from 9.5 gives 10.5, so the alert opens and the
  // value becomes 10. A step that lands exactly on 10 raises no alert.
  if (next > maximum || next < minimum) {
    if (step < 0) {
      if (Hundredths(minimum) > Hundredths(next)) ShowOutOfRangeErr();
      next = minimum;
    } else {
      if (Hundredths(next) > Hundredths(maximum)) ShowOutOfRangeErr();
      next = maximum;
    }
  }
  // Set before the call below, because SetTextDoubleValue prefers the last shown value when the
  // two agree to hundredths.
  mShownValue[index] = next;
  SetTextDoubleValue(&mOffsetValue[index], field, next);
  if (partner != nullptr) {
    double const mirrored = yAxis ? next : -next;
    SetTextDoubleValue(nullptr, partner, mirrored);
    // The partner's exact value follows too, so a later units change converts what it shows.
    mOffsetValue[partnerIndex] = mShownValue[partnerIndex] = mirrored;
  }
  // The little arrows hold whole numbers, so the fraction is dropped toward zero: 2.75 gives 2 and
  // -2.75 gives -2.
  SInt32 const whole = static_cast<SInt32>(std::trunc(next));
  if (mLittleArrows[index] != nullptr) SetControl32BitValue(mLittleArrows[index], whole);
  if (aligned && mLittleArrows[partnerIndex] != nullptr) SetControl32BitValue(mLittleArrows[partnerIndex], whole);
  // Reaching a limit also gives false, even when the step was not cut short, so a held arrow
  // button stops repeating there.
  return next != maximum && next != minimum;
}

OSStatus UI_Panel::ProcessControlLoseFocus(EventRef, ControlRef field) {
  // The result is dropped on purpose: a corrected field does not hold the focus back, and
  // eventNotHandledErr lets the event go on to its other handlers.
  TakeFieldText(field);
  return eventNotHandledErr;
}

bool UI_Panel::TakeFieldText(ControlRef field) {
  ControlID id = {0, 0};
  // True here means that nothing had to be corrected. Controls that are not offset fields get the
  // same answer through the default case.
  if (mData == nullptr || field == nullptr || GetControlID(field, &id) != noErr) return true;
  bool const aligned = mData->Aligned();
  bool valid = true;
  switch (id.id) {
    case kFrontXFieldID:
    case kFrontXFieldID + 2: {
      int const index = id.id == kFrontXFieldID ? kFrontX : kBackX;
      int const other = index == kFrontX ? kBackX : kFrontX;
      // Validation comes first because it may rewrite the text and the stored value; the mirror
      // below then copies the corrected ones.
      valid = ClampControlWithinLimits(&mOffsetValue[index], field, index);
      if (!aligned || mOffsetField[other] == nullptr) break;
      std::string text;
      if (!ReadFieldText(field, text)) break;
      if (text.empty()) {
        mOffsetValue[other] = mOffsetValue[index];
      } else {
        // The X offsets mirror: the other side shows the opposite sign.
        if (text[0] == '-') {
          // The sign is switched in the text itself: "-1.50" becomes "1.50", " 1.50" becomes
          // "-1.50", and "0" stays without a sign.
          text.erase(0, 1);
        } else {
          if (text[0] == ' ') text.erase(0, 1);
          if (TextValue(text) != 0) text.insert(0, "-");
        }
        // The other side gets the exact value with its sign reversed, not the number in the text.
        // From 0.35277... shown as 0.35 it holds -0.35277... and shows -0.35.
        HoldOffset(other, -mOffsetValue[index], TextValue(text));
      }
      WriteFieldText(mOffsetField[other], text);
      break;
    }
    case kFrontXFieldID + 1:
    case kFrontXFieldID + 3: {
      int const index = id.id == kFrontXFieldID + 1 ? kFrontY : kBackY;
      int const other = index == kFrontY ? kBackY : kFrontY;
      valid = ClampControlWithinLimits(&mOffsetValue[index], field, index);
      if (!aligned || mOffsetField[other] == nullptr) break;
      std::string text;
      // Y offsets have the same sign on both sides, so the text is copied unchanged.
      if (ReadFieldText(field, text)) WriteFieldText(mOffsetField[other], text);
      HoldOffset(other, mOffsetValue[index], TextValue(text));
      break;
    }
    default:
      break;
  }
  return valid;
}

// The front value wins unless it is zero, in which case the back value fills the front. Front X 3
// with back X 7 sets back X to -3; front X 0 with back X 7 sets front X to -7.
void UI_Panel::DoInitialAlignment() {
  if (mData == nullptr) return;
  double* const value = mOffsetValue;
  for (int front : {kFrontX, kFrontY}) {
    int const back = front + 2;
    double const sign = front == kFrontX ? -1.0 : 1.0;
    double const frontValue = WorkingValue(front, mOffsetField[front]);
    double const backValue = WorkingValue(back, mOffsetField[back]);
    // Both values are stored first, so an offset whose text was never taken loses its empty marker
    // even if its field is not rewritten below.
    value[front] = frontValue;
    value[back] = backValue;
    if (frontValue != 0) {
      // 0 stays 0, without a sign.
      SetTextDoubleValue(&value[back], mOffsetField[back], sign * frontValue + 0.0);
    } else {
      SetTextDoubleValue(&value[front], mOffsetField[front], sign * backValue + 0.0);
    }
  }
}

void UI_Panel::ConvertOffsetDisplays(int oldUnits, int newUnits) {
  if (mData == nullptr || !IsKnownUnits(oldUnits) || !IsKnownUnits(newUnits)) return;
  // (multiplier, divisor) from old units (row) to new units (column): points, inches, millimetres.
  static double const kFactors[3][3][2] = {
      {{1, 1}, {1, 72}, {25.4, 72}}, {{72, 1}, {1, 1}, {25.4, 1}}, {{72, 25.4}, {1, 25.4}, {1, 1}}};
  // The units are numbered from 1, hence the -1; the IsKnownUnits checks above keep the index
  // inside the table. For example, 72 points to millimetres is 72 * 25.4 / 72 = 25.4.
  double const mult = kFactors[oldUnits - 1][newUnits - 1][0];
  double const div = kFactors[oldUnits - 1][newUnits - 1][1];
  // Only the working values and texts are converted. mShownValue and mValueUnits keep their old
  // contents, and the outdated units stamp is how ClampControlWithinLimits later recognises a
  // converted value.
  for (int index : {kFrontY, kFrontX, kBackY, kBackX}) {
    MultiplyTextField(&mOffsetValue[index], mOffsetField[index], mult, div);
  }
  // For points the limits are read afresh instead of being converted back from the shown ones.
  // This needs a data object that already returns its limits in points. The range texts show the X
  // limits of both sides, not those of Y.
  if (newUnits == kUnitsPoints) {
    double const values[kOffsetCount] = {mData->GetMinAtIndex(kFrontX), mData->GetMaxAtIndex(kFrontX),
                                         mData->GetMinAtIndex(kBackX), mData->GetMaxAtIndex(kBackX)};
    for (int k = 0; k < kOffsetCount; ++k) SetTextDoubleValue(&mRangeShown[k], mRangeText[k], values[k]);
  } else {
    for (int k = 0; k < kOffsetCount; ++k) MultiplyTextField(&mRangeShown[k], mRangeText[k], mult, div);
  }
}

void UI_Panel::SetOffsetsToDefaults() {
  if (mData == nullptr) return;
  for (int i = 0; i < kOffsetCount; ++i) {
    double const d = mData->GetDefaultAtIndex(i);
    mOffsetValue[i] = mShownValue[i] = d;
    SInt32 const whole = static_cast<SInt32>(std::trunc(d));
    WriteFieldText(mOffsetField[i], std::to_string(whole));
    if (mLittleArrows[i] != nullptr) SetControl32BitValue(mLittleArrows[i], whole);
  }
  for (int k = 0; k < kOffsetCount; ++k) {
    // The defaults continue after the four offsets with the range values, in the order of
    // mRangeText: k = 2, the back minimum, reads index 6.
    double const v = mData->GetDefaultAtIndex(kOffsetCount + k);
    mRangeShown[k] = v;
    WriteFieldText(mRangeText[k], Decimal(v));
    if (mRangeText[k] != nullptr) SetControl32BitValue(mRangeText[k], static_cast<SInt32>(std::trunc(v)));
  }
}

void UI_Panel::DoPaste(ControlRef field) {
  if (mData == nullptr || field == nullptr) return;
  CFRef<CFStringRef> pasted;
  switch (NumericField::CandidateFromScrap(field, pasted)) {
    case NumericField::Paste::kRefused:
      ShowOutOfRangeErr();
      return;
    case NumericField::Paste::kUnreadable:
      return;
    case NumericField::Paste::kCandidate:
      break;
  }
  double const v = NumericField::ValueOf(pasted.get());

  int const index = GetIndexOfControl(field);
  // The index is also 0 for unknown controls, so the field itself is compared before its limits
  // are used.
  bool const offsetField = index >= 0 && index < kOffsetCount && field == mOffsetField[index];
  // Range texts show the PPD's limits: a paste there has no range to be checked against and is refused.
  if (!offsetField || v < mData->GetMinAtIndex(index) || v > mData->GetMaxAtIndex(index)) {
    ShowOutOfRangeErr();
    return;
  }
  CFStringRef value = pasted.get();
  // Only the text changes here. The next validation finds that it differs from the last shown
  // value and takes it as a new entry, mirroring it if the sides are aligned.
  SetControlData(field, kControlEditTextPart, kControlEditTextCFStringTag, sizeof(value), &value);
  Draw1Control(field);
}
