// PPD location: the current printer's PPD file, its first parse, and facts about the printer's connection.
#include "PPDLocation.h"

#include "CFRef.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PropertyListFile.h"

OSStatus GetPPDFile(PMPrintSession session, CFURLRef* url, FSRef* file) {
  if (url == nullptr || file == nullptr) return paramErr;
  *url = nullptr;
  PMPrinter printer = nullptr;
  OSStatus status = PMSessionGetCurrentPrinter(session, &printer);
  if (status != noErr) return status;
  status = PMPrinterCopyDescriptionURL(printer, kPMPPDDescriptionType, url);
  if (status != noErr) return status;
  return CFURLGetFSRef(*url, file) ? static_cast<OSStatus>(noErr) : static_cast<OSStatus>(fnfErr);
}

PrinterService CheckPrinterServed(PMPrintSession session, CFStringRef bundleID, CFURLRef* ppdURL) {
  if (ppdURL == nullptr) return PrinterService::kUnavailable;
  *ppdURL = nullptr;
  CFRef<CFURLRef> ppd;
  FSRef file;
  if (GetPPDFile(session, ppd.OutPtr(), &file) != noErr) return PrinterService::kUnavailable;
  auto contents = CFRef<CFURLRef>::Adopt(CreatePDEContentsURL(bundleID));
  if (!contents) return PrinterService::kUnavailable;
  PrinterListFile printers(contents.get(), kCFPropertyListImmutable);
  if (!printers.Valid()) return PrinterService::kUnavailable;
  if (!PPDX::ValidateFileName(ppd.get(), printers.Get(), nullptr)) return PrinterService::kNotServed;
  *ppdURL = ppd.release();
  return PrinterService::kServed;
}

PrinterService CheckPrinterServed(PMPrintSession session, CFStringRef bundleID, NUVJobTicket& jobTicket,
                                  CFURLRef* ppdURL) {
  PrinterService const service = CheckPrinterServed(session, bundleID, ppdURL);
  if (service == PrinterService::kNotServed) jobTicket.Invalidate(bundleID);
  return service;
}

NUVPPD* SetupPPD(PMPrintSession session, CFStringRef bundleID) {
  CFRef<CFURLRef> ppdURL;
  FSRef file;
  if (GetPPDFile(session, ppdURL.OutPtr(), &file) != noErr) return nullptr;
  auto contents = CFRef<CFURLRef>::Adopt(CreatePDEContentsURL(bundleID));
  if (!contents) return nullptr;
  PrinterListFile printers(contents.get(), kCFPropertyListImmutable);
  if (!printers.Valid()) return nullptr;
  return new NUVPPD(ppdURL.get(), kParseOrphans | kParseHidden, printers.Get());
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
  return type && CFStringCompare(type.get(), scheme, static_cast<CFStringCompareFlags>(0)) == kCFCompareEqualTo;
}
}  // namespace

bool isUSBPrinterConnection(PMPrintSession session) { return HasConnectionScheme(session, CFSTR("usb")); }
bool isAppleTalkPrinterConnection(PMPrintSession session) { return HasConnectionScheme(session, CFSTR("pap")); }
bool isIPPrinterConnection(PMPrintSession session) { return HasConnectionScheme(session, CFSTR("ipp")); }
