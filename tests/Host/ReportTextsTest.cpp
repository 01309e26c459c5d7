// What the report and the messages show of a PPD's and a pane's own text: control bytes as \xHH, never raw
// on the terminal; and a folder given as the PPD is called a folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DialogRunTest.h"
#include "PaneBundles.h"
#include "PrintDialogRun.h"
#include "TempDir.h"

namespace {

const std::string kFixtures = NUV_FIXTURES_DIR "/host";

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A PPD made from a fixture with some of its bytes replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A pane run whose PPD carries bytes a terminal would act on, and a line of the report that must show them.
struct ControlBytesCase {
  const char* name;
  std::string bundle;
  std::string ppd;  // the PPD's text
  const char* script;
  int status;
  std::vector<std::string> shown;  // lines (or parts) of the report and messages
};

void PrintTo(const ControlBytesCase& c, std::ostream* out) { *out << c.name; }

class ControlBytesTest : public DialogRunTest, public ::testing::WithParamInterface<ControlBytesCase> {};

TEST_P(ControlBytesTest, AreShownEscaped) {
  TempDir folder;
  options_.bundlePath = GetParam().bundle;
  options_.ppdPath = folder.Write("printer.ppd", GetParam().ppd);
  std::string out, err;
  EXPECT_EQ(Run(GetParam().script, &out, &err), GetParam().status) << err;
  const std::string all = out + err;
  for (const std::string& line : GetParam().shown) EXPECT_NE(all.find(line), std::string::npos) << line << "\n" << all;
  EXPECT_EQ(all.find('\x1b'), std::string::npos) << all;
  EXPECT_EQ(all.find('\0'), std::string::npos) << all;
  EXPECT_EQ(all.find('\x07'), std::string::npos) << all;
}

const std::string kServed = FileText(kFixtures + "/served.ppd");
const std::string kBookletMargin = FileText(NUV_SOURCE_DIR "/samples/BookletMakerMargin.ppd");

INSTANTIATE_TEST_SUITE_P(
    Texts, ControlBytesTest,
    ::testing::Values(
        ControlBytesCase{"AParseErrorsKeyword",
                         TEST_PANE_BUNDLE,
                         kServed + std::string("*Test\x1b]0;title\x07Option Fa\0st/Fast: \"\"\n", 37),
                         "",
                         pdehost::kRunOK,
                         {", *Test\\x1B]0;title\\x07Option"}},
        ControlBytesCase{"ThePPDsNameWhenThePaneDeclinesIt",
                         TEST_PANE_BUNDLE,
                         Replaced(kServed, "\"TESTPANE.PPD\"", std::string("\"TEST\0\x1b[2JPANE.PPD\"", 19)),
                         "",
                         pdehost::kRunBadPPD,
                         {"its PPD (\"TEST\\x00\\x1B[2JPANE.PPD\") is not served by this bundle"}},
        ControlBytesCase{"APanesTextsSummaryAndJobTicket",
                         BundlePath(kBookletPane),
                         Replaced(Replaced(kBookletMargin, "/Booklet Margin:", "/Booklet\x1b[31m Margin:"),
                                  ">>>setpagedevice\"", ">>>setpagedevice\x1b[2J\""),
                         "",
                         pdehost::kRunOK,
                         {"  Booklet\\x1B[31m Margin: 20.00", "  \"Booklet\\x1B[31m Margin: \"\n",
                          "    <</BookletMargin 20>>setpagedevice\\x1B[2J\n"}}),
    [](const ::testing::TestParamInfo<ControlBytesCase>& info) { return std::string(info.param.name); });

TEST(PPDPathTest, AFolderIsCalledAFolder) {
  TempDir folder;
  pdehost::RunOptions options;
  options.bundlePath = TEST_PANE_BUNDLE;
  options.ppdPath = folder.path();
  std::ostringstream out, err;
  EXPECT_EQ(pdehost::RunPrintDialog(options, pdehost::UserScript(), out, err), pdehost::kRunBadPPD);
  EXPECT_EQ(err.str(), "pdehost: " + folder.path() + " is a folder, not a PPD file\n");
  options.ppdPath = folder / "missing.ppd";
  std::ostringstream missing;
  EXPECT_EQ(pdehost::RunPrintDialog(options, pdehost::UserScript(), out, missing), pdehost::kRunBadPPD);
  EXPECT_EQ(missing.str(), "pdehost: no PPD file at " + folder / "missing.ppd" + "\n");
}

}  // namespace
