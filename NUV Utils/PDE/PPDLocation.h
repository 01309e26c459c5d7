// PPD location: the current printer's PPD file, its first parse, and facts about the printer's connection.
#pragma once

#include <CoreServices/CoreServices.h>
#include <PrintCore/PrintCore.h>

#include <memory>

#include "CFRef.h"
#include "PropertyListFile.h"

class NUVJobTicket;
class NUVPPD;

// Whether the bundle serves the session's current printer.
enum class PrinterService {
  kServed,      // the PPD's *PCFileName is in the bundle's printer list
  kNotServed,   // it is not (the job-ticket form has then removed the pane's entry from the print settings)
  kUnavailable  // no PPD file, bundle or printer list to decide with
};

// The URL (caller releases) and file reference of the current printer's PPD; -43 when it names no file.
OSStatus GetPPDFile(PMPrintSession session, CFURLRef* url, FSRef* file);
// Checks the current printer's PPD against the bundle's "PrinterList.plist"; on kServed `ppdURL` holds
// the PPD's URL (caller releases). A printer the bundle does not serve loses this pane's job ticket entry.
PrinterService CheckPrinterServed(PMPrintSession session, CFStringRef bundleID, NUVJobTicket& jobTicket,
                                  CFURLRef* ppdURL);
// A new document parsed from the current printer's PPD when the bundle serves it; null on failure.
NUVPPD* SetupPPD(PMPrintSession session, CFStringRef bundleID);

// The current printer's PPD and the bundle's printer list, looked up once and passed on to every step
// of an Initialize or a Sync that needs them.
struct ServedPrinter {
  CFRef<CFURLRef> ppdURL;
  std::unique_ptr<PrinterListFile> printers;

  // The "PCFILENAME" names, or null when the list could not be read.
  CFArrayRef PrinterNames() const { return printers && printers->Valid() ? printers->Get() : nullptr; }
};
// Looks up the current printer's PPD and reads the bundle's printer list into `printer`; the PPD's URL
// stays null when it names no file, the list's names null when it cannot be read.
void LocatePrinter(PMPrintSession session, CFStringRef bundleID, ServedPrinter& printer);
// Whether the bundle serves the located printer; changes nothing in the print settings.
PrinterService CheckPrinterServed(ServedPrinter const& printer);
// The same, and a printer not served loses this pane's job ticket entry.
PrinterService CheckPrinterServed(ServedPrinter const& printer, CFStringRef bundleID, NUVJobTicket& jobTicket);
// A new document parsed from the located PPD; null without a PPD or a printer list.
NUVPPD* ParsePPD(ServedPrinter const& printer);
// The current printer's name (not retained for the caller), or null.
CFStringRef GetCurrentPrinterName(PMPrintSession session);
// A new string with the scheme of the current printer's device URI, or null.
CFStringRef CopyPrinterConnectionType(PMPrintSession session);
// True when the device URI's scheme is "usb" (case-sensitive).
bool isUSBPrinterConnection(PMPrintSession session);
// True when the device URI's scheme is "pap" (case-sensitive).
bool isAppleTalkPrinterConnection(PMPrintSession session);
// True when the device URI's scheme is "ipp" (case-sensitive).
bool isIPPrinterConnection(PMPrintSession session);
