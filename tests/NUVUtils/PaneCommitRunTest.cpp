// Every pane bundle committing a document that cannot be kept in the print settings (a popup of more
// choices than a stored document holds), through the stand-in print dialog: the job still prints the
// pane's options, the older blob goes, and the user hears once which option was not kept.
#include <Carbon/Carbon.h>
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DialogRunTest.h"
#include "PPDText.h"
#include "PaneBundles.h"

namespace {

struct PaneRow {
  char const* name;
  PaneBundle const* pane;
  char const* samplePPD;  // in samples/
  bool keepsDocument;     // restores its document from the blob, so losing it loses the user's choices
  bool writesPostScript;  // its job ticket carries feature PostScript
};

PaneRow const kPanes[] = {
    {"Color", &kColorPane, "Huevanta.ppd", true, true},
    {"ImageShift", &kImageShiftPane, "ImageShift.ppd", true, true},
    {"BookletMaker", &kBookletPane, "BookletMakerBoth.ppd", true, true},
    // It always parses the PPD: a blob it cannot store loses nothing the user chose.
    {"PrinterInfo", &kPrinterInfoPane, "PrinterInfo.ppd", false, false},
};

void PrintTo(PaneRow const& row, std::ostream* out) { *out << row.name; }

class PaneDocumentNotKeptTest : public DialogRunTest, public ::testing::WithParamInterface<PaneRow> {
 protected:
  PaneDocumentNotKeptTest() : DialogRunTest(BundlePath(*GetParam().pane), "") {}

  static size_t Occurrences(std::string const& text, std::string const& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
  }
};

TEST_P(PaneDocumentNotKeptTest, PrintsThePanesOptionsAndTellsOnceWhichOptionIsNotKept) {
  PaneRow const& row = GetParam();
  std::string const title = row.pane->title;
  std::string const sample = ReadFile(NUV_SOURCE_DIR "/samples/" + std::string(row.samplePPD));
  ASSERT_FALSE(sample.empty());
  options_.ppdPath = folder_.Write("printer.ppd", sample);
  // The blob line of the report: the document kept under the bundle identifier.
  std::string const blob = "  " + std::string(row.pane->bundleID) + " = <data, ";

  // The PPD as shipped: the document is kept.
  std::string out, err;
  ASSERT_EQ(Run("", &out, &err), pdehost::kRunOK) << err << out;
  ASSERT_NE(out.find(blob), std::string::npos) << out;

  // The printer's PPD now offers 101 page sizes; the dialog commits three times, with a rebuild between.
  folder_.Write("printer.ppd", WithChoicesUpTo(sample, "*PageSize", 101));
  // The pane's log is the process's standard error.
  ::testing::internal::CaptureStderr();
  int const status = Run("sync\nsync reinit\nsync\n", &out, &err);
  std::string const log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(status, pdehost::kRunOK) << err << out;
  // The job prints the pane's options; the older blob is gone, so the next dialog parses the PPD.
  if (row.writesPostScript) {
    EXPECT_NE(out.find("Job ticket: /tmp/Telva.temp"), std::string::npos) << out;
    EXPECT_NE(out.find("  site 81:\n    %%BeginFeature: "), std::string::npos) << out;
  }
  EXPECT_EQ(out.find(blob), std::string::npos) << out;

  // Told in words, once: the alert and the log line name the option and its number of choices.
  std::string const line = title +
                           ": the settings print as chosen but are not kept for next time: \"Page Size\" (*PageSize) "
                           "has 101 choices, more than the 100 an option can keep\n";
  EXPECT_EQ(Occurrences(log, line), row.keepsDocument ? 1u : 0u) << log;
  EXPECT_EQ(Occurrences(log, "not kept for next time"), row.keepsDocument ? 1u : 0u) << log;
  EXPECT_EQ(WithoutSizeWarning(err), "") << err;
  std::vector<std::string> const alert = {
      "Your " + title + " settings are used for this print, but cannot be kept for next time.",
      "\xE2\x80\x9CPage Size\xE2\x80\x9D has 101 choices, more than the 100 an option can keep."};
  size_t alerts = 0;
  for (ScriptedUser::DialogRecord const& dialog : ScriptedUser::DialogHistory()) {
    if (dialog.texts == alert) ++alerts;
  }
  EXPECT_EQ(alerts, row.keepsDocument ? 1u : 0u) << out;
}

INSTANTIATE_TEST_SUITE_P(EveryPane, PaneDocumentNotKeptTest, ::testing::ValuesIn(kPanes),
                         [](::testing::TestParamInfo<PaneRow> const& info) { return std::string(info.param.name); });

}  // namespace
