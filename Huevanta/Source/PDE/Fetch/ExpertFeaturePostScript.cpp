// ExpertColorFeatures: the expert items' PostScript for the job ticket and the device-link look-ups.
#include <cstdio>
#include <cstring>

#include "ExpertColorFeatures.h"
#include "HuevantaBIDIItem.h"
#include "HuevantaBIDIItemList.h"
#include "HuevantaItemList.h"
#include "HuevantaKeywords.h"
#include "NUVPPD.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"
#include "UTF8Text.h"

namespace {
constexpr char kOutProfile[] = "*NVOutProfile";

// The document's own output-profile popup when its printer-side choice ("DEFAULT_MEDIA" or
// "NVOutProfileDEF") is selected and it offers both; else null.
PPDXPopupControl* PrinterSideOutProfile(NUVPPD* document) {
  if (document == nullptr || document->GetControls() == nullptr) return nullptr;
  PPDXPopupControl* popup = document->GetControls()->FindPopup(kOutProfile, true);
  if (popup == nullptr) return nullptr;
  HuevantaPPDItem probe(popup);
  if (probe.getValueByKeyword("DEFAULT_MEDIA") == 0 || probe.getValueByKeyword("NVOutProfileDEF") == 0) return nullptr;
  char const* chosen = probe.getValueKeyword();
  if (chosen == nullptr) return nullptr;
  return std::strcmp(chosen, "DEFAULT_MEDIA") == 0 || std::strcmp(chosen, "NVOutProfileDEF") == 0 ? popup : nullptr;
}

// The popup's option with this keyword as a writer; the popup's own choice is left as it is.
PostScriptWriter OptionWriter(PPDXPopupControl* popup, char const* keyword) {
  return [popup, keyword](unsigned char* buffer, long) { return popup->GetKeywordPSData(keyword, buffer); };
}

// Says on the diagnostic output, where the print dialog's user can see it, that the job ticket leaves a
// server option out.
void ReportNoPPDCode(char const* keyword, char const* value) {
  char const* name = keyword != nullptr ? keyword : "an expert option";
  std::fprintf(stderr,
               "Color job ticket: the PPD has no PostScript for %s %s; nothing is written for %s, so the printer's "
               "own setting applies\n",
               name, value != nullptr ? value : "(no option)", name);
}

// Copies a device-link name into `out` in UTF-8, which holds every name a server gives; null when there is none.
char const* LinkNameText(CFStringRef name, std::string& out) {
  if (name == nullptr) return nullptr;
  out = UTF8Of(name);
  return out.c_str();
}
}  // namespace

PostScriptWriter ExpertColorFeatures::expertPostScript(HuevantaItem* item) {
  // A server-backed option without a chosen value answers with the PPD's own that stands in for it.
  auto* bidi = dynamic_cast<HuevantaBIDIItem*>(item);
  if (bidi != nullptr && isBidiKeyword(bidi->getBidiFeatureKeyword()) && !bidi->isSpecialBidiKeyword()) {
    // The printer knows this option by the PPD's own code: print the PPD option the server value names.
    auto* list = dynamic_cast<HuevantaBIDIItemList*>(mExpertList.get());
    PPDXPopupControl* own = list ? list->getIndexPPDControl(item->getIndex()) : nullptr;
    char const* value = item->getValueKeyword();
    if (own != nullptr && HuevantaPPDItem(own).getValueByKeyword(value) != 0) return OptionWriter(own, value);
    // Any other option of the PPD's would contradict what the dialog shows: the feature is left to the printer.
    ReportNoPPDCode(item->getFeatureKeyword(), value);
    return ControlWriter(nullptr);
  }
  if (PPDXPopupControl* printerSide = printerSideOutProfile(item)) return ControlWriter(printerSide);
  return item->postScriptWriter();
}

PPDXPopupControl* ExpertColorFeatures::printerSideOutProfile(HuevantaItem* item) const {
  char const* keyword = item != nullptr ? item->getFeatureKeyword() : nullptr;
  if (dynamic_cast<HuevantaBIDIItem*>(item) == nullptr || keyword == nullptr || std::strcmp(keyword, kOutProfile) != 0)
    return nullptr;
  return PrinterSideOutProfile(mPPD);
}

char const* ExpertColorFeatures::RGBSeparationDeviceLinkExists(HuevantaItem* rgbItem, HuevantaItem* profileItem) {
  auto* list = dynamic_cast<HuevantaBIDIItemList*>(getExpertColorFeatures());
  if (rgbItem == nullptr || profileItem == nullptr || list == nullptr) return nullptr;
  return LinkNameText(list->RGBDeviceLinkExists(rgbItem, profileItem), mRGBLinkName);
}

char const* ExpertColorFeatures::CYMKSimulationDeviceLinkExists(HuevantaItem* simulationItem,
                                                                HuevantaItem* profileItem) {
  auto* list = dynamic_cast<HuevantaBIDIItemList*>(getExpertColorFeatures());
  if (simulationItem == nullptr || profileItem == nullptr || list == nullptr) return nullptr;
  return LinkNameText(list->CMYKDeviceLinkExists(simulationItem, profileItem), mCMYKLinkName);
}
