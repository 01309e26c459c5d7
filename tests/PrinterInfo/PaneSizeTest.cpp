// The printer info pane in the stand-in print dialog, which warns when a pane shows things outside the
// 525 x 200 points it reports: ten compact tray rows need more than that.
#include <gtest/gtest.h>

#include <string>

#include "PrinterInfoDialogRun.h"

namespace {

std::string const kWarning =
    "pdehost: the pane shows things outside the 525 x 200 points it reports, which is all the print dialog "
    "gives it (it reaches 0, 0 to 525, 302):\n";

class PrinterInfoPaneSizeTest : public PrinterInfoDialogRunTest {
 protected:
  // The report and warnings of a run for the printer served by `host`, once its status is shown.
  std::string RunFor(char const* host) {
    home_.StoreAddress("NUV Printer", host, false);
    options_.serverDescription = Fixture("servers.plist") + ":" + Fixture("long_names.plist");
    std::string out;
    EXPECT_EQ(Run("settle 5\n", &out), pdehost::kRunOK) << out;
    return out;
  }
};

TEST_F(PrinterInfoPaneSizeTest, FourTraysShowNothingOutsideButTheErasedStatusArea) {
  std::string const out = RunFor("longfour.example");
  size_t const warning = out.find(kWarning);
  ASSERT_NE(warning, std::string::npos) << out;
  // The tray column's area is erased down to where ten compact rows end; no control lies outside.
  EXPECT_EQ(out.substr(warning + kWarning.size()), "  drawing: erase at 0, 56 to 525, 302\n") << out;
}

TEST_F(PrinterInfoPaneSizeTest, TenTraysShowTheirLowerRowsOutside) {
  std::string const out = RunFor("longten.example");
  size_t const warning = out.find(kWarning);
  ASSERT_NE(warning, std::string::npos) << out;
  std::string const listed = out.substr(warning + kWarning.size());
  EXPECT_EQ(listed.rfind("  drawing: erase, paint, text, frame, line at 0, 56 to 525, 302\n", 0), 0u) << listed;
  // Rows 6 to 10 of 22 points from 190 down: their level and name labels.
  EXPECT_NE(listed.find("  static text 0 155 at 4, 190 to 40, 203\n  static text 0 135 at 156, 190 to 300, 212\n"),
            std::string::npos)
      << listed;
  EXPECT_NE(listed.find("  and 3 more\n"), std::string::npos) << listed;
}

}  // namespace
