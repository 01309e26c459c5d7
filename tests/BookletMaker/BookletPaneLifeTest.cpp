// The booklet pane object through Open, Close and a Sync(true) that finds nothing to bind: the fields
// let go of the discarded document and nothing is written until the next good rebuild.
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "BookletHarness.h"
#include "PaneBundles.h"
#include "ShownText.h"
#include "StartedPane.h"
#include "TempDir.h"

namespace {

void CopyFile(std::string const& from, std::string const& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out << in.rdbuf();
}

std::string FieldText(WindowRef window) { return EditText(getControlByID(window, 'Edit', 1010)); }

TEST(BookletPaneLifeTest, IsTheBundlesPane) { EXPECT_TRUE(SaysWhoItIs(kBookletPane)); }

TEST(BookletPaneLifeTest, ReopensUnchangedAndSurvivesARebuildWithNothingToBind) {
  HIResetToolbox();
  const TempDir folder("booklet-life");
  const std::string ppd = folder / "printer.ppd";
  CopyFile(SamplePPD("BookletMakerMargin.ppd"), ppd);
  {
    StartedPane started(kBookletPane, ppd);
    ASSERT_TRUE(started.Started());
    EXPECT_EQ(started.Flags(), 0u);
    pdehost::PaneExtension& pane = started.Pane();
    pdehost::HostSession const& session = started.HostSession();
    started.Dialog().ShowPane(true);
    pane.Open();
    WindowRef window = started.Dialog().Window();
    EXPECT_EQ(FieldText(window), "20.00");

    ScriptedUser::Type(getControlByID(window, 'Edit', 1010), "");
    ScriptedUser::SelectText(getControlByID(window, 'Edit', 1010), 0, 100);
    ScriptedUser::Type(getControlByID(window, 'Edit', 1010), "33");
    // Looking at another pane stores the entry; back again, the field shows what prints.
    pane.Close();
    pane.Open();
    EXPECT_EQ(FieldText(window), "33.00");

    // The printer's PPD now has nothing for the pane: the rebuild fails and the fields are let go.
    CopyFile(FixturePPD("no_booklet_options.ppd"), ppd);
    EXPECT_EQ(pane.Sync(session.Session(), true), memFullErr);
    ScriptedUser::Type(getControlByID(window, 'Edit', 1010), "4");
    ClearKeyboardFocus(window);
    ScriptedUser::ClickCommand(window, 'ok  ');
    CFArrayRef titles = nullptr, values = nullptr;
    EXPECT_EQ(pane.GetSummaryText(&titles, &values), noErr);
    EXPECT_EQ(titles, nullptr);
    // The commit writes nothing and says why: the rebuild's failure, not success.
    EXPECT_EQ(pane.Sync(session.Session(), false), memFullErr);
    EXPECT_EQ(session.PrintSettingsString("NUV.PSData.com.nuv.print.pde.A6E3F185-7B02-4D9C-B5A1-E8C4260F93D7.BkMk"),
              "");

    // A good rebuild binds again.
    CopyFile(SamplePPD("BookletMakerMargin.ppd"), ppd);
    EXPECT_EQ(pane.Sync(session.Session(), true), noErr);
    EXPECT_EQ(FieldText(window), "20.00");
    pane.Close();
    EXPECT_EQ(pane.Terminate(noErr), noErr);
    pane.ReleaseInterface();
  }
  HIResetToolbox();
}

}  // namespace
