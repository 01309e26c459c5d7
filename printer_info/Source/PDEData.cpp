// PDEData: the printer info pane's data: the current printer, its stored address, the PPD's two flags and
// the server status the panel last handed over.
#include "PDEData.h"

#include <utility>

#include "CString.h"
#include "NUVKorvellPrinterPList.h"
#include "NUVPPD.h"
#include "PPDLocation.h"
#include "PDESummaryText.h"
#include "PPDXControls.h"
#include "PrinterInfoSummary.h"

PDEData::PDEData(PMPrintSession session, NUVPPD* document, ProjectPDE*) {
  mPrinterName = CFRef<CFStringRef>::Retain(GetCurrentPrinterName(session));
  if (!mPrinterName) return;
  ResetKorvellPrinterList();
  GetKorvellPrinterAddress(mPrinterName.get());
  if (document != nullptr && document->GetControls() != nullptr) {
    bool const exact = true;
    mHideToner = document->GetControls()->FindSpecialOption("*NVConsumableHideToner", exact) != nullptr;
    mBinPaper = document->GetControls()->FindSpecialOption("*NVConsumableBinPaperLevel", exact) != nullptr;
  }
  mOK = true;
}

PDEData::~PDEData() = default;

bool PDEData::ResetKorvellPrinterList() {
  mPrinterList = NUVKorvellPrinterPList::Reread(std::move(mPrinterList));
  return mPrinterList != nullptr && mPrinterList->Valid();
}

CFStringRef PDEData::GetKorvellPrinterAddress(CFStringRef name) {
  if (!mPrinterList) return nullptr;
  // A copy: the list may replace the address it handed out.
  CFStringRef found = mPrinterList->Find(name);
  mSavedAddress = found != nullptr ? CFRef<CFStringRef>::Adopt(CFStringCreateCopy(kCFAllocatorDefault, found))
                                   : CFRef<CFStringRef>();
  return mSavedAddress.get();
}

bool PDEData::SetKorvellPrinterAddress(CFStringRef name, CString const* address) {
  if (name == nullptr) name = mPrinterName.get();
  if (!mPrinterList || name == nullptr || address == nullptr) return false;
  char const* bytes = *address;
  auto text = CFRef<CFStringRef>::Adopt(
      CFStringCreateWithCString(kCFAllocatorDefault, bytes != nullptr ? bytes : "", GetApplicationTextEncoding()));
  // The color pane's two-way setting for this printer stays as the user left it.
  if (!text || !mPrinterList->SetAddress(name, text.get())) return false;
  return mPrinterList->Save();
}

OSStatus PDEData::OutPostscriptData(NUVJobTicket&) { return noErr; }

bool PDEData::GetSummaryLine(CFMutableStringRef title, CFMutableStringRef value, bool& more) {
  // Line 0 is the toner levels, line n tray n.
  return NextSummaryLine(mSummaryLine, PrinterStatus::kMaxTrays + 1, more,
                         [&] { return PrepareSummary(mStatus, title, value, mSummaryLine); });
}

void PDEData::SetStatus(PrinterStatus status) { mStatus = std::move(status); }

bool PDEData::ReportDummySummaryData(CFMutableStringRef title, CFMutableStringRef value) {
  if (title == nullptr || value == nullptr) return false;
  CFStringReplaceAll(title, CFSTR("Printer Info"));
  CFStringReplaceAll(value, CFSTR("No status available"));
  return true;
}
