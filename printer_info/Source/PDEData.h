// PDEData: the printer info pane's data: the current printer, its stored address, the PPD's two flags and
// the server status the panel last handed over.
#pragma once

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

#include <cstdint>
#include <memory>

#include "CFRef.h"
#include "PrinterStatus.h"

class CString;
class NUVJobTicket;
class NUVKorvellPrinterPList;
class NUVPPD;
class ProjectPDE;

class PDEData {
 public:
  // Reads the printer name, its stored address and the consumable flags of the document.
  PDEData(PMPrintSession session, NUVPPD* document, ProjectPDE* pane = nullptr);
  ~PDEData();
  PDEData(PDEData const&) = delete;
  PDEData& operator=(PDEData const&) = delete;

  // True once a printer name was found.
  bool IsOK() const { return mOK; }
  // Loads the printer address list again, keeping the changes not saved yet; true when it loaded.
  bool ResetKorvellPrinterList();
  // The address stored for the name (also kept as the saved address), or null; not retained for the caller.
  CFStringRef GetKorvellPrinterAddress(CFStringRef name);
  // Stores the address for the printer (null: this data's printer), keeping its two-way flag; the outcome.
  bool SetKorvellPrinterAddress(CFStringRef name, CString const* address);
  // This pane writes no PostScript: 0.
  OSStatus OutPostscriptData(NUVJobTicket& ticket);
  // Fills the next summary line from the status; false (and `more` false) after the last.
  bool GetSummaryLine(CFMutableStringRef title, CFMutableStringRef value, bool& more);
  // Replaces the strings with two fixed placeholder texts; false when a string cannot be made.
  bool ReportDummySummaryData(CFMutableStringRef title, CFMutableStringRef value);

  CFStringRef GetPrinterName() const { return mPrinterName.get(); }
  // The printer address list, or null.
  NUVKorvellPrinterPList* PrinterList() const { return mPrinterList.get(); }
  bool HideToner() const { return mHideToner; }
  bool BinPaper() const { return mBinPaper; }
  // The status of the latest refresh (empty and offline before one ended); the panel sets it on the main
  // thread, the view is drawn from it and the summary is made of it.
  PrinterStatus const& Status() const { return mStatus; }
  void SetStatus(PrinterStatus status);

 private:
  PrinterStatus mStatus;
  bool mHideToner = false;
  bool mBinPaper = false;
  CFRef<CFStringRef> mPrinterName;
  CFRef<CFStringRef> mSavedAddress;
  std::unique_ptr<NUVKorvellPrinterPList> mPrinterList;
  bool mOK = false;
  // The summary line asked for next.
  int32_t mSummaryLine = 0;
};
