// HuevantaData: the pane's print-settings item and its job-ticket entries.
#include <string>

#include "ExpertColorFeatures.h"
#include "HuevantaData.h"
#include "HuevantaItemList.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PDEIdentity.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"

namespace {
// The pane's print-settings key, bundle identifier + ".ColorMode".
CFRef<CFStringRef> ColorModeKey() { return CFRef<CFStringRef>::Adopt(CreateClientIdentifier(CFSTR(".ColorMode"))); }

// Adds the bytes of a keyword without its NUL at site -9.
bool AddSuppressed(NUVJobTicket& jobTicket, char const* keyword) {
  // A control or item without a keyword counts as added, so the loops that call this go on to the
  // next one.
  if (keyword == nullptr) return true;
  return jobTicket.Add(kSuppressMainKeyword, keyword, static_cast<long>(std::char_traits<char>::length(keyword)));
}
}  // namespace

OSStatus HuevantaData::SaveSettingsToJobTicket(PrintSettingsTicket* printSettings, CFStringRef clientID) {
  // The value starts at -1 and stays there until one is restored or set, so nothing is written for
  // a pane that never had a mode. A stored 0 would be written.
  if (mColorModeValue < 0 || printSettings == nullptr) return noErr;
  CFRef<CFStringRef> key = ColorModeKey();
  if (!key) return noErr;
  return printSettings->Set(clientID, key.get(), static_cast<long>(mColorModeValue), false);
}

OSStatus HuevantaData::RestoreSettingsFromJobTicket(PrintSettingsTicket* printSettings) {
  CFRef<CFStringRef> key = ColorModeKey();
  if (!key || printSettings == nullptr) return noErr;
  long value = 0;
  const OSStatus status = printSettings->GetInt(key.get(), value);
  // A failed read keeps the earlier value. In the constructor that is -1, so a later save writes
  // nothing unless a mode is set first.
  if (status == noErr) mColorModeValue = static_cast<int32_t>(value);
  return status;
}

// Goes through the color mode, the pane items and the expert items in that order. The first pane
// or expert keyword that can't be added ends the work, but the status is still noErr, so callers
// can't learn of it from the result.
OSStatus HuevantaData::SupressApplePostscript(NUVJobTicket& jobTicket) {
  if (mColorMode != nullptr) AddSuppressed(jobTicket, mColorMode->Keyword());
  if (!mFeatures) return noErr;
  if (HuevantaPaneItemList* paneList = mFeatures->getHuevantaPaneItemList()) {
    for (HuevantaItem* item = paneList->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item)) {
      PPDXControl* control = item->getPPDXControl();
      if (control != nullptr && !AddSuppressed(jobTicket, control->Keyword())) return noErr;
    }
  }
  // The list is null while a fetch runs, and then no expert keywords are added.
  HuevantaItemList* expert = mFeatures->getExpertColorFeatures();
  for (HuevantaItem* item = expert ? expert->firstItem() : nullptr; item != nullptr;
       item = HuevantaItemList::nextItem(item)) {
    if (!AddSuppressed(jobTicket, item->getFeatureKeyword())) break;
  }
  return noErr;
}

// The caller must have checked mFeatures, which is used here without a test. An absent or empty
// list adds nothing and returns true.
bool HuevantaData::AddExpertPostScript(NUVJobTicket& jobTicket) {
  HuevantaItemList* expert = mFeatures->getExpertColorFeatures();
  for (HuevantaItem* item = expert ? expert->firstItem() : nullptr; item != nullptr;
       item = HuevantaItemList::nextItem(item)) {
    if (Failed(jobTicket.AddPostScript(kFeatureSite, mFeatures->expertPostScript(item)))) return false;
  }
  return true;
}

// Adds the suppressed keywords, then the PostScript of the color mode, the pane items and the
// expert items, and last the separations. Each feature stage runs only if the one before it had no
// failure.
OSStatus HuevantaData::OutPostscriptData(NUVJobTicket& jobTicket) {
  SupressApplePostscript(jobTicket);
  // The feature entries go on past an option without PostScript and end at the first that could not be added.
  bool added = !Failed(jobTicket.AddControlPostScript(kFeatureSite, mColorMode));
  HuevantaPaneItemList* paneList = mFeatures ? mFeatures->getHuevantaPaneItemList() : nullptr;
  // Testing added in the loop condition stops the walk right after the first failed entry.
  for (HuevantaItem* item = paneList ? paneList->firstItem() : nullptr; added && item != nullptr;
       item = HuevantaItemList::nextItem(item)) {
    added = !Failed(jobTicket.AddControlPostScript(kFeatureSite, item->getPPDXControl()));
  }
  // The result is not used: a failure ends the expert entries only, and the separations are still
  // added.
  if (added && mFeatures && mFeatures->getExpertColorFeatures() != nullptr) AddExpertPostScript(jobTicket);
  PPDXControls* controls = mPPD ? mPPD->GetControls() : nullptr;
  CNTL_TYPE type = kCntlNone;
  // This entry does not depend on added, so it is attempted even after the feature entries stopped
  // early.
  jobTicket.AddControlPostScript(kSeparationsSite, controls ? controls->Find("*NVSeparations", type, true) : nullptr);
  return noErr;
}
