// Stand-in additions for the print dialog host: sessions for a printer and their tickets on disk.
//
// The host makes one session per run with PMCreateSessionWithPrinter, hands it
// to the panes, and keeps what they wrote between runs with
// PMSessionWriteTicketsToFile / PMSessionReadTicketsFromFile, as an
// application keeps its print settings with its document.
#pragma once
#include <PrintCore/PMDefinitions.h>
#include <PrintCore/PMCore.h>

#ifdef __cplusplus
extern "C" {
#endif

// Creates a session whose current printer is `printerName`, reached at
// `deviceURI` (e.g. "lpd://host/queue"; may be null) and described by the PPD
// file at the absolute POSIX path `ppdPath` (may be null for a printer without one).
// The session data then holds the print settings, page format and printer info
// tickets under kPDE_PMPrintSettingsRef, kPDE_PMPageFormatRef and
// kPDE_PMPrinterInfoRef. The printer info ticket holds the long name, the
// address (the device URI) and, with a PPD, kPMDescriptionFileKey and
// kPMCompiledPPDKey (both the PPD path); add more with PMTicketSetItem. The
// page format is portrait. The caller releases the session with PMRelease.
OSStatus PMCreateSessionWithPrinter(CFStringRef printerName, CFStringRef deviceURI, CFStringRef ppdPath,
                                    PMPrintSession* printSession);

// Sets the page format's orientation (kPMPortrait ... kPMReverseLandscape).
OSStatus PMSessionSetOrientation(PMPrintSession printSession, PMOrientation orientation);

// The largest tickets file a session reads back, in bytes (32 MB). A write
// that would make a larger one is refused, so every file written can be read.
enum { kPMTicketsFileMaxBytes = 32 << 20 };

// Writes the items of the session's print settings and page format tickets
// (value, client and locked flag of each) to an XML property-list file.
// Every value must be a property-list object, else kPMInvalidValue and no file.
// Tickets whose file would hold more than kPMTicketsFileMaxBytes give
// fsDataTooBigErr and no file. The file is replaced whole or not at all; a
// failed write gives the File Manager's status (dskFulErr, permErr,
// notAFileErr for a folder, fsDataTooBigErr past the process's file size
// limit, ...).
OSStatus PMSessionWriteTicketsToFile(PMPrintSession printSession, CFURLRef fileURL);

// Replaces the items of the session's print settings and page format tickets
// with those of a file written by PMSessionWriteTicketsToFile. A missing file
// gives fnfErr (-43), an unreadable one permErr, a folder or other non-file
// notAFileErr, one over kPMTicketsFileMaxBytes fsDataTooBigErr, a malformed one kPMInvalidValue;
// on any failure the session's tickets are left exactly as they were.
OSStatus PMSessionReadTicketsFromFile(PMPrintSession printSession, CFURLRef fileURL);

#ifdef __cplusplus
}
#endif
