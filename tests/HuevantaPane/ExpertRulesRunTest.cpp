// The expert color rules in whole print dialog runs: what the job ticket prints and the summary says is what the
// expert dialog showed when OK closed it, and what the items held before the showing that Cancel closed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DialogRunTest.h"
#include "PaneBundles.h"

namespace {

class ExpertRulesRunTest : public DialogRunTest {
 protected:
  ExpertRulesRunTest() : DialogRunTest(BundlePath(kColorPane), "") {}
};

std::string Fixture(char const* name) { return std::string(NUV_FIXTURES_DIR "/huevanta_rules/") + name; }

// The user's steps up to the expert dialog: expert color, once the fetch has ended.
constexpr char kExpert[] = "settle 30\nclick sRd1 302\n";

TEST_F(ExpertRulesRunTest, TheJobPrintsWhatTheExpertDialogLastShowed) {
  struct Case {
    char const* name;
    std::string ppd;
    std::string server;   // a print server description, for two-way runs
    char const* address;  // the two-way printer address ("" for none)
    std::string script;
    std::vector<std::string> printed;  // job ticket lines
    std::vector<std::string> summary;  // summary lines
  } const cases[] = {
      {"two-way rich black by default, expert color alone",
       Fixture("Rules.ppd"),
       Fixture("reordered-server.plist"),
       "10.20.30.48",
       kExpert,
       {"%%BeginFeature: *NVBlkOvpCtrl TEXTONLY\n", "%%BeginFeature: *NVPureBlack BLACKRICHON\n"},
       {"  *NVBlkOvpCtrl: TEXTONLY\n"}},
      {"two-way rich black by default, Settings then Cancel",
       Fixture("Rules.ppd"),
       Fixture("reordered-server.plist"),
       "10.20.30.48",
       std::string(kExpert) + "click Cntl 108\nclick 'not!'\n",
       {"%%BeginFeature: *NVBlkOvpCtrl TEXTONLY\n", "%%BeginFeature: *NVPureBlack BLACKRICHON\n"},
       {"  *NVBlkOvpCtrl: TEXTONLY\n"}},
      {"two-way gray RGB turned off with the output path, then Settings and Cancel",
       Fixture("EveryOption.ppd"),
       Fixture("gray-rgb-server.plist"),
       "10.20.30.50",
       std::string(kExpert) + "click Cntl 108\nchoose HVNT 217 OFF\nclick 'ok  '\nclick Cntl 108\nclick 'not!'\n",
       {"%%BeginFeature: *NVKOnlyGrayRGB OFF\n", "%%BeginFeature: *NVRGBSep SEPOUT\n"},
       {"  *NVKOnlyGrayRGB: OFF\n"}},
      {"two-way gray RGB turned off with the output path, then Settings and OK",
       Fixture("EveryOption.ppd"),
       Fixture("gray-rgb-server.plist"),
       "10.20.30.50",
       std::string(kExpert) + "click Cntl 108\nchoose HVNT 217 OFF\nclick 'ok  '\nclick Cntl 108\nclick 'ok  '\n",
       {"%%BeginFeature: *NVKOnlyGrayRGB OFF\n", "%%BeginFeature: *NVRGBSep SEPOUT\n"},
       {"  *NVKOnlyGrayRGB: OFF\n"}},
      {"two-way gray RGB turned off, then the simulation path and the output path again: gray RGB on",
       Fixture("EveryOption.ppd"),
       Fixture("gray-rgb-server.plist"),
       "10.20.30.50",
       std::string(kExpert) +
           "click Cntl 108\nchoose HVNT 217 OFF\nclick 'ok  '\nclick Cntl 108\nchoose BIDI 205 SEPSIM\n"
           "choose BIDI 205 SEPOUT\nclick 'ok  '\n",
       {"%%BeginFeature: *NVKOnlyGrayRGB ON\n", "%%BeginFeature: *NVRGBSep SEPOUT\n"},
       {"  *NVKOnlyGrayRGB: ON\n"}},
      {"combined separations: black overprint off",
       Fixture("EveryOption.ppd"),
       "",
       "",
       std::string(kExpert) + "set Cntl 306 1\nclick Cntl 108\nclick 'ok  '\n",
       {"%%BeginFeature: *NVBlkOvpCtrl OFF\n"},
       {"  Black Overprint: Off\n"}},
      {"two-way combined separations on a server whose default overprints text: black overprint off",
       Fixture("EveryOption.ppd"),
       std::string(NUV_FIXTURES_DIR "/huevanta/servers.plist"),
       "10.20.30.45",
       std::string(kExpert) + "set Cntl 306 1\nclick Cntl 108\nclick 'ok  '\n",
       {"%%BeginFeature: *NVBlkOvpCtrl OFF\n"},
       {"  *NVBlkOvpCtrl: OFF\n"}},
      {"combined separations, then Defaults: black overprint off, its other options cannot be chosen",
       Fixture("EveryOption.ppd"),
       "",
       "",
       std::string(kExpert) + "set Cntl 306 1\nclick Cntl 108\nclick 'rvrt'\nchoose HVNT 212 Text\nclick 'ok  '\n",
       {"%%BeginFeature: *NVBlkOvpCtrl OFF\n"},
       {"  Black Overprint: Off\n"}},
      {"no CMYK simulation kept: the method's other options cannot be chosen at the next showing",
       Fixture("CapitalNone.ppd"),
       "",
       "",
       std::string(kExpert) +
           "click Cntl 108\nchoose HVNT 203 None\nclick 'ok  '\nclick Cntl 108\nchoose HVNT 206 Quick\nclick 'ok  '\n",
       {"%%BeginFeature: *NVSimSpeed S4X4\n", "%%BeginFeature: *NVSimulation NONE\n"},
       {"  Simulation Method: Full (Output GCR)\n"}},
      {"gray RGB on, then the simulation separation: gray RGB off",
       Fixture("EveryOption.ppd"),
       "",
       "",
       std::string(kExpert) + "click Cntl 108\nchoose HVNT 217 On\nchoose HVNT 205 Simulation\nclick 'ok  '\n",
       {"%%BeginFeature: *NVKOnlyGrayRGB OFF\n", "%%BeginFeature: *NVRGBSep SEPSIM\n"},
       {"  Gray RGB as Black: Off\n"}},
      {"the quick method, then no CMYK simulation: the method's default",
       Fixture("CapitalNone.ppd"),
       "",
       "",
       std::string(kExpert) + "click Cntl 108\nchoose HVNT 206 Quick\nchoose HVNT 203 None\nclick 'ok  '\n",
       {"%%BeginFeature: *NVSimSpeed S4X4\n", "%%BeginFeature: *NVSimulation NONE\n"},
       {"  Simulation Method: Full (Output GCR)\n"}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // Each run starts from no settings of an earlier one.
    std::remove(settings_.c_str());
    options_.ppdPath = c.ppd;
    options_.serverDescription = c.server;
    if (c.address[0] != '\0') {
      runHome_.StoreAddress(options_.printerName, c.address, true);
    } else {
      std::remove(runHome_.AddressList().c_str());
    }
    std::string out, err;
    // What the pane writes to the error output (PPD options the job cannot print as the server set them) is told
    // only when the run fails.
    testing::internal::CaptureStderr();
    int const status = Run(c.script, &out, &err);
    std::string const diagnostics = testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, pdehost::kRunOK) << err << diagnostics << out;
    for (std::string const& line : c.printed) {
      EXPECT_NE(out.find(line), std::string::npos) << line << out;
    }
    for (std::string const& line : c.summary) {
      EXPECT_NE(out.find(line), std::string::npos) << line << out;
    }
  }
}

TEST_F(ExpertRulesRunTest, SpotColorMatchingStaysOnWhileTheSeparationsCombine) {
  // Combined separations need spot color matching: while the pane's check box combines them, the expert dialog
  // shows spot color matching on and offers nothing else, so the separations the ticket combines always have it.
  constexpr char kCombined[] = "set Cntl 306 1\nclick Cntl 108\n";
  struct Case {
    char const* name;
    char const* address;  // the two-way printer address ("" for none)
    std::string script;
    char const* failed;                // the script line the user cannot do, or null
    std::vector<std::string> printed;  // job ticket and summary lines
  } const cases[] = {
      {"two-way: the spot colors check box cannot be turned off",
       "10.20.30.45",
       std::string(kCombined) + "set BIDI 207 0\nclick 'ok  '\n",
       "setting BIDI 207 failed: -30586",
       {}},
      {"two-way: shown on, printed on",
       "10.20.30.45",
       std::string(kCombined) + "click 'ok  '\n",
       nullptr,
       {"  *NVSpotColors: ON\n", "  Combine Separations: On\n", "%%BeginFeature: *NVSeparations True\n"}},
      {"two-way: separations apart again, spot colors can be turned off",
       "10.20.30.45",
       std::string(kCombined) + "click 'ok  '\nset Cntl 306 0\nclick Cntl 108\nset BIDI 207 0\nclick 'ok  '\n",
       nullptr,
       {"  *NVSpotColors: OFF\n", "  Combine Separations: Off\n", "%%BeginFeature: *NVSeparations False\n"}},
      {"the PPD's own: its off option, dimmed in the menu, leaves it on",
       "",
       std::string(kCombined) + "choose HVNT 207 Off\nclick 'ok  '\n",
       nullptr,
       {"  Spot Color Matching: On\n", "%%BeginFeature: *NVSpotColors On\n", "%%BeginFeature: *NVSeparations True\n"}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(settings_.c_str());
    options_.ppdPath = Fixture("Rules.ppd");
    if (c.address[0] != '\0') {
      options_.serverDescription = NUV_FIXTURES_DIR "/huevanta/servers.plist";
      runHome_.StoreAddress(options_.printerName, c.address, true);
    } else {
      options_.serverDescription.clear();
      std::remove(runHome_.AddressList().c_str());
    }
    std::string out, err;
    testing::internal::CaptureStderr();
    int const status = Run(std::string(kExpert) + c.script, &out, &err);
    std::string const diagnostics = testing::internal::GetCapturedStderr();
    if (c.failed != nullptr) {
      EXPECT_EQ(status, pdehost::kRunBadScript) << err << out;
      EXPECT_NE(err.find(c.failed), std::string::npos) << err;
      continue;
    }
    ASSERT_EQ(status, pdehost::kRunOK) << err << diagnostics << out;
    for (std::string const& line : c.printed) {
      EXPECT_NE(out.find(line), std::string::npos) << line << out;
    }
  }
}

}  // namespace
