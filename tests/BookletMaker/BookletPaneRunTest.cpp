// Whole runs of the booklet maker bundle in the stand-in print dialog: job ticket, print settings, summary,
// a second run that restores the first, refused printers, a picture of the pane, and random users on each
// sample printer whose fields always show what the summary says and the ticket prints.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BookletHarness.h"
#include "DialogRunTest.h"
#include "PaneBundles.h"
#include "PrintDialogRun.h"
#include "RandomDialogRunTest.h"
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

TEST_F(BookletPaneRunTest, CancelThrowsAnEntryAwayQuietlyWhilePrintAPaneSwitchAndSyncCheckIt) {
  // The margin reaches 50 mm: 99 is out of range, 1.2.3 a typo; each is put right with a beep.
  struct Case {
    char const* script;
    int status;
    UInt32 beeps;
    char const* margin;  // the summary's line after a print
  } const cases[] = {
      {"replace Edit 1010 99\nclick 'not!'\n", pdehost::kRunCancelled, 0, nullptr},
      {"replace Edit 1010 1.2.3\nkey escape\n", pdehost::kRunCancelled, 0, nullptr},
      {"reopen\nreplace Edit 1010 99\nclick 'not!'\n", pdehost::kRunCancelled, 0, nullptr},
      {"replace Edit 1010 99\nreopen\n", pdehost::kRunOK, 1, "Booklet Margin: 50.00  mm"},
      {"replace Edit 1010 99\nclick 'ok  '\n", pdehost::kRunOK, 1, "Booklet Margin: 50.00  mm"},
      {"replace Edit 1010 1.2.3\nclick 'ok  '\n", pdehost::kRunOK, 1, "Booklet Margin: 20.00  mm"},
      // The dialog's commit while the pane is shown (a preset saved, say) checks the entry as well.
      {"replace Edit 1010 99\nsync\n", pdehost::kRunOK, 1, "Booklet Margin: 50.00  mm"},
      {"replace Edit 1010 1.2.3\nsync\n", pdehost::kRunOK, 1, "Booklet Margin: 20.00  mm"},
      {"choose Cntl 1020 2\nreplace Edit 1010 3\nsync\n", pdehost::kRunOK, 1, "Booklet Margin:  1.97  inches"},
      {"replace Edit 1010 12.7\nsync\n", pdehost::kRunOK, 0, "Booklet Margin: 12.00  mm"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.script);
    std::remove(settings_.c_str());
    SysBeepResetCount();
    std::string out;
    ASSERT_EQ(Run(SamplePPD("BookletMakerMargin.ppd"), c.script, &out), c.status) << out;
    EXPECT_EQ(SysBeepCount(), c.beeps);
    if (c.margin != nullptr) {
      EXPECT_NE(out.find(c.margin), std::string::npos) << out;
    }
  }
}

// The fields of the booklet pane agree with its summary and ticket: field i shows exactly the number of
// summary line i, and that number is the millimetres ticket entry i prints, shown in the summary's units.
std::string BookletDisagreement(PrintedDialog const& printed) {
  auto const summary = SummaryLines(printed.report);
  auto const features = TicketFeatures(printed.report);
  if (summary.empty() || summary.size() != features.size() || summary.size() > printed.fields.size())
    return "the summary, the ticket and the fields do not have one line each per option";
  for (size_t i = 0; i < summary.size(); ++i) {
    std::string const& value = summary[i].second;
    size_t const gap = value.rfind("  ");
    if (gap == std::string::npos) return "no units in the summary line " + value;
    std::string const number = value.substr(0, gap);
    bool const inches = value.substr(gap + 2) == "inches";
    long const millimetres = std::stol(features[i].substr(features[i].find(' ') + 1));
    char printedNumber[32];
    std::snprintf(printedNumber, sizeof printedNumber, "%5.2f", inches ? millimetres / 25.4 : double(millimetres));
    if (printed.fields[i] != number)
      return summary[i].first + ": the field shows \"" + printed.fields[i] + "\", the summary \"" + number + "\"";
    if (number != printedNumber)
      return summary[i].first + ": the summary shows \"" + number + "\", the ticket prints " + features[i];
  }
  return "";
}

struct RandomUsersCase {
  char const* ppd;
  int fields;
  double largest;  // the largest maximum among the options, in millimetres
};

class BookletRandomUsersTest : public RandomDialogRunTest, public ::testing::WithParamInterface<RandomUsersCase> {
 protected:
  BookletRandomUsersTest() : RandomDialogRunTest(BundlePath(kBookletPane), SamplePPD(GetParam().ppd)) {}
};

TEST_P(BookletRandomUsersTest, FieldsSummaryAndTicketAlwaysAgree) {
  RandomUserPane pane;
  std::vector<ControlID> shown;
  for (int i = 0; i < GetParam().fields; ++i) {
    SInt32 const id = static_cast<SInt32>(UI_Panel::kFirstFieldID) + i;
    pane.fields.push_back({{'Edit', id}, {'Arro', id}});
    shown.push_back({'Edit', id});
  }
  pane.units = {'Cntl', static_cast<SInt32>(UI_Panel::kUnitsPopupID)};
  pane.unitsItems = 2;
  pane.largest = GetParam().largest;
  PlayRandomUsers(pane, shown, 48, 150, BookletDisagreement);
}

INSTANTIATE_TEST_SUITE_P(SamplePrinters, BookletRandomUsersTest,
                         ::testing::Values(RandomUsersCase{"BookletMakerFlagged.ppd", 3, 100},
                                           RandomUsersCase{"BookletMakerMargin.ppd", 1, 50},
                                           RandomUsersCase{"BookletMakerBoth.ppd", 1, 50}),
                         [](::testing::TestParamInfo<RandomUsersCase> const& info) {
                           std::string name = info.param.ppd;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
