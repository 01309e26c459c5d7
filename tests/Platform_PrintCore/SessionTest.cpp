// Print sessions: their data items, the tickets they publish as numbers, and the current printer.
#include <gtest/gtest.h>

#include "PrintCoreTestSupport.h"

namespace {

// Checks what a print session hands out: its tickets and data items, found by key, its current
// printer, and the statuses for missing or unknown objects. Each test makes its own session, so
// the tests do not depend on one another. SessionTicket takes a session and a key and gives the
// reference that the ticket calls accept. The live ticket count covers more than one session, so
// it is compared with a value read before the session was made.
TEST(Session, PublishesItsTicketsAsNumbers) {
  const CFIndex liveBefore = PMTicketGetLiveCount();
  {
    OwnedSession session = PrinterSession();
    ASSERT_NE(session, nullptr);
    // The three are the print settings, page format and printer info tickets that the loop below
    // looks up.
    EXPECT_EQ(PMTicketGetLiveCount(), liveBefore + 3);
    for (CFStringRef name : {kPDE_PMPrintSettingsRef, kPDE_PMPageFormatRef, kPDE_PMPrinterInfoRef}) {
      SCOPED_TRACE(Text(name));
      PMTicketRef ticket = SessionTicket(session.get(), name);
      ASSERT_NE(ticket, nullptr);
      CFStringRef type = nullptr;
      EXPECT_EQ(PMTicketGetType(ticket, &type), noErr);
    }
    // The page format starts in portrait; the host can turn it.
    PMTicketRef pageFormat = SessionTicket(session.get(), kPDE_PMPageFormatRef);
    CFNumberRef orientation = nullptr;
    // This must stop the test on failure: orientation would still be null, and CFNumberGetValue
    // needs a number.
    ASSERT_EQ(PMTicketGetCFNumber(pageFormat, kPMTopLevel, kPMTopLevel, kPMOrientationKey, &orientation), noErr);
    SInt32 value = 0;
    CFNumberGetValue(orientation, kCFNumberSInt32Type, &value);
    EXPECT_EQ(value, kPMPortrait);
    EXPECT_EQ(PMSessionSetOrientation(session.get(), kPMReverseLandscape), noErr);
    // pageFormat was fetched before the turn, so reading the new value through it shows that the
    // session changes its ticket in place and does not publish another one.
    EXPECT_EQ(PMTicketGetSInt32(pageFormat, kPMTopLevel, kPMTopLevel, kPMOrientationKey, &value), noErr);
    EXPECT_EQ(value, kPMReverseLandscape);
    // Zero is not accepted as an orientation.
    EXPECT_EQ(PMSessionSetOrientation(session.get(), 0), kPMInvalidParameter);
  }
  // Releasing the session releases its tickets.
  EXPECT_EQ(PMTicketGetLiveCount(), liveBefore);
}

TEST(Session, DataItemsAreKeptAndReplaced) {
  OwnedSession session = PrinterSession();
  ASSERT_NE(session, nullptr);
  // Starts as a non-null junk pointer, so the null check below passes only if the failed look-up
  // clears its output. It must not be dereferenced or released.
  CFTypeRef data = reinterpret_cast<CFTypeRef>(1);
  EXPECT_EQ(PMSessionGetDataFromSession(session.get(), CFSTR("absent"), &data), kPMKeyNotFound);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(PMSessionSetDataInSession(session.get(), CFSTR("item"), CFSTR("first")), noErr);
  EXPECT_EQ(PMSessionSetDataInSession(session.get(), CFSTR("item"), CFSTR("second")), noErr);
  EXPECT_EQ(PMSessionGetDataFromSession(session.get(), CFSTR("item"), &data), noErr);
  EXPECT_TRUE(CFEqual(data, CFSTR("second")));
  // A null value is an error, not a way to remove the item.
  EXPECT_EQ(PMSessionSetDataInSession(session.get(), CFSTR("item"), nullptr), kPMInvalidParameter);
}

TEST(Session, CurrentPrinterAndItsDescription) {
  OwnedSession session = PrinterSession("/usr/share/ppd/office.ppd");
  ASSERT_NE(session, nullptr);
  PMPrinter printer = nullptr;
  ASSERT_EQ(PMSessionGetCurrentPrinter(session.get(), &printer), noErr);
  EXPECT_EQ(Text(PMPrinterGetName(printer)), "Office Printer");

  CFURLRef uri = nullptr;
  // A Copy call gives the caller a reference, so uri is released by hand below, while Adopt takes
  // over the one that CFURLCopyScheme returns.
  ASSERT_EQ(PMPrinterCopyDeviceURI(printer, &uri), noErr);
  auto scheme = CFRef<CFStringRef>::Adopt(CFURLCopyScheme(uri));
  EXPECT_EQ(Text(scheme.get()), "lpd");
  CFRelease(uri);

  CFURLRef ppd = nullptr;
  ASSERT_EQ(PMPrinterCopyDescriptionURL(printer, kPMPPDDescriptionType, &ppd), noErr);
  auto path = CFRef<CFStringRef>::Adopt(CFURLCopyFileSystemPath(ppd, kCFURLPOSIXPathStyle));
  EXPECT_EQ(Text(path.get()), "/usr/share/ppd/office.ppd");
  CFRelease(ppd);
  // ppd still holds the pointer released just above. The refused call has to set it to null, or a
  // caller could go on to use a dead URL.
  EXPECT_EQ(PMPrinterCopyDescriptionURL(printer, CFSTR("ICC"), &ppd), kPMInvalidParameter);
  EXPECT_EQ(ppd, nullptr);

  // The printer info ticket describes the printer, and the print system's items are locked.
  PMTicketRef info = SessionTicket(session.get(), kPDE_PMPrinterInfoRef);
  CFTypeRef item = nullptr;
  EXPECT_EQ(PMTicketGetItem(info, kPMTopLevel, kPMTopLevel, kPMCompiledPPDKey, &item), noErr);
  EXPECT_EQ(PMTicketGetItem(info, kPMTopLevel, kPMTopLevel, kPMPrinterLongNameKey, &item), noErr);
  EXPECT_TRUE(CFEqual(item, CFSTR("Office Printer")));
  // The client "pane" did not write this item, and the lock refuses its change.
  EXPECT_EQ(PMTicketSetCFString(info, CFSTR("pane"), kPMPrinterLongNameKey, CFSTR("x"), false), kPMItemIsLocked);
  // The lock belongs to single items, not to the whole ticket: another client can still write this
  // key.
  EXPECT_EQ(PMTicketSetItem(info, CFSTR("host"), kPMSupportsColorKey, kCFBooleanTrue, false), noErr);
}

TEST(Session, PrinterWithoutPPDAndSessionWithoutPrinter) {
  OwnedSession noPPD = PrinterSession(nullptr);
  ASSERT_NE(noPPD, nullptr);
  PMPrinter printer = nullptr;
  ASSERT_EQ(PMSessionGetCurrentPrinter(noPPD.get(), &printer), noErr);
  CFURLRef ppd = nullptr;
  // A known description type with nothing behind it gives kPMKeyNotFound; an unsupported type such
  // as "ICC" gives kPMInvalidParameter.
  EXPECT_EQ(PMPrinterCopyDescriptionURL(printer, kPMPPDDescriptionType, &ppd), kPMKeyNotFound);
  CFTypeRef item = nullptr;
  // The printer info ticket is there even without a PPD; only its compiled PPD item is missing.
  EXPECT_EQ(PMTicketGetItem(SessionTicket(noPPD.get(), kPDE_PMPrinterInfoRef), kPMTopLevel, kPMTopLevel,
                            kPMCompiledPPDKey, &item),
            kPMKeyNotFound);

  PMPrintSession bare = nullptr;
  ASSERT_EQ(PMCreateSession(&bare), noErr);
  // Takes over the session's release, so bare is only borrowed from here on.
  OwnedSession owned(bare);
  // printer still points at the other session's printer, so the null check below shows that the
  // failure clears it.
  EXPECT_EQ(PMSessionGetCurrentPrinter(bare, &printer), kPMInvalidPrinter);
  EXPECT_EQ(printer, nullptr);
  EXPECT_EQ(PMSessionGetDataFromSession(bare, kPDE_PMPrinterInfoRef, &item), kPMKeyNotFound);
  // The print settings ticket does not depend on a printer, unlike the printer info ticket.
  EXPECT_NE(SessionTicket(bare, kPDE_PMPrintSettingsRef), nullptr);
}

TEST(Session, UnknownObjectsAreRefusedNotTouched) {
  // Its address is valid memory but was never handed out as a print object, so the calls must tell
  // it apart from a real one.
  int notAnObject = 0;
  EXPECT_EQ(PMRelease(&notAnObject), kPMInvalidParameter);
  EXPECT_EQ(PMRetain(nullptr), kPMInvalidParameter);
  CFTypeRef data = nullptr;
  EXPECT_EQ(PMSessionGetDataFromSession(reinterpret_cast<PMPrintSession>(&notAnObject), CFSTR("k"), &data),
            kPMInvalidPrintSession);
  // This call returns the name itself and has no status to give, so null is its refusal.
  EXPECT_EQ(PMPrinterGetName(reinterpret_cast<PMPrinter>(&notAnObject)), nullptr);

  // A retained printer outlives its session.
  OwnedSession session = PrinterSession();
  PMPrinter printer = nullptr;
  ASSERT_EQ(PMSessionGetCurrentPrinter(session.get(), &printer), noErr);
  // The printer now has the test's reference besides the session's. Resetting the session drops
  // only the session's, and the PMRelease at the end balances this one.
  EXPECT_EQ(PMRetain(printer), noErr);
  session.reset();
  EXPECT_EQ(Text(PMPrinterGetName(printer)), "Office Printer");
  EXPECT_EQ(PMRelease(printer), noErr);
}

}  // namespace
