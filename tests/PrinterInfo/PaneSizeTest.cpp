// The printer info pane in the stand-in print dialog, which warns when a pane shows things outside the
// 525 x 200 points it reports: a printer whose trays fit there gets no warning, while eight or ten compact
// tray rows need more than that, and only their lower rows are named.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "PrinterInfoDialogRun.h"

namespace {

std::string const kWarning =
    "pdehost: the pane shows things outside the 525 x 200 points it reports, which is all the print dialog "
    "gives it";

struct PaneSizeCase {
  char const* name;
  char const* ppd;     // a fixture, or a path from the source tree's root
  char const* server;  // the same; empty: the test servers
  char const* host;
  // The trays the summary lists (after the toner levels: the server reports colorants), and the warning's
  // reach and drawing line; empty: no warning.
  int trays;
  char const* reach;
  char const* drawing;
  // What the user does once the pane is shown.
  char const* script = "settle 5\n";
};

void PrintTo(PaneSizeCase const& c, std::ostream* out) { *out << c.name; }

std::string SourceFile(char const* file) {
  std::string const path = file;
  return path.rfind("samples/", 0) == 0 ? std::string(NUV_SOURCE_DIR "/") + path : Fixture(file);
}

class PrinterInfoPaneSizeTest : public PrinterInfoDialogRunTest, public ::testing::WithParamInterface<PaneSizeCase> {
 protected:
  // The report and warnings of a run for the case's printer, once its status is shown.
  std::string RunCase(PaneSizeCase const& c) {
    home_.StoreAddress("NUV Printer", c.host, false);
    options_.ppdPath = SourceFile(c.ppd);
    options_.serverDescription =
        *c.server != '\0' ? SourceFile(c.server) : Fixture("servers.plist") + ":" + Fixture("long_names.plist");
    std::string out;
    EXPECT_EQ(Run(c.script, &out), pdehost::kRunOK) << out;
    return out;
  }
};

TEST_P(PrinterInfoPaneSizeTest, OnlyTrayRowsBelowTheReportedSizeAreWarnedAbout) {
  PaneSizeCase const& c = GetParam();
  std::string const out = RunCase(c);
  // The status was shown: a summary line per tray after the toner levels'.
  size_t const summary = out.find("Summary:\n");
  ASSERT_NE(summary, std::string::npos) << out;
  std::istringstream summaryLines(out.substr(summary, out.find("Texts:\n") - summary));
  std::string line;
  int trayLines = -1;
  while (std::getline(summaryLines, line)) {
    if (line.rfind("  Toner Levels: ", 0) != 0) ++trayLines;
  }
  EXPECT_EQ(trayLines, c.trays) << out;

  size_t const warning = out.find(kWarning);
  if (*c.reach == '\0') {
    EXPECT_EQ(warning, std::string::npos) << out;
    return;
  }
  ASSERT_NE(warning, std::string::npos) << out;
  std::istringstream listed(out.substr(warning + kWarning.size()));
  std::getline(listed, line);
  EXPECT_EQ(line, std::string(" (it reaches 0, 0 to 525, ") + c.reach + "):");
  std::getline(listed, line);
  EXPECT_EQ(line, std::string("  drawing: erase, paint, text, frame, line at ") + c.drawing);
  // Then the level and name labels of the rows below the first five, row by row: no other control is
  // outside. The warning names eight things and counts the rest.
  int named = 0;
  int more = 0;
  while (std::getline(listed, line) && line.rfind("  ", 0) == 0) {
    if (line.rfind("  and ", 0) == 0) {
      more = std::stoi(line.substr(6));
      continue;
    }
    int const row = 5 + named / 2;
    int const id = (named % 2 == 0 ? 150 : 130) + row;
    EXPECT_EQ(line.rfind("  static text 0 " + std::to_string(id) + " at ", 0), 0u) << line;
    ++named;
  }
  EXPECT_EQ(named + more, 2 * (c.trays - 5)) << out;
}

INSTANTIATE_TEST_SUITE_P(
    TraysAndBinPaper, PrinterInfoPaneSizeTest,
    ::testing::Values(
        // The README's printer: four trays and four colorants.
        PaneSizeCase{"Sample", "samples/PrinterInfo.ppd", "samples/PrinterInfoServer.plist", "printinfo.example", 4, "",
                     ""},
        // The dialog erases its user pane, grown to the pane's NIB, when the user looks at another pane: that
        // erase is the dialog's, not the pane's.
        PaneSizeCase{"SampleLookedAwayAndBack", "samples/PrinterInfo.ppd", "samples/PrinterInfoServer.plist",
                     "printinfo.example", 4, "", "", "settle 5\nreopen\nsettle 5\n"},
        PaneSizeCase{"FourLongNames", "served.ppd", "", "longfour.example", 4, "", ""},
        PaneSizeCase{"FourTraysBinPaper", "consumables.ppd", "", "four.example", 4, "", ""},
        PaneSizeCase{"EightTrays", "served.ppd", "", "alarm.example", 8, "256", "44, 90 to 156, 256"},
        PaneSizeCase{"TenLongNames", "served.ppd", "", "longten.example", 10, "300", "44, 90 to 156, 300"},
        // The bars move right; the first drawing erases the tray area where the NIB put it.
        PaneSizeCase{"TenLongNamesBinPaper", "consumables.ppd", "", "longten.example", 10, "300",
                     "44, 90 to 204, 300"}),
    [](::testing::TestParamInfo<PaneSizeCase> const& info) { return info.param.name; });

}  // namespace
