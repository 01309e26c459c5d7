// Printing Manager tickets: typed items of print settings, page formats and printer info.
#pragma once
#include <PrintCore/PMDefinitions.h>

#ifdef __cplusplus
extern "C" {
#endif

// Node index of a ticket's own items; the only level this Printing Manager keeps.
enum { kPMTopLevel = 0 };

// Ticket types.
#define kPMPrintSettingsTicket CFSTR("com.apple.print.PrintSettingsTicket")
#define kPMPageFormatTicket CFSTR("com.apple.print.PageFormatTicket")
#define kPMPrinterInfoTicket CFSTR("com.apple.print.PrinterInfoTicket")

// Items of the page format and print settings tickets.
#define kPMOrientationKey CFSTR("com.apple.print.PageFormat.PMOrientation")
#define kPMCopiesKey CFSTR("com.apple.print.PrintSettings.PMCopies")

// Items of the printer info ticket.
#define kPMPrinterLongNameKey CFSTR("com.apple.print.PrinterInfo.PMPrinterLongName")
#define kPMMakeAndModelNameKey CFSTR("com.apple.print.PrinterInfo.PMMakeAndModelName")
#define kPMPrinterAddressKey CFSTR("com.apple.print.PrinterInfo.PMPrinterAddress")
#define kPMSupportsColorKey CFSTR("com.apple.print.PrinterInfo.PMSupportsColor")
#define kPMDoesCopiesKey CFSTR("com.apple.print.PrinterInfo.PMDoesCopies")
#define kPMDoesCopyCollateKey CFSTR("com.apple.print.PrinterInfo.PMDoesCopyCollate")
#define kPMDoesReverseOrderKey CFSTR("com.apple.print.PrinterInfo.PMDoesReverseOrder")
#define kPMInputFileTypeListKey CFSTR("com.apple.print.PrinterInfo.PMInputFileTypeList")
#define kPMOutputTypeListKey CFSTR("com.apple.print.PrinterInfo.PMOutputTypeList")
#define kPMPSTTRasterizerKey CFSTR("com.apple.print.PrinterInfo.PMPSTTRasterizer")
#define kPMTotalMemInstalledKey CFSTR("com.apple.print.PrinterInfo.PMTotalMemInstalled")
#define kPMDescriptionFileKey CFSTR("com.apple.print.PrinterInfo.PMDescriptionFile")
#define kPMColorDeviceIDKey CFSTR("com.apple.print.PrinterInfo.PMColorDeviceID")
#define kPMPostScriptLevelKey CFSTR("com.apple.print.PrinterInfo.PMPostScriptLevel")
#define kPMPSVersionKey CFSTR("com.apple.print.PrinterInfo.PMPSVersion")
#define kPMPSRevisionKey CFSTR("com.apple.print.PrinterInfo.PMPSRevision")
#define kPMCompiledPPDKey CFSTR("com.apple.print.PrinterInfo.PMCompiledPPD")

// Creates an empty ticket of the given type; the caller releases it.
OSStatus PMTicketCreate(CFAllocatorRef allocator, CFStringRef ticketType, PMTicketRef* newTicket);
// Takes one more reference on a ticket.
OSStatus PMTicketRetain(PMTicketRef ticket);
// Gives up one reference; the last one frees the ticket and its items.
OSStatus PMTicketRelease(PMTicketRef ticket);
// Gives up one reference and clears the caller's variable.
OSStatus PMTicketReleaseAndClear(PMTicketRef* ticket);
// The ticket's type (not retained for the caller).
OSStatus PMTicketGetType(PMTicketRef ticket, CFStringRef* ticketType);

// Getters read the item under `key` at the top level (both node indices
// kPMTopLevel). Objects come back not retained for the caller; an item of
// another kind gives kPMInvalidValue, a missing one kPMKeyNotFound.

// Any item, whatever its kind.
OSStatus PMTicketGetItem(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key, CFTypeRef* item);
// A number item as a 32-bit signed integer.
OSStatus PMTicketGetSInt32(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key, SInt32* value);
// A number item.
OSStatus PMTicketGetCFNumber(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key,
                             CFNumberRef* number);
// A string item.
OSStatus PMTicketGetCFString(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key,
                             CFStringRef* string);
// A data item.
OSStatus PMTicketGetCFData(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key, CFDataRef* data);
// An array item.
OSStatus PMTicketGetCFArray(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key,
                            CFArrayRef* array);
// A dictionary item.
OSStatus PMTicketGetCFDictionary(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key,
                                 CFDictionaryRef* dictionary);

// Setters store (retain) the value under `key` at the top level, recording the
// client that wrote it; a locked item refuses later changes (kPMItemIsLocked).

// Any item, whatever its kind.
OSStatus PMTicketSetItem(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, CFTypeRef item, Boolean locked);
// A 32-bit signed integer, kept as a number item.
OSStatus PMTicketSetSInt32(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, SInt32 value, Boolean locked);
// A number item.
OSStatus PMTicketSetCFNumber(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, CFNumberRef number,
                             Boolean locked);
// A string item.
OSStatus PMTicketSetCFString(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, CFStringRef string,
                             Boolean locked);
// A data item.
OSStatus PMTicketSetCFData(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, CFDataRef data, Boolean locked);
// An array item.
OSStatus PMTicketSetCFArray(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, CFArrayRef array,
                            Boolean locked);
// A dictionary item.
OSStatus PMTicketSetCFDictionary(PMTicketRef ticket, CFStringRef clientID, CFStringRef key, CFDictionaryRef dictionary,
                                 Boolean locked);

// Removes the item under `key`; kPMItemIsLocked for a locked item.
OSStatus PMTicketReleaseItem(PMTicketRef ticket, UInt32 nodeIndex1, UInt32 nodeIndex2, CFStringRef key);

// Stand-in addition: the client that last wrote an item (not retained) and
// whether it is locked. Either output may be null.
OSStatus PMTicketGetItemClient(PMTicketRef ticket, CFStringRef key, CFStringRef* clientID, Boolean* locked);
// Stand-in addition: the number of tickets alive in the process (for leak checks).
CFIndex PMTicketGetLiveCount(void);

#ifdef __cplusplus
}
#endif
