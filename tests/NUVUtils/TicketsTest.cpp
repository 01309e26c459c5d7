// Print session ticket views: binding, statuses and the printer info look-ups.
#include <gtest/gtest.h>

#include <PrintCore/PMHostSupport.h>

#include "CString.h"
#include "JobTicket.h"
#include "TestSupport.h"

namespace {

// Checks the views that wrap a print session's tickets: what they bind to, which status each call
// returns, and what a failed call does to its out parameter. PrinterInfo fetches the session's
// printer info ticket directly, so a test can write items into it and read them back through a
// PrinterInfoTicket bound to the same session. It drops the status of the look-up, so a failure
// shows only as a null ticket. Ownership is checked by comparing PMTicketGetLiveCount before and
// after a view's scope.
PMTicketRef PrinterInfo(PMPrintSession session) {
  PMTicketRef ticket = nullptr;
  MyGetTicket(session, kPDE_PMPrinterInfoRef, &ticket);
  return ticket;
}

}  // namespace

TEST(JobTicketViews, NullSessionViewTouchesNothing) {
  PrintSettingsTicket view(nullptr);
  EXPECT_FALSE(view.Valid());
  EXPECT_EQ(view.Ticket(), nullptr);

  // Starts non-null so that the null check below proves a failed Get clears its out parameter.
  CFStringRef text = CFSTR("stale");
  EXPECT_EQ(view.Get(CFSTR("k"), text), kPMInvalidTicket);
  EXPECT_EQ(text, nullptr);
  // An unbound view reports kPMInvalidTicket only as the return value; LastError stays noErr.
  EXPECT_EQ(view.LastError(), noErr);

  CFDataRef data = nullptr;
  long number = 7;
  EXPECT_EQ(view.Get(CFSTR("k"), data), kPMInvalidTicket);
  EXPECT_EQ(view.GetInt(CFSTR("k"), number), kPMInvalidTicket);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(view.Set(CFSTR("client"), CFSTR("k"), CFSTR("v"), false), kPMInvalidTicket);
  EXPECT_EQ(view.Set(CFSTR("client"), CFSTR("k"), 5L, false), kPMInvalidTicket);
  EXPECT_EQ(view.Release(CFSTR("k")), kPMInvalidTicket);
}

TEST(JobTicketViews, PrintSettingsRoundTripWithClient) {
  TestSession session;
  PrintSettingsTicket view(session.get());
  ASSERT_TRUE(view.Valid());

  EXPECT_EQ(view.Set(CFSTR("client.a"), CFSTR("com.test.text"), CFSTR("hello"), false), noErr);
  EXPECT_EQ(view.Set(CFSTR("client.a"), CFSTR("com.test.number"), -42L, false), noErr);
  CFStringRef text = nullptr;
  long number = 0;
  EXPECT_EQ(view.Get(CFSTR("com.test.text"), text), noErr);
  EXPECT_EQ(Text(text), "hello");
  EXPECT_EQ(view.GetInt(CFSTR("com.test.number"), number), noErr);
  EXPECT_EQ(number, -42);

  CFStringRef client = nullptr;
  // Starts true so that the check below proves the call wrote the false that was passed to Set.
  Boolean locked = true;
  EXPECT_EQ(PMTicketGetItemClient(view.Ticket(), CFSTR("com.test.text"), &client, &locked), noErr);
  EXPECT_EQ(Text(client), "client.a");
  EXPECT_FALSE(locked);

  EXPECT_EQ(view.Release(CFSTR("com.test.text")), noErr);
  // text still holds the string read earlier, so this also shows that Get clears it once the item
  // is gone.
  EXPECT_NE(view.Get(CFSTR("com.test.text"), text), noErr);
  EXPECT_EQ(text, nullptr);
}

TEST(JobTicketViews, SessionDataNumbers) {
  TestSession session;
  JobTicket view(session.get());
  // Unlike GetInt on an unbound view, which zeroes its result, this Get leaves the caller's 99 in
  // place on failure.
  long value = 99;
  EXPECT_EQ(view.Get(CFSTR("no such item"), value), kPMInvalidPrintSettings);
  EXPECT_EQ(value, 99);

  // A stored zero gives the same status as a missing item, so callers cannot tell the two apart.
  int32_t zero = 0;
  auto number = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberSInt32Type, &zero));
  PMSessionSetDataInSession(session.get(), CFSTR("zero"), number.get());
  EXPECT_EQ(view.Get(CFSTR("zero"), value), kPMInvalidPrintSettings);

  PMSessionSetDataInSession(session.get(), CFSTR("text"), CFSTR("not a number"));
  // A dummy non-null value, never dereferenced: it proves that MyGetTicket nulls the result when
  // the item is not a ticket.
  PMTicketRef ticket = reinterpret_cast<PMTicketRef>(1);
  EXPECT_EQ(MyGetTicket(session.get(), CFSTR("text"), &ticket), kPMInvalidValue);
  EXPECT_EQ(ticket, nullptr);
}

TEST(JobTicketViews, OwnedTicketIsReleasedOnceSessionTicketNever) {
  CFIndex before = PMTicketGetLiveCount();
  {
    JobTicket owned(kPMPrintSettingsTicket);
    EXPECT_TRUE(owned.Valid());
    EXPECT_EQ(PMTicketGetLiveCount(), before + 1);
  }
  EXPECT_EQ(PMTicketGetLiveCount(), before);

  TestSession session;
  // Counted after the session exists, so its own tickets are in the baseline; a view that released
  // one would lower the count.
  CFIndex withSession = PMTicketGetLiveCount();
  { PrintSettingsTicket view(session.get()); }
  { PrinterInfoTicket info(session.get()); }
  EXPECT_EQ(PMTicketGetLiveCount(), withSession);
  PrintSettingsTicket again(session.get());
  EXPECT_TRUE(again.Valid());
}

TEST(PrinterInfoTicketView, LookUps) {
  TestSession session("/tmp/some.ppd");
  PrinterInfoTicket info(session.get());
  ASSERT_TRUE(info.Valid());
  EXPECT_TRUE(info.PPDKeyExists());
  TestSession withoutPPD;
  PrinterInfoTicket bare(withoutPPD.get());
  ASSERT_TRUE(bare.Valid());
  EXPECT_FALSE(bare.PPDKeyExists());

  PMTicketRef ticket = PrinterInfo(session.get());
  // Written after info was built: the view reads the live ticket on each query instead of keeping
  // an early answer.
  PMTicketSetItem(ticket, CFSTR("test"), kPMSupportsColorKey, kCFBooleanFalse, false);
  EXPECT_FALSE(info.SupportColor());
  PMTicketSetItem(ticket, CFSTR("test"), kPMSupportsColorKey, kCFBooleanTrue, false);
  EXPECT_TRUE(info.SupportColor());
  EXPECT_FALSE(info.SupportCopies());

  CString path("untouched");
  EXPECT_TRUE(info.PPDFile(path));
  EXPECT_STREQ(static_cast<char const*>(path), "/tmp/some.ppd");
  CString uuid("untouched");
  EXPECT_FALSE(info.GetColorDeviceUUID(uuid));
  EXPECT_STREQ(static_cast<char const*>(uuid), "");

  // GetColorDeviceUUID empties its text on failure, but this look-up leaves the caller's text as
  // it was.
  CString model("kept");
  EXPECT_FALSE(info.GetPrinterMakeAndModel(model));
  EXPECT_STREQ(static_cast<char const*>(model), "kept");

  int32_t level = 3;
  auto levelNumber = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberSInt32Type, &level));
  PMTicketSetItem(ticket, CFSTR("test"), kPMPostScriptLevelKey, levelNumber.get(), false);
  // A string under a number key does not fail the whole call: PostscriptVersion still returns true
  // and gives -1 for the revision.
  PMTicketSetItem(ticket, CFSTR("test"), kPMPSRevisionKey, CFSTR("not a number"), false);
  long levelOut = 0, revisionOut = 0;
  CString version("v");
  EXPECT_TRUE(info.PostscriptVersion(&levelOut, &version, &revisionOut));
  EXPECT_EQ(levelOut, 3);
  EXPECT_EQ(revisionOut, -1);
  EXPECT_EQ(info.MemoryInstalled(), 0);
}

TEST(PrinterInfoTicketView, SessionWithoutPrinterInfoIsBoundToNothing) {
  TestSession session;
  PMSessionSetDataInSession(session.get(), kPDE_PMPrinterInfoRef, nullptr);
  int32_t zero = 0;
  // A number is not a ticket, so the view finds nothing to bind to even though the key has a
  // value.
  auto number = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberSInt32Type, &zero));
  PMSessionSetDataInSession(session.get(), kPDE_PMPrinterInfoRef, number.get());
  PrinterInfoTicket info(session.get());
  EXPECT_FALSE(info.Valid());
  EXPECT_EQ(info.Ticket(), nullptr);
  EXPECT_FALSE(info.PPDKeyExists());
  EXPECT_EQ(info.GetFullPrinterTypeName(), nullptr);
}
