// HuevantaData: the color pane's data (not yet filled in: every operation reports failure).
#include "HuevantaData.h"

#include "ExpertColorFeatures.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVKorvellPrinterPList.h"

HuevantaData::HuevantaData(PMPrintSession, NUVPPD* document, NUVJobTicket&, bool, char const*) : mPPD(document) {}
HuevantaData::~HuevantaData() = default;
bool HuevantaData::VerifyPPD(NUVPPD&) { return false; }
bool HuevantaData::VerifyPPDControls(PPDXRollDown*) { return false; }
bool HuevantaData::VerifyColorModeControl(PPDXPopupControl*) { return false; }
void HuevantaData::SetColorMode(ColorModeValues) {}
void HuevantaData::SetColorModeValue(CFStringRef, int) {}
long HuevantaData::GetColorModeValueKeyword(char*, size_t) { return 0; }
void HuevantaData::SetPrintModeTitle(CFStringRef) {}
char const* HuevantaData::GetStandardColorKeyword() const { return ""; }
char const* HuevantaData::GetGrayscaleColorKeyword() const { return ""; }
char const* HuevantaData::GetExpertColorKeyword() const { return ""; }
bool HuevantaData::ExpertColorDefinedInPPD() const { return false; }
long HuevantaData::GetSeparation() const { return 0; }
long HuevantaData::GetBrightNess() const { return 0; }
long HuevantaData::GetImageSmoothing() const { return 0; }
long HuevantaData::GetSubstColor() const { return 0; }
bool HuevantaData::ReportColorMode(CFMutableStringRef, CFMutableStringRef) { return false; }
bool HuevantaData::GetSummaryLine(CFMutableStringRef, CFMutableStringRef, bool&) { return false; }
bool HuevantaData::ReportColorSeparation(CFMutableStringRef, CFMutableStringRef) { return false; }
bool HuevantaData::ReportColorBrightness(CFMutableStringRef, CFMutableStringRef) { return false; }
bool HuevantaData::ReportImageSmoothing(CFMutableStringRef, CFMutableStringRef) { return false; }
bool HuevantaData::ReportColorSubst(CFMutableStringRef, CFMutableStringRef) { return false; }
OSStatus HuevantaData::SaveSettingsToJobTicket(PrintSettingsTicket*, CFStringRef) { return 0; }
OSStatus HuevantaData::RestoreSettingsFromJobTicket(PrintSettingsTicket*) { return 0; }
OSStatus HuevantaData::SupressApplePostscript(NUVJobTicket&) { return 0; }
OSStatus HuevantaData::OutPostscriptData(NUVJobTicket&) { return 0; }
HuevantaItemList* HuevantaData::UpdateSettings(NUVPPD*, bool, char const*, bool) { return nullptr; }
void HuevantaData::AddProgressHandler(HuevantaProgressHandler*, bool) {}
HuevantaItemList* HuevantaData::GetExpertColorFeaturesList() { return nullptr; }
HuevantaPaneItemList* HuevantaData::GetHuevantaPaneItemList() const { return nullptr; }
uint32_t HuevantaData::GetHuevantaErr() { return 0; }
void HuevantaData::WaitForExpertColorFeatures(bool) {}
bool HuevantaData::ResetKorvellPrinterList() { return false; }
CFStringRef HuevantaData::GetKorvellPrinterAddress(CFStringRef, bool*) { return nullptr; }
bool HuevantaData::SetKorvellPrinterAddress(CFStringRef, CString*, bool) { return false; }
void HuevantaData::SetIPAddressEnabled(bool) {}
bool HuevantaData::AddExpertPostScript(NUVJobTicket&) { return false; }
bool HuevantaData::ReportPopup(PPDXPopupControl*, CFMutableStringRef, CFMutableStringRef) { return false; }
