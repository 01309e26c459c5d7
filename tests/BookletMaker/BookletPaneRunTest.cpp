// Whole runs of the booklet maker bundle in the stand-in print dialog: job ticket, print settings, summary,
// a second run that restores the first, refused printers and a picture of the pane.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BookletHarness.h"
#include "DialogRunTest.h"
#include "PaneBundles.h"
#include "PrintDialogRun.h"
#include "UserScript.h"

namespace {

// Backspaces that empty a field showing a value such as "20.00".
std::string const kClearField = "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n";

class BookletPaneRunTest : public DialogRunTest {
 protected:
  BookletPaneRunTest() : DialogRunTest(BundlePath(kBookletPane), "") {}

  // Runs the script on that PPD; *out gets the report followed by the problems.
  int Run(std::string const& ppd, std::string const& scriptText, std::string* out) {
    options_.ppdPath = ppd;
    std::string err;
    int const status = DialogRunTest::Run(scriptText, out, &err);
    *out += err;
    return status;
  }

  // Lines in order, each found after the one before.
  static void ExpectInOrder(std::string const& out, std::vector<std::string> const& lines) {
    size_t from = 0;
    for (std::string const& line : lines) {
      const size_t at = out.find(line, from);
      EXPECT_NE(at, std::string::npos) << "missing after offset " << from << ": " << line << "\n---\n" << out;
      if (at != std::string::npos) from = at + line.size();
    }
  }
};

TEST_F(BookletPaneRunTest, WritesTheFieldsPostScriptThenTheUnitsAndRestoresThemNextTime) {
  std::string out;
  options_.renderPath = picture_;
  const int status =
      Run(SamplePPD("BookletMakerFlagged.ppd"),
          "choose Cntl 1020 1\n"
          "click Edit 1010\n" +
              kClearField + "type Edit 1010 12.7\n" + "click Edit 1012\n" + kClearField + "type Edit 1012 30\n",
          &out);
  ASSERT_EQ(status, pdehost::kRunOK) << out;
  ExpectInOrder(out,
                {PaneReportLine(kBookletPane), "Summary:\n  Gutter: 12.00  mm\n  Creep:  2.00  mm\n  Trim: 30.00  mm\n",
                 "  .UnitsKey = 1\n", "Job ticket: /tmp/Telva.temp", "  site 81:\n    %%BeginFeature: *NVGutter 12\n",
                 "  site 81:\n    %%BeginFeature: *NVCreep 2\n", "  site 81:\n    %%BeginFeature: *NVTrim 30\n"});
  EXPECT_EQ(out.find("site -9"), std::string::npos);
  EXPECT_NE(out.find("NUV.PSData.com.nuv.print.pde.A6E3F185-7B02-4D9C-B5A1-E8C4260F93D7.BkMk = /tmp/Telva.temp"),
            std::string::npos);
  std::ifstream png(picture_, std::ios::binary);
  char signature[4] = {};
  png.read(signature, 4);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");

  // The second run starts from what the first one kept: units and values.
  options_.renderPath.clear();
  ASSERT_EQ(Run(SamplePPD("BookletMakerFlagged.ppd"), "", &out), pdehost::kRunOK) << out;
  ExpectInOrder(out, {"  Gutter: 12.00  mm\n  Creep:  2.00  mm\n  Trim: 30.00  mm\n", "  .UnitsKey = 1\n"});
}

TEST_F(BookletPaneRunTest, FirstRunTakesThePPDsUnitsAndTheMarginAlone) {
  std::string out;
  ASSERT_EQ(Run(SamplePPD("BookletMakerFlagged.ppd"), "", &out), pdehost::kRunOK) << out;
  ExpectInOrder(out, {"  Gutter:  0.39  inches\n", "  .UnitsKey = 2\n"});
  // A rebuild with no units stored takes the PPD's again: a user who changes nothing sees none flip.
  std::remove(settings_.c_str());
  ASSERT_EQ(Run(SamplePPD("BookletMakerFlagged.ppd"), "sync reinit\n", &out), pdehost::kRunOK) << out;
  ExpectInOrder(out, {"  Gutter:  0.39  inches\n", "  .UnitsKey = 2\n"});

  std::remove(settings_.c_str());
  ASSERT_EQ(Run(SamplePPD("BookletMakerBoth.ppd"), "click Edit 1010\n" + kClearField + "type Edit 1010 45\n", &out),
            pdehost::kRunOK)
      << out;
  ExpectInOrder(out, {"Summary:\n  Booklet Margin: 45.00  mm\n", "  site 81:\n    %%BeginFeature: *NVBookMargin"});
  EXPECT_EQ(out.find("NVGutter"), std::string::npos);
}

TEST_F(BookletPaneRunTest, SyncRebuildsFromWhatTheLastSyncStored) {
  std::string out;
  ASSERT_EQ(Run(SamplePPD("BookletMakerMargin.ppd"),
                "click Edit 1010\n" + kClearField + "type Edit 1010 33\nsync\nsync reinit\n" +
                    "choose Cntl 1020 2\nchoose Cntl 1020 1\n",
                &out),
            pdehost::kRunOK)
      << out;
  ExpectInOrder(out, {"  Booklet Margin: 33.00  mm\n", "  .UnitsKey = 1\n", "%%BeginFeature: *NVBookMargin 33\n"});
}

TEST_F(BookletPaneRunTest, RefusesPrintersItDoesNotServeOrHasNothingFor) {
  std::string out;
  EXPECT_EQ(Run(FixturePPD("unserved.ppd"), "", &out), pdehost::kRunBadPPD) << out;
  EXPECT_EQ(Run(FixturePPD("no_booklet_options.ppd"), "", &out), pdehost::kRunBadPPD) << out;
}

}  // namespace
