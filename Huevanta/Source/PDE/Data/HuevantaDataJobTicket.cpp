// HuevantaData: the pane's print-settings item and its job-ticket entries.
#include <memory>
#include <new>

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
// Expert PostScript up to this size goes through a buffer on the stack.
constexpr long kStackPostScriptSize = 1024;

// The pane's print-settings key, bundle identifier + ".ColorMode".
CFRef<CFStringRef> ColorModeKey() { return CFRef<CFStringRef>::Adopt(CreateClientIdentifier(CFSTR(".ColorMode"))); }

// Adds the bytes of a keyword without its NUL at site -9.
bool AddSuppressed(NUVJobTicket& jobTicket, char const* keyword) {
  if (keyword == nullptr) return true;
  return jobTicket.Add(kSuppressMainKeyword, keyword, static_cast<long>(std::char_traits<char>::length(keyword)));
}
}  // namespace

OSStatus HuevantaData::SaveSettingsToJobTicket(PrintSettingsTicket* printSettings, CFStringRef clientID) {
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
  if (status == noErr) mColorModeValue = static_cast<int32_t>(value);
  return status;
}

OSStatus HuevantaData::SupressApplePostscript(NUVJobTicket& jobTicket) {
  if (mColorMode != nullptr) AddSuppressed(jobTicket, mColorMode->Keyword());
  if (!mFeatures) return noErr;
  if (HuevantaPaneItemList* paneList = mFeatures->getHuevantaPaneItemList()) {
    for (HuevantaItem* item = paneList->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item)) {
      PPDXControl* control = item->getPPDXControl();
      if (control != nullptr && !AddSuppressed(jobTicket, control->Keyword())) return noErr;
    }
  }
  if (mFeatures->getExpertColorFeatures() == nullptr) return noErr;
  for (HuevantaItem* item = mFeatures->FirstExpertColorItem(); item != nullptr;
       item = mFeatures->NextExpertColorItem()) {
    if (!AddSuppressed(jobTicket, item->getFeatureKeyword())) break;
  }
  mFeatures->restartWalks();
  return noErr;
}

bool HuevantaData::AddExpertPostScript(NUVJobTicket& jobTicket) {
  mFeatures->restartWalks();
  for (;;) {
    const long length = -mFeatures->getPostscriptFeatureData(nullptr, 0, false);
    if (length <= 0) break;
    unsigned char stackBuffer[kStackPostScriptSize];
    std::unique_ptr<unsigned char[]> heapBuffer;
    unsigned char* buffer = stackBuffer;
    if (length > kStackPostScriptSize) {
      heapBuffer.reset(new (std::nothrow) unsigned char[static_cast<size_t>(length)]);
      if (!heapBuffer) break;
      buffer = heapBuffer.get();
    }
    const long capacity = length > kStackPostScriptSize ? length : kStackPostScriptSize;
    const long filled = mFeatures->getPostscriptFeatureData(buffer, capacity, true);
    // Only bytes the item really wrote go into the ticket.
    if (filled <= 0 || filled > capacity) break;
    if (!jobTicket.Add(kFeatureSite, buffer, filled)) {
      mFeatures->restartWalks();
      return false;
    }
  }
  mFeatures->restartWalks();
  return true;
}

OSStatus HuevantaData::OutPostscriptData(NUVJobTicket& jobTicket) {
  SupressApplePostscript(jobTicket);
  bool added = mColorMode == nullptr || jobTicket.Add(kFeatureSite, mColorMode);
  HuevantaPaneItemList* paneList = mFeatures ? mFeatures->getHuevantaPaneItemList() : nullptr;
  for (HuevantaItem* item = paneList ? paneList->firstItem() : nullptr; added && item != nullptr;
       item = HuevantaItemList::nextItem(item)) {
    PPDXControl* control = item->getPPDXControl();
    if (control != nullptr) added = jobTicket.Add(kFeatureSite, control);
  }
  if (added && mFeatures && mFeatures->getExpertColorFeatures() != nullptr) AddExpertPostScript(jobTicket);
  PPDXControls* controls = mPPD ? mPPD->GetControls() : nullptr;
  CNTL_TYPE type = kCntlNone;
  PPDXControl* separations = controls ? controls->Find("*NVSeparations", type, true) : nullptr;
  if (separations != nullptr) jobTicket.Add(kSeparationsSite, separations);
  return noErr;
}
