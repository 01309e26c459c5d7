// PPD location: the current printer's PPD file, its first parse, and facts about the printer's connection.
#include "PPDLocation.h"

#include "CFRef.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PropertyListFile.h"

// Finds the PPD of a print session's current printer and decides from the bundle's printer list
// whether that printer is served. LocatePrinter fills a ServedPrinter with both; the checks and
// ParsePPD then work from that struct, so it must be filled first. The overloads that take a
// session do the look-up themselves. The connection tests go another way, from the printer's
// device URI to its scheme.
OSStatus GetPPDFile(PMPrintSession session, CFURLRef* url, FSRef* file) {
  if (url == nullptr || file == nullptr) return paramErr;
  *url = nullptr;
  PMPrinter printer = nullptr;
  OSStatus status = PMSessionGetCurrentPrinter(session, &printer);
  if (status != noErr) return status;
  status = PMPrinterCopyDescriptionURL(printer, kPMPPDDescriptionType, url);
  if (status != noErr) return status;
  // On fnfErr the URL stays in *url and is still the caller's to release.
  return CFURLGetFSRef(*url, file) ? static_cast<OSStatus>(noErr) : static_cast<OSStatus>(fnfErr);
}

void LocatePrinter(PMPrintSession session, CFStringRef bundleID, ServedPrinter& printer) {
  // Clears what an earlier look-up left, so a reused struct never mixes two printers.
  printer.ppdURL.reset();
  printer.printers.reset();
  FSRef file;
  // GetPPDFile can fail with the URL already filled in; the reset makes null the one sign of a
  // missing PPD.
  if (GetPPDFile(session, printer.ppdURL.OutPtr(), &file) != noErr) printer.ppdURL.reset();
  auto contents = CFRef<CFURLRef>::Adopt(CreatePDEContentsURL(bundleID));
  if (contents) printer.printers.reset(new PrinterListFile(contents.get(), kCFPropertyListImmutable));
}

PrinterService CheckPrinterServed(ServedPrinter const& printer) {
  // Without a PPD or list nothing can be decided, which is kept apart from kNotServed because only
  // that answer costs the printer its job ticket entry.
  if (!printer.ppdURL || printer.PrinterNames() == nullptr) return PrinterService::kUnavailable;
  if (!PPDX::ValidateFileName(printer.ppdURL.get(), printer.PrinterNames(), nullptr)) return PrinterService::kNotServed;
  return PrinterService::kServed;
}

PrinterService CheckPrinterServed(ServedPrinter const& printer, CFStringRef bundleID, NUVJobTicket& jobTicket) {
  PrinterService const service = CheckPrinterServed(printer);
  if (service == PrinterService::kNotServed) jobTicket.Invalidate(bundleID);
  return service;
}

PrinterService CheckPrinterServed(PMPrintSession session, CFStringRef bundleID, NUVJobTicket& jobTicket,
                                  CFURLRef* ppdURL) {
  if (ppdURL == nullptr) return PrinterService::kUnavailable;
  *ppdURL = nullptr;
  ServedPrinter printer;
  LocatePrinter(session, bundleID, printer);
  PrinterService const service = CheckPrinterServed(printer, bundleID, jobTicket);
  // Hands the reference to the caller; on other results the struct releases it and *ppdURL stays
  // null.
  if (service == PrinterService::kServed) *ppdURL = printer.ppdURL.release();
  return service;
}

NUVPPD* ParsePPD(ServedPrinter const& printer) {
  // Does not itself check that the printer is served; the names go on to the document.
  if (!printer.ppdURL || printer.PrinterNames() == nullptr) return nullptr;
  return new NUVPPD(printer.ppdURL.get(), kParseOrphans | kParseHidden, printer.PrinterNames());
}

NUVPPD* SetupPPD(PMPrintSession session, CFStringRef bundleID) {
  ServedPrinter printer;
  LocatePrinter(session, bundleID, printer);
  return ParsePPD(printer);
}

CFStringRef GetCurrentPrinterName(PMPrintSession session) {
  PMPrinter printer = nullptr;
  if (PMSessionGetCurrentPrinter(session, &printer) != noErr || printer == nullptr) return nullptr;
  return PMPrinterGetName(printer);
}

CFStringRef CopyPrinterConnectionType(PMPrintSession session) {
  PMPrinter printer = nullptr;
  if (PMSessionGetCurrentPrinter(session, &printer) != noErr || printer == nullptr) return nullptr;
  CFRef<CFURLRef> deviceURI;
  if (PMPrinterCopyDeviceURI(printer, deviceURI.OutPtr()) != noErr || !deviceURI) return nullptr;
  return CFURLCopyScheme(deviceURI.get());
}

namespace {
bool HasConnectionScheme(PMPrintSession session, CFStringRef scheme) {
  auto type = CFRef<CFStringRef>::Adopt(CopyPrinterConnectionType(session));
  // No printer or URI counts as no match. Without compare flags the match is exact: "IPP" and
  // "ipps" both differ from "ipp".
  return type && CFStringCompare(type.get(), scheme, static_cast<CFStringCompareFlags>(0)) == kCFCompareEqualTo;
}
}  // namespace

bool isUSBPrinterConnection(PMPrintSession session) { return HasConnectionScheme(session, CFSTR("usb")); }
bool isAppleTalkPrinterConnection(PMPrintSession session) { return HasConnectionScheme(session, CFSTR("pap")); }
bool isIPPrinterConnection(PMPrintSession session) { return HasConnectionScheme(session, CFSTR("ipp")); }
