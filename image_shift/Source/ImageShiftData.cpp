// ImageShiftData: offsets, units and switches of the image shift pane, and what it writes.
#include "ImageShiftData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "NumericField.h"
#include "PDEBundle.h"
#include "PDESummaryText.h"
#include "PPDXBooleanControl.h"
#include "PPDXControls.h"
#include "PPDXGroups.h"
#include "PPDXPopupControl.h"
#include "PPDXRangeControl.h"
#include "PPDXRollDown.h"

// Turns a PPD's image shift controls into ranges, units and switches, and turns the user's choices
// back into print-settings items, job ticket PostScript and summary lines. The constructor looks
// for one group that holds the four offset ranges; without it the object stays unusable. Limits
// are kept in points and converted on each request, whereas offsets are kept as texts in the
// current units, so units must be settled before an offset text is clamped. A restore lays stored
// items over the PPD's defaults. Output looks the group up again and sends offsets in hundredths
// of a point whatever units are shown.
char const gImageShiftOnName[] = "*NVImageFlag";
char const gImageShiftUnitName[] = "*NVImageUnit";
char const gImageShiftAlignName[] = "*NVImageAlign";
char const* const gGroupRangeNames[kOffsetCount] = {"*NVImageFrontX", "*NVImageFrontY", "*NVImageBackX",
                                                    "*NVImageBackY"};

namespace {

// The groups that may hold the offsets, in the order they are tried.
char const* const kGroupSearchOrder[] = {"TPImageShift", "TPFinishing", "TPLayout"};
// Matches the cases 0 to 5 of ReportSummaryData; a line added there needs this count raised too.
constexpr int32_t kSummaryLineCount = 6;

// The caller owns the result. The width of 5 pads short values with blanks, so 1.5 becomes " 1.50"
// while -1.5 fills the width as "-1.50". No locale is passed, so the decimal sign is a point,
// which IsPlainNumber and CFStringGetDoubleValue can read back.
CFStringRef NewDecimalString(double value) {
  return CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, CFSTR("%5.2f"), value);
}

// Replaces the whole string with the bundle's text for the key; false when there is none.
bool ReplaceWithLocalized(CFMutableStringRef target, CFStringRef key) {
  // Adopting the text releases it on return. When there is none the target keeps its old content,
  // so a caller that needs some text must supply its own fallback.
  auto text = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(key));
  if (!text) return false;
  CFStringReplaceAll(target, text.get());
  return true;
}

// True for a text the offset fields accept as it stands: a minus sign first or else leading blanks,
// then digits and at most one decimal point.
bool IsPlainNumber(CFStringRef text) {
  // A text that does not fit in 63 bytes plus the terminator fails the conversion and so counts as
  // not plain; RestoreNonPSSettings then clamps it instead of copying it.
  char buffer[64];
  if (!CFStringGetCString(text, buffer, sizeof buffer, kCFStringEncodingUTF8)) return false;
  char const* c = buffer;
  if (*c == '-') {
    ++c;
  } else {
    while (*c == ' ') ++c;
  }
  // " 1.50" and "-3." pass. "1.2.3" fails at its second point, "1e3" at the letter, " -3" at the
  // minus after a blank, and "-" or an empty text for want of a digit.
  int digits = 0;
  int points = 0;
  for (; *c != '\0'; ++c) {
    if (*c >= '0' && *c <= '9') {
      ++digits;
    } else if (*c != '.' || ++points > 1) {
      return false;
    }
  }
  return digits > 0;
}

// The length leaves out the terminating zero. A control without a keyword adds nothing.
void AddKeyword(NUVJobTicket& ticket, PPDXControl const* control) {
  char const* keyword = control->Keyword();
  if (keyword != nullptr) ticket.Add(kSuppressMainKeyword, keyword, static_cast<long>(std::strlen(keyword)));
}

}  // namespace

// These strings name items in saved settings, so changing one makes offsets stored earlier
// unreachable. They are constants and need no release.
CFStringRef OffsetKey(int index) {
  switch (index) {
    case kFrontX:
      return CFSTR("com.nuv.imageshift.frontX");
    case kFrontY:
      return CFSTR("com.nuv.imageshift.frontY");
    case kBackX:
      return CFSTR("com.nuv.imageshift.backX");
    case kBackY:
      return CFSTR("com.nuv.imageshift.backY");
    default:
      return nullptr;
  }
}

CFStringRef ClampStringValue(CFStringRef text, double minimum, double maximum) {
  double value = NumericField::ValueOf(text);
  // Both NaN and infinity become 0 before the clamp. Without this a NaN would fail the comparison
  // inside std::min and come out as the maximum. The 0 is clamped as well, so a range of 5 to 10
  // yields " 5.00".
  if (!std::isfinite(value)) value = 0.0;
  value = std::max(minimum, std::min(maximum, value));
  return NewDecimalString(value);
}

void GenerateRangeString(double value, CFStringRef* out) {
  // The caller must release the new string. Whatever `out` held before is overwritten without a
  // release, and with a null `out` no string is made that nobody could free.
  if (out != nullptr) *out = NewDecimalString(value);
}

ImageShiftData::ImageShiftData(NUVPPD& ppd) : mPPD(ppd) {
  // Filled before the early return below, so each offset has a text even in an unusable object.
  for (int i = 0; i < kOffsetCount; ++i) {
    mOffsetString[i].reset(CFStringCreateCopy(kCFAllocatorDefault, CFSTR("0")));
  }
  // FindQualifyingGroup also fills mRange, which MakeRangeTexts needs further down. Returning here
  // leaves mControlsPresent false, and Usable reports that.
  if (mPPD.GetGroups() == nullptr || FindQualifyingGroup() == nullptr) return;

  PPDXControls* controls = mPPD.GetControls();
  PPDXBooleanControl* flag = controls != nullptr ? controls->FindBoolean(gImageShiftOnName, true) : nullptr;
  mHasEnableSwitch = flag != nullptr;
  // Without the switch mEnabled keeps its initial true, so the pane counts as on.
  if (flag != nullptr) mEnabled = flag->IsTrue();

  PPDXPopupControl* units = controls != nullptr ? controls->FindPopup(gImageShiftUnitName, true) : nullptr;
  // Points are the fallback for a missing popup, a missing default keyword or a keyword other than
  // the two tested.
  mUnits = kUnitsPoints;
  if (units != nullptr && units->GetDefaultKeyword() != nullptr) {
    if (std::strcmp(units->GetDefaultKeyword(), "MM") == 0) {
      mUnits = kUnitsMillimetres;
    } else if (std::strcmp(units->GetDefaultKeyword(), "Inches") == 0) {
      mUnits = kUnitsInches;
    }
  }
  // Recorded before any restore can change mUnits, because the Defaults button goes back to these
  // units.
  mPPDUnits = mUnits;
  MakeRangeTexts();
  mControlsPresent = true;
}

ImageShiftData::~ImageShiftData() = default;

bool ImageShiftData::AreControlsPresent(PPDXRollDown* group) {
  if (group == nullptr || group->Controls() == nullptr) return false;
  // All four controls are found before mRange is touched, so a group that lacks one leaves the
  // earlier ranges whole.
  PPDXRangeControl* found[kOffsetCount] = {};
  for (int i = 0; i < kOffsetCount; ++i) {
    found[i] = group->Controls()->FindRangeControl(gGroupRangeNames[i], true);
    if (found[i] == nullptr) return false;
  }
  for (int i = 0; i < kOffsetCount; ++i) {
    // The control counts in hundredths of a point and mRange in points: a MinVal of -7200 becomes
    // -72.0.
    mRange[i].min = found[i]->MinVal() / 100.0;
    mRange[i].max = found[i]->MaxVal() / 100.0;
    mRange[i].increment = found[i]->Increment();
    mRange[i].defaultValue = found[i]->DefaultValue();
  }
  return true;
}

PPDXRollDown* ImageShiftData::FindQualifyingGroup() {
  PPDXGroups* groups = mPPD.GetGroups();
  if (groups == nullptr) return nullptr;
  for (char const* name : kGroupSearchOrder) {
    // Only a roll-down carries member controls; a plain group of that name does not qualify.
    auto* group = dynamic_cast<PPDXRollDown*>(groups->Find(name, true));
    // The first match wins and its limits stay in mRange, so each successful search also refreshes
    // the ranges.
    if (AreControlsPresent(group)) return group;
  }
  return nullptr;
}

void ImageShiftData::MakeRangeTexts() {
  double const factor = UnitsFactor(mUnits);
  // Only the X limits are shown, two per side. The index here therefore means front min, front
  // max, back min, back max, not the offset order used by mRange.
  double const values[kOffsetCount] = {mRange[kFrontX].min, mRange[kFrontX].max, mRange[kBackX].min,
                                       mRange[kBackX].max};
  for (int k = 0; k < kOffsetCount; ++k) {
    mRangeValue[k] = values[k] * factor;
    mRangeString[k].reset(NewDecimalString(mRangeValue[k]));
  }
}

double ImageShiftData::GetMinAtIndex(int index) const {
  if (index < 0 || index >= kOffsetCount) return 0.0;
  return mRange[index].min * UnitsFactor(mUnits);
}

double ImageShiftData::GetMaxAtIndex(int index) const {
  if (index < 0 || index >= kOffsetCount) return 0.0;
  return mRange[index].max * UnitsFactor(mUnits);
}

double ImageShiftData::GetDefaultAtIndex(int index) const {
  double const factor = UnitsFactor(mUnits);
  switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
      return mRange[index].defaultValue * factor;
    // Indexes 4 to 7 follow the order of the range texts and so give X limits only.
    case 4:
      return mRange[kFrontX].min * factor;
    case 5:
      return mRange[kFrontX].max * factor;
    case 6:
      return mRange[kBackX].min * factor;
    case 7:
      return mRange[kBackX].max * factor;
    default:
      return 0.0;
  }
}

double ImageShiftData::GetIncrementAtIndex(int index) const {
  // Millimetres and inches have a fixed step for any index; only points use the PPD's own
  // increment.
  if (mUnits == kUnitsMillimetres) return kMillimetreStep;
  if (mUnits == kUnitsInches) return kInchStep;
  if (index < 0 || index >= kOffsetCount) return 0.0;
  return static_cast<double>(mRange[index].increment);
}

void ImageShiftData::SetOffsetString(int index, CFStringRef text) {
  if (text == nullptr) return;
  // The index must be 0 to 3, as the subscript is not checked. The limits are in the current
  // units, so the text has to be in them too.
  mOffsetString[index].reset(ClampStringValue(text, GetMinAtIndex(index), GetMaxAtIndex(index)));
}

void ImageShiftData::SetRangeString(int index, CFStringRef text) {
  if (text == nullptr) return;
  mRangeString[index].reset(CFStringCreateCopy(kCFAllocatorDefault, text));
}

int ImageShiftData::setUnitsIndex(int units) {
  // Unknown units leave the old ones in force, though the return value still derives from the
  // argument. Offset and range texts are not converted here; that is left to the caller.
  if (IsKnownUnits(units)) mUnits = units;
  return units - 1;
}

CFStringRef ImageShiftData::unitsString() const {
  switch (mUnits) {
    case kUnitsPoints:
      return PDEBundle::GetLocalizedCFString(CFSTR("Points"));
    case kUnitsInches:
      return PDEBundle::GetLocalizedCFString(CFSTR("Inches"));
    case kUnitsMillimetres:
      return PDEBundle::GetLocalizedCFString(CFSTR("MM"));
    default:
      return nullptr;
  }
}

int32_t ImageShiftData::GetOneOffsetInPoints(int index) const {
  double value = 0.0;
  if (index >= 0 && index < kOffsetCount && mOffsetString[index])
    value = CFStringGetDoubleValue(mOffsetString[index].get());
  double points = value;
  if (mUnits == kUnitsInches) {
    points = value * kPointsPerInch;
  } else if (mUnits == kUnitsMillimetres) {
    points = value * kPointsPerInch / kMillimetresPerInch;
  }
  // Adding or subtracting a half before the truncating cast rounds to the nearest whole number: 2
  // mm is about 5.6693 points, so 566.93 becomes 567.43 and then 567. For -2 mm the result is
  // -567.
  double hundredths = points * 100.0;
  hundredths = hundredths >= 0 ? hundredths + 0.5 : hundredths - 0.5;
  // A text that is no finite number in the 32-bit range (only a foreign store can hold one) counts as 0.
  if (!std::isfinite(hundredths) || hundredths <= INT32_MIN || hundredths >= INT32_MAX) return 0;
  return static_cast<int32_t>(hundredths);
}

OSStatus ImageShiftData::RestoreNonPSSettings(PrintSettingsTicket* ticket) {
  if (ticket == nullptr || !ticket->Valid()) return -1;
  long value = 0;
  // Without the PPD's switch nothing could turn the pane back on: a stored "off" from another printer is ignored.
  if (mHasEnableSwitch && ticket->GetInt(kImageFlagKey, value) == noErr) mEnabled = value == 1;
  if (ticket->GetInt(kFrontBackAlignKey, value) == noErr) mAlign = value == 1;
  // Units are restored before the offsets because the limits tested below are in the current
  // units. An item that is absent or unknown leaves the present units.
  if (ticket->GetInt(kUnitsKey, value) == noErr && IsKnownUnits(static_cast<int32_t>(value)) && value != mUnits) {
    setUnitsIndex(static_cast<int>(value));
    // The range texts follow the restored units, so the view never shows them in other units.
    MakeRangeTexts();
  }
  for (int i = 0; i < kOffsetCount; ++i) {
    CFStringRef text = nullptr;
    if (ticket->Get(OffsetKey(i), text) != noErr || text == nullptr) continue;
    // Converted limits may have more decimals than the two a formatted text carries, so both sides
    // pass through Hundredths before they are compared.
    double const restored = Hundredths(CFStringGetDoubleValue(text));
    // A stored text that is no number or lies outside the range (an edited or foreign store) is
    // clamped before it is ever converted.
    if (!IsPlainNumber(text) || restored > Hundredths(GetMaxAtIndex(i)) || restored < Hundredths(GetMinAtIndex(i))) {
      SetOffsetString(i, text);
    } else {
      // An accepted text is copied unchanged, so "0" stays "0" and is not reformatted to " 0.00".
      mOffsetString[i].reset(CFStringCreateCopy(kCFAllocatorDefault, text));
    }
  }
  return noErr;
}

OSStatus ImageShiftData::SaveNonPSSettings(PrintSettingsTicket* ticket, CFStringRef clientID) {
  if (ticket == nullptr || !ticket->Valid() || clientID == nullptr) return -1;
  // The first failure stops the writing, but items set before it stay in the ticket. Offsets are
  // stored as shown, so they mean something only together with the units item.
  OSStatus status = ticket->Set(clientID, kImageFlagKey, static_cast<long>(mEnabled ? 1 : 0), false);
  if (status == noErr) status = ticket->Set(clientID, kFrontBackAlignKey, static_cast<long>(mAlign ? 1 : 0), false);
  if (status == noErr) status = ticket->Set(clientID, kUnitsKey, static_cast<long>(mUnits), false);
  for (int i = 0; i < kOffsetCount && status == noErr; ++i) {
    status = ticket->Set(clientID, OffsetKey(i), mOffsetString[i].get(), false);
  }
  return status;
}

OSStatus ImageShiftData::OutPostscriptData(NUVJobTicket& ticket) {
  if (!ticket.Valid()) return paramErr;
  // The search runs again on the current document and may change mRange and mControlsPresent.
  PPDXRollDown* group = FindQualifyingGroup();
  mControlsPresent = group != nullptr;
  if (group == nullptr) return paramErr;
  PPDXControls* members = group->Controls();

  if (mHasEnableSwitch) {
    if (PPDXBooleanControl* flag = members->FindBoolean(gImageShiftOnName, true)) {
      AddKeyword(ticket, flag);
      // The value is set on the control before the control is added to the ticket.
      flag->SetValue(mEnabled);
      ticket.Add(kFeatureSite, flag);
      if (PPDXPopupControl* units = members->FindPopup(gImageShiftUnitName, true)) {
        AddKeyword(ticket, units);
        // The popup lists millimetres, inches, points.
        units->SetValue(4 - mUnits);
        ticket.Add(kFeatureSite, units);
      }
    }
    // A pane switched off still reports its switch, and the units where there is a popup, but no
    // alignment or offsets. That counts as success, so the settings are saved afterwards.
    if (!mEnabled) return noErr;
  }

  int lastIndex = kBackY;
  if (PPDXBooleanControl* align = members->FindBoolean(gImageShiftAlignName, true)) {
    AddKeyword(ticket, align);
    align->SetValue(mAlign);
    ticket.Add(kFeatureSite, align);
    // Aligned sides share the front offsets, so the loop below ends after front Y. A PPD without
    // the alignment control gets all four offsets.
    lastIndex = mAlign ? kFrontY : kBackY;
  }

  for (int i = 0; i <= lastIndex; ++i) {
    PPDXRangeControl* range = members->FindRangeControl(gGroupRangeNames[i], true);
    if (range == nullptr) continue;
    range->SetValue(GetOneOffsetInPoints(i));
    // An offset whose bytes cannot be had is skipped; one that cannot be added stops the offsets.
    if (ticket.AddControlPostScript(kFeatureSite, range) == ControlPostScript::kNotAdded) break;
  }
  return noErr;
}

bool ImageShiftData::GetSummaryLine(CFMutableStringRef title, CFMutableStringRef value, bool& more) {
  // The lambda reads the cursor only when it is called, so ReportSummaryData fills whichever line
  // is current then.
  return NextSummaryLine(mSummaryLine, kSummaryLineCount, more, [&] { return ReportSummaryData(title, value); });
}

bool ImageShiftData::ReportSummaryData(CFMutableStringRef title, CFMutableStringRef value) {
  if (title == nullptr || value == nullptr) return false;
  if (mSummaryLine == 0 && !mHasEnableSwitch) mSummaryLine = 1;
  CFStringRef yesNo = nullptr;
  switch (mSummaryLine) {
    case 0:
      ReplaceWithLocalized(title, CFSTR("Enable Image Shift"));
      yesNo = mEnabled ? CFSTR("Yes") : CFSTR("No");
      break;
    case 1:
    case 2:
    case 3:
    case 4: {
      static CFStringRef const kTitles[kOffsetCount] = {CFSTR("Front X Offset"), CFSTR("Front Y Offset"),
                                                        CFSTR("Back X Offset"), CFSTR("Back Y Offset")};
      ReplaceWithLocalized(title, kTitles[mSummaryLine - 1]);
      // Yields, for example, " 1.50", two blanks and the units' name; without a name the number
      // stands alone.
      CFStringReplaceAll(value, mOffsetString[mSummaryLine - 1].get());
      auto units = CFRef<CFStringRef>::Adopt(unitsString());
      if (units) {
        CFStringAppend(value, CFSTR("  "));
        CFStringAppend(value, units.get());
      }
      return true;
    }
    case 5:
      ReplaceWithLocalized(title, CFSTR("Align front and back images"));
      yesNo = mAlign ? CFSTR("Yes") : CFSTR("No");
      break;
    default:
      return false;
  }
  // Falls back to the untranslated word, so the value is filled even without a localized text.
  if (!ReplaceWithLocalized(value, yesNo)) CFStringReplaceAll(value, yesNo);
  return true;
}
