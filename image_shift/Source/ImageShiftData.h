// ImageShiftData: the image shift pane's settings model, built from the pane's PPD document.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>

#include "CFRef.h"
#include "ImageShiftUnits.h"

class NUVJobTicket;
class NUVPPD;
class PPDXControls;
class PPDXRollDown;
class PrintSettingsTicket;

// The PPD keywords the pane reads.
extern char const gImageShiftOnName[];
extern char const gImageShiftUnitName[];
extern char const gImageShiftAlignName[];
extern char const* const gGroupRangeNames[kOffsetCount];

// The print-settings keys of the pane's own items.
#define kImageFlagKey CFSTR("com.nuv.imageshift.ImageFlag")
#define kFrontBackAlignKey CFSTR("com.nuv.imageshift.FrontBackAlign")
#define kUnitsKey CFSTR("com.nuv.imageshift.Units")
// The print-settings key of one offset's text (not retained for the caller), or null.
CFStringRef OffsetKey(int index);

// A new string: the text's value clamped into [minimum, maximum], formatted "%5.2f".
CFStringRef ClampStringValue(CFStringRef text, double minimum, double maximum);
// Writes "%5.2f" of the value into a new string at `out`.
void GenerateRangeString(double value, CFStringRef* out);

class ImageShiftData {
 public:
  // Reads the offsets, units and switches from the document, which must outlive this object.
  explicit ImageShiftData(NUVPPD& ppd);
  virtual ~ImageShiftData();

  ImageShiftData(ImageShiftData const&) = delete;
  ImageShiftData& operator=(ImageShiftData const&) = delete;

  // True when one group holds the four offset ranges; otherwise the object is unusable.
  bool Usable() const { return mControlsPresent; }
  // True (and the four ranges read) when the group's controls hold all four offset ranges.
  bool AreControlsPresent(PPDXRollDown* group);

  // Range values in the current units.
  double GetMinAtIndex(int index) const;
  double GetMaxAtIndex(int index) const;
  // 0-3: the offset's default; 4-7: front min, front max, back min, back max; else 0.
  double GetDefaultAtIndex(int index) const;
  // The arrow step in the current units.
  double GetIncrementAtIndex(int index) const;
  // A value in points expressed in the current units.
  double GetValueInCurrentUnits(double points) const { return points * UnitsFactor(mUnits); }
  // The factor from points to the current units.
  double GetCurrentUnitsMultiple() const { return UnitsFactor(mUnits); }

  // Committed offset texts, clamped into the offset's range.
  void setFrontXString(CFStringRef text) { SetOffsetString(kFrontX, text); }
  void setFrontYString(CFStringRef text) { SetOffsetString(kFrontY, text); }
  void setBackXString(CFStringRef text) { SetOffsetString(kBackX, text); }
  void setBackYString(CFStringRef text) { SetOffsetString(kBackY, text); }
  // Range texts, kept as given.
  void setFrontRangeMinBoxStr(CFStringRef text) { SetRangeString(0, text); }
  void setFrontRangeMaxBoxStr(CFStringRef text) { SetRangeString(1, text); }
  void setBackRangeMinBoxStr(CFStringRef text) { SetRangeString(2, text); }
  void setBackRangeMaxBoxStr(CFStringRef text) { SetRangeString(3, text); }
  // Sets the units when 1 to 3; returns units - 1.
  int setUnitsIndex(int units);
  // A new localized name of the current units, or null.
  CFStringRef unitsString() const;

  // The committed offset in hundredths of a point, rounded half away from zero.
  int32_t GetOneOffsetInPoints(int index) const;
  // Reads the pane's items from the print settings; -1 for a missing or invalid ticket.
  OSStatus RestoreNonPSSettings(PrintSettingsTicket* ticket);
  // Writes the pane's seven items; -1 for a missing ticket or client, else the first failing status.
  OSStatus SaveNonPSSettings(PrintSettingsTicket* ticket, CFStringRef clientID);
  // Adds the options' PostScript to the job ticket; -50 when it is invalid or no group qualifies.
  OSStatus OutPostscriptData(NUVJobTicket& ticket);
  // Fills the next summary line; false (cursor back at 0) after the last one.
  bool GetSummaryLine(CFMutableStringRef title, CFMutableStringRef value, bool& more);
  // Fills the line at the cursor; false past the last line.
  bool ReportSummaryData(CFMutableStringRef title, CFMutableStringRef value);

  // The current units, and the units the PPD's default gives.
  int32_t Units() const { return mUnits; }
  int32_t PPDUnits() const { return mPPDUnits; }
  // True when the PPD offers the enable switch.
  bool HasEnableSwitch() const { return mHasEnableSwitch; }
  // The enable switch and the front/back alignment.
  bool Enabled() const { return mEnabled; }
  bool Aligned() const { return mAlign; }
  void SetEnabled(bool enabled) { mEnabled = enabled; }
  void SetAligned(bool aligned) { mAlign = aligned; }
  // The committed offset text (not retained for the caller).
  CFStringRef OffsetString(int index) const { return mOffsetString[index].get(); }
  // The range text: front min, front max, back min, back max (not retained for the caller).
  CFStringRef RangeString(int index) const { return mRangeString[index].get(); }
  // The value the range text at that index was made from, in the units it was made in.
  double RangeValue(int index) const { return mRangeValue[index]; }

 private:
  struct Range {
    double min = 0;         // points
    double max = 0;         // points
    long defaultValue = 0;  // as the PPD gives it
    long increment = 0;     // as the PPD gives it
  };

  void SetOffsetString(int index, CFStringRef text);
  void SetRangeString(int index, CFStringRef text);
  // The first group in the search order that holds the four ranges, or null.
  PPDXRollDown* FindQualifyingGroup();
  // Remakes the range values and their texts in the current units.
  void MakeRangeTexts();

  int32_t mUnits = kUnitsPoints;
  double mRangeValue[kOffsetCount] = {};
  Range mRange[kOffsetCount];
  CFRef<CFStringRef> mOffsetString[kOffsetCount];
  CFRef<CFStringRef> mRangeString[kOffsetCount];
  bool mAlign = false;
  bool mHasEnableSwitch = false;
  bool mEnabled = true;
  int32_t mPPDUnits = kUnitsPoints;
  int32_t mSummaryLine = 0;
  // The pane's document, held by reference: the pane object owns and deletes it.
  NUVPPD& mPPD;
  bool mControlsPresent = false;
};
