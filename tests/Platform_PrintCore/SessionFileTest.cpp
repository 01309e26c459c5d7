// Saved sessions: the print settings and page format written to a property-list file and read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "PrintCoreTestSupport.h"
#include "TempDir.h"

namespace {

// Sends print settings and a page format through a property-list file and checks what a session
// holds afterwards. The tests share a fixture that gives each of them its own temporary folder and
// one path in it, where no file exists until the test writes one. A good file is written from one
// session and read into a second, while malformed text is read into a session that already holds a
// value, which must survive.
class SessionFile : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running; with an empty folder path, mPath would
  // be "/session.plist", in the root folder.
  void SetUp() override { ASSERT_FALSE(mDir.path().empty()); }

  CFRef<CFURLRef> URL() const {
    return CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<const UInt8*>(mPath.c_str()), static_cast<CFIndex>(mPath.size()), false));
  }
  // The stream is a temporary, so it is flushed and closed when the statement ends, and a later
  // call replaces the earlier text.
  void WriteText(const char* text) const { std::ofstream(mPath) << text; }

  TempDir mDir{"printcore-session"};
  // Built from mDir, so it must stay declared after it: members are initialized in declaration
  // order.
  std::string const mPath = mDir.path() + "/session.plist";
};

TEST_F(SessionFile, SettingsSurviveFromOneSessionToTheNext) {
  OwnedSession first = PrinterSession();
  ASSERT_NE(first, nullptr);
  PMTicketRef settings = SessionTicket(first.get(), kPDE_PMPrintSettingsRef);
  const UInt8 blob[] = {1, 2, 3};
  auto data = CFRef<CFDataRef>::Adopt(CFDataCreate(kCFAllocatorDefault, blob, sizeof blob));
  ASSERT_EQ(PMTicketSetSInt32(settings, CFSTR("com.nuv.pane"), CFSTR("com.nuv.imageshift.Units"), 2, false), noErr);
  ASSERT_EQ(PMTicketSetCFString(settings, CFSTR("com.nuv.pane"), CFSTR("NUV.PSData.x"), CFSTR("/tmp/t"), false), noErr);
  // Differs from the items above in client and lock flag, so the checks below can tell that both
  // are kept per item.
  ASSERT_EQ(PMTicketSetCFData(settings, CFSTR("com.nuv.other"), CFSTR("blob"), data.get(), true), noErr);
  ASSERT_EQ(PMSessionSetOrientation(first.get(), kPMLandscape), noErr);
  ASSERT_EQ(PMSessionWriteTicketsToFile(first.get(), URL().get()), noErr);

  OwnedSession second = PrinterSession();
  ASSERT_EQ(PMSessionReadTicketsFromFile(second.get(), URL().get()), noErr);
  PMTicketRef restored = SessionTicket(second.get(), kPDE_PMPrintSettingsRef);
  SInt32 units = 0;
  EXPECT_EQ(PMTicketGetSInt32(restored, kPMTopLevel, kPMTopLevel, CFSTR("com.nuv.imageshift.Units"), &units), noErr);
  EXPECT_EQ(units, 2);
  CFStringRef path = nullptr;
  EXPECT_EQ(PMTicketGetCFString(restored, kPMTopLevel, kPMTopLevel, CFSTR("NUV.PSData.x"), &path), noErr);
  EXPECT_EQ(Text(path), "/tmp/t");
  CFDataRef readBlob = nullptr;
  EXPECT_EQ(PMTicketGetCFData(restored, kPMTopLevel, kPMTopLevel, CFSTR("blob"), &readBlob), noErr);
  EXPECT_TRUE(CFEqual(readBlob, data.get()));
  CFStringRef client = nullptr;
  Boolean locked = false;
  EXPECT_EQ(PMTicketGetItemClient(restored, CFSTR("blob"), &client, &locked), noErr);
  EXPECT_EQ(Text(client), "com.nuv.other");
  EXPECT_TRUE(locked);
  SInt32 orientation = 0;
  // The orientation is read from the page format ticket, which shows that the file carries both
  // tickets.
  EXPECT_EQ(PMTicketGetSInt32(SessionTicket(second.get(), kPDE_PMPageFormatRef), kPMTopLevel, kPMTopLevel,
                              kPMOrientationKey, &orientation),
            noErr);
  EXPECT_EQ(orientation, kPMLandscape);
}

TEST_F(SessionFile, BadFilesChangeNothing) {
  OwnedSession session = PrinterSession();
  ASSERT_NE(session, nullptr);
  PMTicketRef settings = SessionTicket(session.get(), kPDE_PMPrintSettingsRef);
  ASSERT_EQ(PMTicketSetSInt32(settings, CFSTR("c"), CFSTR("kept"), 9, false), noErr);

  // Must come before the first WriteText, while the path still has no file.
  EXPECT_EQ(PMSessionReadTicketsFromFile(session.get(), URL().get()), fnfErr);
  // In order: text that doesn't parse, an array as root, a dictionary with only one of the two
  // tickets, and both tickets but an item holding nothing except its Value.
  const char* const malformed[] = {
      "not a property list",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>PMPrintSettingsTicket</key><dict/></dict></plist>",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>PMPrintSettingsTicket</key><dict>"
      "<key>k</key><dict><key>Value</key><integer>1</integer></dict></dict>"
      "<key>PMPageFormatTicket</key><dict/></dict></plist>",
  };
  for (const char* text : malformed) {
    SCOPED_TRACE(text);
    WriteText(text);
    EXPECT_EQ(PMSessionReadTicketsFromFile(session.get(), URL().get()), kPMInvalidValue);
    SInt32 value = 0;
    EXPECT_EQ(PMTicketGetSInt32(settings, kPMTopLevel, kPMTopLevel, CFSTR("kept"), &value), noErr);
    EXPECT_EQ(value, 9);
  }
}

TEST_F(SessionFile, ValuesThatAreNoPropertyListWriteNoFile) {
  OwnedSession session = PrinterSession();
  ASSERT_NE(session, nullptr);
  auto url = URL();
  // The ticket accepts a CFURL, which is not a property-list type, so the refusal comes only when
  // saving.
  ASSERT_EQ(PMTicketSetItem(SessionTicket(session.get(), kPDE_PMPrintSettingsRef), CFSTR("c"), CFSTR("url"), url.get(),
                            false),
            noErr);
  EXPECT_EQ(PMSessionWriteTicketsToFile(session.get(), url.get()), kPMInvalidValue);
  EXPECT_FALSE(std::ifstream(mPath).good());
}

}  // namespace
