// BookletMakerData: the booklet maker pane's model: the bound range options, the units, their print-settings
// item, their job-ticket PostScript and their summary lines.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include <cstdint>

#include "BookletMakerKeywords.h"

class NUVJobTicket;
class NUVPPD;
class PPDXControl;
class PPDXPopupControl;
class PPDXRangeControl;
class PrintSettingsTicket;

class BookletMakerData {
 public:
  // The most options the pane shows.
  static constexpr int kMaxFields = 6;

  // Binds the document's options (the document is borrowed and must outlive the object).
  explicit BookletMakerData(NUVPPD& ppd);
  virtual ~BookletMakerData() = default;

  BookletMakerData(BookletMakerData const&) = delete;
  BookletMakerData& operator=(BookletMakerData const&) = delete;

  // Binds the booklet margin, or else up to six range options flagged for units; true when one was bound.
  bool Initialize();
  // Takes millimetres (1) or inches (2); other values are ignored.
  void setUnitsIndex(int units);
  // A new localized name of the current units (caller releases), or null.
  CFStringRef unitsString() const;

  // Adds one site-81 entry per bound option, in slot order; -50 for an invalid ticket.
  OSStatus OutPostscriptData(NUVJobTicket& ticket);
  // Writes ".UnitsKey"; -1 for a missing or invalid ticket or client identifier.
  OSStatus SaveNonPSSettings(PrintSettingsTicket* ticket, CFStringRef clientID);
  // Reads ".UnitsKey" when it holds 1 or 2; -1 for a missing or invalid ticket.
  OSStatus RestoreNonPSSettings(PrintSettingsTicket* ticket);

  // The next summary line into title and value; false (and `more` false) after the last.
  bool GetSummaryLine(CFMutableStringRef title, CFMutableStringRef value, bool& more);
  // The line of the option at the summary cursor; false when there is none.
  bool ReportSummaryData(CFMutableStringRef title, CFMutableStringRef value);

  // The booklet option's choice is not "False".
  bool BookletMakerOptionEnabled() const;
  // The booklet option has this keyword selected.
  bool BookletMakerItemIsSelected(char const* keyword) const;
  // The text's value in hundredths of a point (rounded) stored into the range control; that number.
  int32_t CalulcateDoubleToIntValue(CFStringRef text, PPDXRangeControl* control) const;
  // The factor from points to the current units.
  double GetCurrentUnitsMultiple() const;
  // The value times GetCurrentUnitsMultiple().
  double GetValueInCurrentUnits(double value) const { return value * GetCurrentUnitsMultiple(); }

  // At least one option was bound.
  bool isValid() const { return mValid; }
  // The units shown: 1 millimetres, 2 inches; whether they came from the print settings.
  int32_t units() const { return mUnits; }
  bool unitsRestored() const { return mUnitsRestored; }
  // The document, the booklet margin option (or null).
  NUVPPD* ppd() const { return mPPD; }
  PPDXRangeControl* marginControl() const { return mMarginControl; }
  // The option bound in slot i (0 to 5), or null.
  PPDXRangeControl* rangeControl(int slot) const;
  // The center and booklet option popups, which this pane never binds (null).
  PPDXPopupControl* centerOption() const { return mCenterOption; }
  PPDXPopupControl* bookletOption() const { return mBookletOption; }

 private:
  bool mUnitsRestored = false;
  int32_t mUnits = kUnitsMillimetres;
  int32_t mSummaryLine = 0;
  NUVPPD* mPPD;
  bool mValid = false;
  PPDXPopupControl* mBookletOption = nullptr;
  PPDXRangeControl* mMarginControl = nullptr;
  PPDXRangeControl* mRangeControl[kMaxFields] = {};
  PPDXPopupControl* mCenterOption = nullptr;
};

// Adds the control's keyword at site -9 and its PostScript at site 81; -50 when either add fails.
OSStatus AddPostscriptFeature(NUVJobTicket& ticket, PPDXControl* control);
