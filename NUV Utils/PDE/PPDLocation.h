// PPD location: the current printer's PPD file, its first parse, and facts about the printer's connection.
#pragma once

#include <CoreServices/CoreServices.h>
#include <PrintCore/PrintCore.h>

class NUVPPD;

// The URL (caller releases) and file reference of the current printer's PPD; -43 when it names no file.
OSStatus GetPPDFile(PMPrintSession session, CFURLRef* url, FSRef* file);
// A new document parsed from the current printer's PPD when the bundle serves it; null on failure.
NUVPPD* SetupPPD(PMPrintSession session, CFStringRef bundleID);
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
