// Printing Manager core: print sessions, their data items and the current printer.
#pragma once
#include <PrintCore/PMDefinitions.h>

#ifdef __cplusplus
extern "C" {
#endif

// Description type of a printer's PPD file, for PMPrinterCopyDescriptionURL.
#define kPMPPDDescriptionType CFSTR("PMPPDDescriptionType")

// Takes one more reference on a session or printer.
OSStatus PMRetain(PMObject object);
// Gives up one reference; a session's last reference frees its tickets and printer.
OSStatus PMRelease(PMObject object);

// Creates a session with empty print settings and page format tickets and no
// current printer; the caller releases it with PMRelease.
OSStatus PMCreateSession(PMPrintSession* printSession);

// The data item stored under `key` (not retained for the caller); kPMKeyNotFound
// and a null item when there is none.
OSStatus PMSessionGetDataFromSession(PMPrintSession printSession, CFStringRef key, CFTypeRef* data);
// Stores (retains) a data item under `key`, replacing any earlier one.
OSStatus PMSessionSetDataInSession(PMPrintSession printSession, CFStringRef key, CFTypeRef data);

// The session's current printer (not retained); kPMInvalidPrinter when it has none.
OSStatus PMSessionGetCurrentPrinter(PMPrintSession printSession, PMPrinter* currentPrinter);
// The printer's name (not retained); null for a null printer.
CFStringRef PMPrinterGetName(PMPrinter printer);
// A new URL of the printer's device URI; kPMKeyNotFound when it has none.
OSStatus PMPrinterCopyDeviceURI(PMPrinter printer, CFURLRef* deviceURI);
// A new file URL of the printer's description of the given type (only
// kPMPPDDescriptionType is known); kPMKeyNotFound when it has none.
OSStatus PMPrinterCopyDescriptionURL(PMPrinter printer, CFStringRef descriptionType, CFURLRef* fileURL);

#ifdef __cplusplus
}
#endif
