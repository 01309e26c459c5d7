// ExpertColorFeatures: the color pane's pane and expert item lists, the expert fetch, and the walks over both lists.
#include "ExpertColorFeatures.h"

#include "ExpertColorFeaturesThread.h"
#include "HuevantaErrors.h"
#include "HuevantaItemList.h"

ExpertColorFeatures::ExpertColorFeatures(NUVPPD* document, bool, char const*, bool, bool async,
                                         HuevantaProgressHandler* handler)
    : mPPD(document), mHandler(handler), mAsync(async) {
  mError = kHuevantaGeneralErr;
}
ExpertColorFeatures::~ExpertColorFeatures() = default;
uint32_t ExpertColorFeatures::verifyExpertColor(NUVPPD*) { return kHuevantaGeneralErr; }
void ExpertColorFeatures::updateHuevantaSettings(NUVPPD*, bool, char const*, bool) {}
void ExpertColorFeatures::setPPD(NUVPPD* document) { mPPD = document; }
void ExpertColorFeatures::setServerName(char const*) {}
HuevantaItemList* ExpertColorFeatures::refreshFeatures(HuevantaProgressHandler*) { return nullptr; }
OSStatus ExpertColorFeatures::getExpertColorFeaturesAsync(HuevantaProgressHandler*) { return 0; }
OSStatus ExpertColorFeatures::cancelExpertColorFeaturesAsync() { return 0; }
void ExpertColorFeatures::waitForExpertColorFeatures() {}
void ExpertColorFeatures::resetFeatures() {}
HuevantaItemList* ExpertColorFeatures::getExpertColorFeatures() { return nullptr; }
uint32_t ExpertColorFeatures::getHuevantaErr() { return mError; }
bool ExpertColorFeatures::isValid() { return false; }
bool ExpertColorFeatures::setFeaturesToDefaults() { return false; }
bool ExpertColorFeatures::isFetchRunning() const { return false; }
HuevantaItem* ExpertColorFeatures::FirstExpertColorItem() { return nullptr; }
HuevantaItem* ExpertColorFeatures::NextExpertColorItem() { return nullptr; }
HuevantaItem* ExpertColorFeatures::PrevItem() { return nullptr; }
HuevantaItem* ExpertColorFeatures::getCurrentExpertColorItem() { return nullptr; }
HuevantaItem* ExpertColorFeatures::FirstHuevantaItem() { return nullptr; }
HuevantaItem* ExpertColorFeatures::NextHuevantaItem() { return nullptr; }
HuevantaItem* ExpertColorFeatures::getCurrentHuevantaItem() { return nullptr; }
void ExpertColorFeatures::restartWalks() {}
bool ExpertColorFeatures::getExpertColorFeatureInfo(CFMutableStringRef, CFMutableStringRef, bool&) { return false; }
bool ExpertColorFeatures::getHuevantaPaneFeatureInfo(CFMutableStringRef, CFMutableStringRef, bool&) { return false; }
long ExpertColorFeatures::getPostscriptFeatureData(unsigned char*, long, bool) { return 0; }
char const* ExpertColorFeatures::RGBSeparationDeviceLinkExists(HuevantaItem*, HuevantaItem*) { return nullptr; }
char const* ExpertColorFeatures::CYMKSimulationDeviceLinkExists(HuevantaItem*, HuevantaItem*) { return nullptr; }
std::unique_ptr<HuevantaItemList> ExpertColorFeatures::buildExpertList(HuevantaProgressHandler*,
                                                                       uint32_t& error) const {
  error = kHuevantaGeneralErr;
  return nullptr;
}
bool ExpertColorFeatures::collectFinishedFetch() { return true; }
void ExpertColorFeatures::adoptExpertList(std::unique_ptr<HuevantaItemList> list) { mExpertList = std::move(list); }
long ExpertColorFeatures::itemPostScript(HuevantaItem*, unsigned char*, long) { return 0; }
