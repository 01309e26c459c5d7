// Every pane bundle on the toolkit's life cycle, driven as the print dialog drives it: print settings that
// cannot be read fail the rebuild with the look-up's status, and the commit after it writes nothing.
#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CFRef.h"
#include "CFText.h"
#include "JobTicket.h"
#include "PaneBundles.h"
#include "PaneJobTicket.h"
#include "StartedPane.h"
#include "TempHome.h"

namespace {

struct PaneCase {
  char const* name;
  PaneBundle const* pane;
  char const* ppd;                 // a sample printer the pane serves
  OSStatus commitWithoutDocument;  // a commit while the rebuilt document is lost
};

// Names the row in the test's output.
void PrintTo(PaneCase const& c, std::ostream* out) { *out << c.name; }

// The pane's document blob in the print settings, stored under its bundle identifier.
bool HasBlob(PMPrintSession session, PaneBundle const& pane) {
  PrintSettingsTicket settings(session);
  CFDataRef blob = nullptr;
  return settings.Get(Str(pane.bundleID).get(), blob) == noErr && blob != nullptr;
}

// The print settings lose what the pane wrote (its job ticket file is removed as the print filter would).
void ForgetWhatThePaneWrote(PMPrintSession session, PaneBundle const& pane) {
  TakePaneJobTicket(session, pane.bundleID);
  PrintSettingsTicket settings(session);
  settings.Release(Str(pane.bundleID).get());
  settings.Release(Str(std::string("NUV.PSData.") + pane.bundleID).get());
}

class PaneLifeCycleTest : public ::testing::TestWithParam<PaneCase> {
 protected:
  void SetUp() override { HIResetToolbox(); }
  void TearDown() override { HIResetToolbox(); }

  // The address list the color and printer info panes read is never the user's own.
  TempHome home_;
};

TEST_P(PaneLifeCycleTest, UnreadablePrintSettingsFailTheRebuildAndItsCommitWritesNothing) {
  PaneCase const& c = GetParam();
  StartedPane started(*c.pane, std::string(NUV_SOURCE_DIR "/samples/") + c.ppd);
  ASSERT_TRUE(started.Started());
  PMPrintSession const s = started.Session();
  pdehost::PaneExtension& pane = started.Pane();
  ASSERT_EQ(pane.Sync(s, false), noErr);
  EXPECT_TRUE(HasBlob(s, *c.pane));
  ForgetWhatThePaneWrote(s, *c.pane);

  // The session's print settings item is no ticket reference: the rebuild cannot read the user's choices.
  CFTypeRef found = nullptr;
  ASSERT_EQ(PMSessionGetDataFromSession(s, kPDE_PMPrintSettingsRef, &found), noErr);
  auto const ticketNumber = CFRef<CFTypeRef>::Retain(found);
  ASSERT_EQ(PMSessionSetDataInSession(s, kPDE_PMPrintSettingsRef, CFSTR("no ticket")), noErr);
  EXPECT_EQ(pane.Sync(s, true), kPMInvalidValue);
  ASSERT_EQ(PMSessionSetDataInSession(s, kPDE_PMPrintSettingsRef, ticketNumber.get()), noErr);

  // The rebuilt document was discarded: readable settings again, the commit still writes nothing.
  EXPECT_EQ(pane.Sync(s, false), c.commitWithoutDocument);
  EXPECT_FALSE(HasBlob(s, *c.pane));
  EXPECT_EQ(started.HostSession().PrintSettingsString(std::string("NUV.PSData.") + c.pane->bundleID), "");

  // A good rebuild brings the pane back.
  EXPECT_EQ(pane.Sync(s, true), noErr);
  EXPECT_EQ(pane.Sync(s, false), noErr);
  EXPECT_TRUE(HasBlob(s, *c.pane));
  ForgetWhatThePaneWrote(s, *c.pane);
}

// The printer info pane writes no options: a commit without its document has nothing lost to report.
PaneCase const kPanes[] = {
    {"Color", &kColorPane, "Huevanta.ppd", kPMInvalidValue},
    {"ImageShift", &kImageShiftPane, "ImageShift.ppd", kPMInvalidValue},
    {"BookletMaker", &kBookletPane, "BookletMakerFlagged.ppd", kPMInvalidValue},
    {"PrinterInfo", &kPrinterInfoPane, "PrinterInfo.ppd", noErr},
};

INSTANTIATE_TEST_SUITE_P(EveryPane, PaneLifeCycleTest, ::testing::ValuesIn(kPanes),
                         [](::testing::TestParamInfo<PaneCase> const& info) { return info.param.name; });

}  // namespace
