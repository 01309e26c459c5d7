// Print sessions: creation, session data items and the current printer.
#include <PrintCore/PMCore.h>
#include <PrintCore/PMHostSupport.h>
#include <PrintCore/PMPrintingDialogExtensions.h>
#include "PMSessionObjects.h"
#include <memory>

using pm::CountedObject;
using pm::Printer;
using pm::Session;

namespace {

// The cast to CountedObject comes first because the live registry and PMRelease work on the
// address of that base, not on the address of the derived class.
PMPrintSession SessionReference(Session* session) {
  return reinterpret_cast<PMPrintSession>(static_cast<CountedObject*>(session));
}

PMPrinter PrinterReference(Printer* printer) {
  return reinterpret_cast<PMPrinter>(static_cast<CountedObject*>(printer));
}

// Creates a ticket of `type` owned by the session and publishes it in the
// session data as a number holding the 32-bit ticket reference.
OSStatus AddSessionTicket(Session& session, CFStringRef type, CFStringRef dataName, PMTicketRef* slot) {
  // PMTicketCreate nulls the slot before it can fail, so a failed creation leaves the session
  // destructor nothing stale to release.
  OSStatus status = PMTicketCreate(kCFAllocatorDefault, type, slot);
  if (status != noErr) return status;
  const SInt32 reference = static_cast<SInt32>(reinterpret_cast<uintptr_t>(*slot));
  CFRef<CFNumberRef> number =
      CFRef<CFNumberRef>::Adopt(CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &reference));
  // The ticket already sits in the session's slot, so a failure here needs no release of its own:
  // destroying the session drops it.
  if (!number) return memFullErr;
  // The dictionary retains the number, so the local holder can release its own reference on
  // return.
  CFDictionarySetValue(session.data.get(), dataName, number.get());
  return noErr;
}

// A new session with its data dictionary and its print settings and page format tickets.
std::unique_ptr<Session> NewSession(OSStatus& status) {
  auto session = std::make_unique<Session>();
  session->data = CFRef<CFMutableDictionaryRef>::Adopt(CFDictionaryCreateMutable(
      kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  if (!session->data) {
    status = memFullErr;
    return nullptr;
  }
  status = AddSessionTicket(*session, kPMPrintSettingsTicket, kPDE_PMPrintSettingsRef, &session->printSettings);
  if (status == noErr)
    status = AddSessionTicket(*session, kPMPageFormatTicket, kPDE_PMPageFormatRef, &session->pageFormat);
  // Dropping the half-built session runs its destructor, which releases a ticket that was already
  // made.
  if (status != noErr) return nullptr;
  return session;
}

// Fills the printer info ticket with what the session knows of its printer.
OSStatus DescribePrinter(Session& session, const Printer& printer) {
  const CFStringRef client = CFSTR("com.apple.print.PrintCore");
  PMTicketRef info = session.printerInfo;
  // These items are stored locked, so a later set of the same key on this ticket returns
  // kPMItemIsLocked, and a given ticket can be filled only once. A null name is refused with
  // kPMInvalidParameter.
  OSStatus status = PMTicketSetCFString(info, client, kPMPrinterLongNameKey, printer.name.get(), true);
  if (status == noErr && printer.deviceURI)
    status = PMTicketSetCFString(info, client, kPMPrinterAddressKey, printer.deviceURI.get(), true);
  if (status == noErr && printer.ppdPath)
    status = PMTicketSetCFString(info, client, kPMDescriptionFileKey, printer.ppdPath.get(), true);
  if (status == noErr && printer.ppdPath)
    status = PMTicketSetCFString(info, client, kPMCompiledPPDKey, printer.ppdPath.get(), true);
  return status;
}

}  // namespace

OSStatus PMRetain(PMObject object) {
  // The address is looked up before it is used as an object, so an unknown pointer gives an error
  // instead of a write to its count.
  if (!pm::IsLiveObject(object)) return kPMInvalidParameter;
  static_cast<CountedObject*>(const_cast<void*>(object))->Retain();
  return noErr;
}

OSStatus PMRelease(PMObject object) {
  if (!pm::IsLiveObject(object)) return kPMInvalidParameter;
  auto* counted = static_cast<CountedObject*>(const_cast<void*>(object));
  // A new object starts with one reference: create and release deletes it, while create, retain
  // and release leaves the count at 1. The virtual destructor then runs the cleanup of the session
  // or the printer.
  if (counted->Release()) delete counted;
  return noErr;
}

// The caller owns the one reference and ends it with PMRelease. Such a session has no printer and
// no printer info ticket, and its page format ticket starts without an orientation.
OSStatus PMCreateSession(PMPrintSession* printSession) {
  if (printSession == nullptr) return kPMInvalidParameter;
  *printSession = nullptr;
  OSStatus status = noErr;
  std::unique_ptr<Session> session = NewSession(status);
  if (!session) return status;
  *printSession = SessionReference(session.release());
  return noErr;
}

// Builds a plain session, adds the printer and its info ticket, then sets portrait as the starting
// orientation. The caller's reference is written last, so a failure along the way leaves it null.
OSStatus PMCreateSessionWithPrinter(CFStringRef printerName, CFStringRef deviceURI, CFStringRef ppdPath,
                                    PMPrintSession* printSession) {
  if (printSession == nullptr) return kPMInvalidParameter;
  *printSession = nullptr;
  if (printerName == nullptr) return kPMInvalidParameter;
  OSStatus status = noErr;
  std::unique_ptr<Session> session = NewSession(status);
  if (!session) return status;
  auto* printer = new Printer;
  printer->name = CFRef<CFStringRef>::Adopt(CFStringCreateCopy(kCFAllocatorDefault, printerName));
  if (deviceURI != nullptr)
    printer->deviceURI = CFRef<CFStringRef>::Adopt(CFStringCreateCopy(kCFAllocatorDefault, deviceURI));
  if (ppdPath != nullptr)
    printer->ppdPath = CFRef<CFStringRef>::Adopt(CFStringCreateCopy(kCFAllocatorDefault, ppdPath));
  // The session takes over the printer's initial reference, so no Retain is needed. This has to
  // precede the calls below, whose failures free the printer only through the session's
  // destructor.
  session->printer = printer;
  status = AddSessionTicket(*session, kPMPrinterInfoTicket, kPDE_PMPrinterInfoRef, &session->printerInfo);
  if (status == noErr) status = DescribePrinter(*session, *printer);
  if (status != noErr) return status;
  // From here on the reference count alone owns the session, so the failure path below must call
  // PMRelease where the earlier ones could simply return.
  const PMPrintSession made = SessionReference(session.release());
  status = PMSessionSetOrientation(made, kPMPortrait);
  if (status != noErr) {
    PMRelease(made);
    return status;
  }
  *printSession = made;
  return noErr;
}

OSStatus PMSessionSetOrientation(PMPrintSession printSession, PMOrientation orientation) {
  Session* session = pm::LiveSession(printSession);
  if (session == nullptr) return kPMInvalidPrintSession;
  if (orientation < kPMPortrait || orientation > kPMReverseLandscape) return kPMInvalidParameter;
  // Stored unlocked so that the orientation can be set again. If the item was loaded from a file
  // as locked, this returns kPMItemIsLocked.
  return PMTicketSetSInt32(session->pageFormat, CFSTR("com.apple.print.PrintCore"), kPMOrientationKey, orientation,
                           false);
}

// The value is handed out without a retain. A caller that needs it after the entry is replaced or
// the session ends has to retain it.
OSStatus PMSessionGetDataFromSession(PMPrintSession printSession, CFStringRef key, CFTypeRef* data) {
  if (data == nullptr) return kPMInvalidParameter;
  *data = nullptr;
  Session* session = pm::LiveSession(printSession);
  if (session == nullptr) return kPMInvalidPrintSession;
  if (key == nullptr) return kPMInvalidParameter;
  *data = CFDictionaryGetValue(session->data.get(), key);
  return *data != nullptr ? noErr : static_cast<OSStatus>(kPMKeyNotFound);
}

OSStatus PMSessionSetDataInSession(PMPrintSession printSession, CFStringRef key, CFTypeRef data) {
  Session* session = pm::LiveSession(printSession);
  if (session == nullptr) return kPMInvalidPrintSession;
  if (key == nullptr || data == nullptr) return kPMInvalidParameter;
  // Replacing one of the published ticket numbers changes only this dictionary; the session goes
  // on using its own ticket fields.
  CFDictionarySetValue(session->data.get(), key, data);
  return noErr;
}

OSStatus PMSessionGetCurrentPrinter(PMPrintSession printSession, PMPrinter* currentPrinter) {
  if (currentPrinter == nullptr) return kPMInvalidParameter;
  *currentPrinter = nullptr;
  Session* session = pm::LiveSession(printSession);
  if (session == nullptr) return kPMInvalidPrintSession;
  // A session made by PMCreateSession ends here. Otherwise the printer is returned without a
  // retain, so it lasts only as long as the session unless the caller calls PMRetain on it.
  if (session->printer == nullptr) return kPMInvalidPrinter;
  *currentPrinter = PrinterReference(session->printer);
  return noErr;
}

CFStringRef PMPrinterGetName(PMPrinter printer) {
  Printer* found = pm::LivePrinter(printer);
  return found != nullptr ? found->name.get() : nullptr;
}

OSStatus PMPrinterCopyDeviceURI(PMPrinter printer, CFURLRef* deviceURI) {
  if (deviceURI == nullptr) return kPMInvalidParameter;
  *deviceURI = nullptr;
  Printer* found = pm::LivePrinter(printer);
  if (found == nullptr) return kPMInvalidPrinter;
  if (!found->deviceURI) return kPMKeyNotFound;
  *deviceURI = CFURLCreateWithString(kCFAllocatorDefault, found->deviceURI.get(), nullptr);
  // The caller owns the URL and must release it. Null means the stored text could not be turned
  // into a URL.
  return *deviceURI != nullptr ? noErr : static_cast<OSStatus>(kPMInvalidValue);
}

OSStatus PMPrinterCopyDescriptionURL(PMPrinter printer, CFStringRef descriptionType, CFURLRef* fileURL) {
  if (fileURL == nullptr) return kPMInvalidParameter;
  *fileURL = nullptr;
  Printer* found = pm::LivePrinter(printer);
  if (found == nullptr) return kPMInvalidPrinter;
  if (descriptionType == nullptr || !CFEqual(descriptionType, kPMPPDDescriptionType)) return kPMInvalidParameter;
  if (!found->ppdPath) return kPMKeyNotFound;
  *fileURL = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, found->ppdPath.get(), kCFURLPOSIXPathStyle, false);
  return *fileURL != nullptr ? noErr : static_cast<OSStatus>(memFullErr);
}
