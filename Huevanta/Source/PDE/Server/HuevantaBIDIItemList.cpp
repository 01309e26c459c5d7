// HuevantaBIDIItemList: the two-way expert list, built from the print server's color settings through the PPD.
#include "HuevantaBIDIItemList.h"

#include "HuevantaErrors.h"
#include "Parvanel.h"

HuevantaBIDIItemList::HuevantaBIDIItemList(NUVPPD* document, char const* serverName, ProgressHandler* handler,
                                           bool deviceLinks)
    : HuevantaPPDItemList(document, false, handler), mDeviceLinks(deviceLinks) {
  if (serverName != nullptr) mServerName = serverName;
  setHuevantaErr(kHuevantaGeneralErr);
}

HuevantaBIDIItemList::HuevantaBIDIItemList(NUVPPD* document) : HuevantaPPDItemList(document, false, nullptr) {}

HuevantaBIDIItemList::~HuevantaBIDIItemList() = default;

HuevantaItem* HuevantaBIDIItemList::findByKeyword(char const* keyword) {
  return HuevantaPPDItemList::findByKeyword(Keyword(keyword).c_str());
}
std::string HuevantaBIDIItemList::Keyword(char const* keyword) { return BidiBaseKeyword(keyword); }
bool HuevantaBIDIItemList::initialize() { return false; }
void HuevantaBIDIItemList::setHuevantaErr(uint32_t code) { HuevantaPPDItemList::setHuevantaErr(code); }
uint32_t HuevantaBIDIItemList::setServerName(char const*) { return kHuevantaGeneralErr; }
uint32_t HuevantaBIDIItemList::setParvanelServerName() { return kHuevantaGeneralErr; }
uint32_t HuevantaBIDIItemList::initHuevantaFeatures() { return kHuevantaGeneralErr; }
uint32_t HuevantaBIDIItemList::setDeviceName() { return kHuevantaGeneralErr; }
uint32_t HuevantaBIDIItemList::setHuevantaEncoding() { return 0; }
uint32_t HuevantaBIDIItemList::setHuevantaLang() { return 0; }
uint32_t HuevantaBIDIItemList::getHuevantaData() { return kHuevantaGeneralErr; }
uint32_t HuevantaBIDIItemList::getParvanelData() { return kHuevantaGeneralErr; }
uint32_t HuevantaBIDIItemList::refreshParvanelData() { return 0; }
uint32_t HuevantaBIDIItemList::compareBidiWithPPD() { return 0; }
void HuevantaBIDIItemList::verifyHuevantaKeywords(NUVPPD*, bool&, bool&) {}
PPDXPopupControl* HuevantaBIDIItemList::getIndexPPDControl(int index) const {
  return index >= 0 && index <= kLastExpertKeywordIdx ? mControls[index] : nullptr;
}
bool HuevantaBIDIItemList::itemIsAvailable(char const* keyword) { return findByKeyword(keyword) != nullptr; }
void HuevantaBIDIItemList::InitializeDeviceLinks() {}
uint32_t HuevantaBIDIItemList::GetRGBProfileDeviceLinks(HuevantaItem*, HuevantaItem*, ColrSession*) {
  return kHuevantaParamErr;
}
uint32_t HuevantaBIDIItemList::GetCMYKSimulationDeviceLinks(HuevantaItem*, HuevantaItem*, ColrSession*) {
  return kHuevantaParamErr;
}
CFStringRef HuevantaBIDIItemList::RGBDeviceLinkExists(HuevantaItem*, HuevantaItem*) { return nullptr; }
CFStringRef HuevantaBIDIItemList::CMYKDeviceLinkExists(HuevantaItem*, HuevantaItem*) { return nullptr; }
uint32_t HuevantaBIDIItemList::progressStep(uint32_t) { return 0; }
void HuevantaBIDIItemList::syncBidiPopups() {}
uint32_t HuevantaBIDIItemList::GetProfileDeviceLinks(HuevantaItem*, HuevantaItem*, ColrSession*, int) { return 0; }
