// BookletMakerData: binding the options, the units item, the job-ticket PostScript and the summary lines.
#include "BookletMakerData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "BookletNumbers.h"
#include "CFRef.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PDESummaryText.h"
#include "PPDControlItems.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"
#include "PPDXRangeControl.h"

namespace {

// The print-settings key of the units, exactly as stored.
CFStringRef UnitsKey() { return CFSTR(".UnitsKey"); }

// The number of summary lines asked for at most.
constexpr int32_t kSummaryLineLimit = 11;

}  // namespace

// Keeps the address of the PPD, which must therefore outlive this object.
BookletMakerData::BookletMakerData(NUVPPD& ppd) : mPPD(&ppd) { mValid = Initialize(); }

// Fills the slots from the front without gaps, which the readers rely on when they stop at the
// first null. Fails when there are no controls or no range option qualifies.
bool BookletMakerData::Initialize() {
  PPDXControls* controls = mPPD->GetControls();
  if (controls == nullptr) return false;
  mMarginControl = nullptr;
  for (PPDXRangeControl*& slot : mRangeControl) slot = nullptr;

  // A margin option takes slot 0 alone, and the search for other ranges is skipped.
  if (PPDXRangeControl* margin = controls->FindRangeControl(kBookletMarginKeyword, true)) {
    mMarginControl = margin;
    mRangeControl[0] = margin;
    return true;
  }
  int bound = 0;
  for (PPDXRangeControl* range = controls->FirstRangeControl(); range != nullptr && bound < kMaxFields;
       range = controls->NextRangeControl()) {
    // The index moves on only for a range that carries the flag, which keeps the slots packed.
    if (range->FindControlFlag(kWithConvUnitsFlag)) mRangeControl[bound++] = range;
  }
  return bound > 0;
}

// Null stands both for an index out of range and for an empty slot.
PPDXRangeControl* BookletMakerData::rangeControl(int slot) const {
  return slot >= 0 && slot < kMaxFields ? mRangeControl[slot] : nullptr;
}

// Any other value, points included, leaves the units as they were.
void BookletMakerData::setUnitsIndex(int units) {
  if (units == kUnitsMillimetres || units == kUnitsInches) mUnits = units;
}

// ReportSummaryData adopts the result, so the caller is expected to own it. Unknown units give
// null.
CFStringRef BookletMakerData::unitsString() const {
  switch (mUnits) {
    case kUnitsMillimetres:
      return PDEBundle::GetLocalizedCFString(CFSTR("MM"));
    case kUnitsInches:
      return PDEBundle::GetLocalizedCFString(CFSTR("Inches"));
    case kUnitsPoints:
      return PDEBundle::GetLocalizedCFString(CFSTR("Points"));
    default:
      return nullptr;
  }
}

// Only an invalid ticket is an error; the result is noErr even when nothing was added.
OSStatus BookletMakerData::OutPostscriptData(NUVJobTicket& ticket) {
  if (!ticket.Valid()) return paramErr;
  for (PPDXRangeControl* control : mRangeControl) {
    if (control == nullptr) break;
    // The first option without PostScript ends the list; a failing add leaves the others to be written.
    if (ticket.AddControlPostScript(kFeatureSite, control) == ControlPostScript::kNone) break;
  }
  return noErr;
}

OSStatus BookletMakerData::SaveNonPSSettings(PrintSettingsTicket* ticket, CFStringRef clientID) {
  if (ticket == nullptr || !ticket->Valid() || clientID == nullptr) return -1;
  return ticket->Set(clientID, UnitsKey(), static_cast<long>(mUnits), false);
}

// A missing or unaccepted value keeps the current units and still returns noErr; mUnitsRestored
// tells the two outcomes apart.
OSStatus BookletMakerData::RestoreNonPSSettings(PrintSettingsTicket* ticket) {
  if (ticket == nullptr || !ticket->Valid()) return -1;
  long stored = 0;
  if (ticket->GetInt(UnitsKey(), stored) == noErr && (stored == kUnitsMillimetres || stored == kUnitsInches)) {
    mUnits = static_cast<int32_t>(stored);
    mUnitsRestored = true;
  } else {
    mUnitsRestored = false;
  }
  return noErr;
}

// The line counter passed here is also the slot index that ReportSummaryData reads.
bool BookletMakerData::GetSummaryLine(CFMutableStringRef title, CFMutableStringRef value, bool& more) {
  return NextSummaryLine(mSummaryLine, kSummaryLineLimit, more, [&] { return ReportSummaryData(title, value); });
}

// Returns false past the last bound slot, leaving both strings untouched. Either string may be
// null and is then skipped. The title is replaced as a whole, while the value is appended to what
// the caller passed.
bool BookletMakerData::ReportSummaryData(CFMutableStringRef title, CFMutableStringRef value) {
  if (mSummaryLine >= kMaxFields || mRangeControl[mSummaryLine] == nullptr) return false;
  PPDXRangeControl* control = mRangeControl[mSummaryLine];

  RangeControlItem item(control);
  CFStringRef name = nullptr;
  if (item.getFeatureDisplayNameCFString(name)) {
    auto ownedName = CFRef<CFStringRef>::Adopt(name);
    if (title != nullptr) CFStringReplaceAll(title, ownedName.get());
  }

  if (value != nullptr) {
    // As the option's field shows it.
    auto number = CFRef<CFStringRef>::Adopt(CreateShownText(ShownValue(control->GetValue(), mUnits)));
    // The fallback keeps the unit name from standing without a number.
    CFStringAppend(value, number ? number.get() : CFSTR("0.0"));
    if (auto unitName = CFRef<CFStringRef>::Adopt(unitsString())) {
      CFStringAppend(value, CFSTR("  "));
      CFStringAppend(value, unitName.get());
    }
  }
  return true;
}

// Any selection other than "False" counts as enabled; without a bound option the answer is false.
bool BookletMakerData::BookletMakerOptionEnabled() const {
  return mBookletOption != nullptr && !mBookletOption->IsKeywordSelected("False");
}

bool BookletMakerData::BookletMakerItemIsSelected(char const* keyword) const {
  return mBookletOption != nullptr && keyword != nullptr && mBookletOption->IsKeywordSelected(keyword);
}

// Reads the text in the current units and returns hundredths of a point: 1.5 inches is 108 points,
// which gives 10800. Null or non-numeric text counts as 0. The control is optional; when given, it
// receives the same value.
int32_t BookletMakerData::CalulcateDoubleToIntValue(CFStringRef text, PPDXRangeControl* control) const {
  double points = text != nullptr ? CFStringGetDoubleValue(text) : 0.0;
  if (mUnits == kUnitsInches) {
    points *= 72.0;
  } else if (mUnits == kUnitsMillimetres) {
    points *= 72.0 / kMillimetresPerInch;
  }
  // Typed text may be any size; the stored number stays within 32 bits.
  const double scaled = std::isfinite(points) ? points * 100.0 + 0.5 : 0.0;
  // The clamp must come before the cast, because converting a double outside the 32-bit range is
  // undefined. The cast drops the fraction, so the 0.5 added above rounds 1234.5 up to 1235.
  const auto hundredths = static_cast<int32_t>(std::clamp(scaled, double(INT32_MIN), double(INT32_MAX)));
  if (control != nullptr) control->SetValue(hundredths);
  return hundredths;
}

// The length of one point in the current units: 25.4 / 72 for millimetres and 1 / 72 for inches,
// so 144 points become 2 inches. It applies to points, not to the stored hundredths.
double BookletMakerData::GetCurrentUnitsMultiple() const {
  if (mUnits == kUnitsMillimetres) return 0.3527777777777777;
  if (mUnits == kUnitsInches) return 0.01388888888888889;
  return 1.0;
}

// Adds the keyword under kSuppressMainKeyword first, then the control at kFeatureSite. The length
// passed leaves out the terminating null. paramErr covers a missing control or keyword as well as
// either add failing.
OSStatus AddPostscriptFeature(NUVJobTicket& ticket, PPDXControl* control) {
  if (control == nullptr || control->Keyword() == nullptr) return paramErr;
  char const* keyword = control->Keyword();
  if (!ticket.Add(kSuppressMainKeyword, keyword, static_cast<long>(std::strlen(keyword)))) return paramErr;
  if (!ticket.Add(kFeatureSite, control)) return paramErr;
  return noErr;
}
