// The color bundle in the stand-in print dialog: a PPD-only run, a second run restoring, two-way mode against a
// simulated server, a printer the bundle does not serve, a picture of the pane; and the dialog's own layout.
#include <Carbon/Carbon.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "DeclineReason.h"
#include "DialogWindow.h"
#include "DialogRunTest.h"
#include "InternationalServer.h"
#include "PaneBundles.h"
#include "PrintDialogRun.h"
#include "UserScript.h"

namespace {

std::string const kBundleID = kColorPane.bundleID;

class HuevantaDialogRunTest : public DialogRunTest {
 protected:
  HuevantaDialogRunTest() : DialogRunTest(BundlePath(kColorPane), NUV_SOURCE_DIR "/samples/Huevanta.ppd") {}

  // Runs the two-way script against a server of that description; *diagnostics gets what the run wrote to
  // the error output.
  int RunTwoWay(std::string const& server, std::string* out, std::string* err, std::string* diagnostics) {
    options_.serverDescription = folder_.Write("server.plist", server);
    testing::internal::CaptureStderr();
    int const status = Run(ReadFile(NUV_SOURCE_DIR "/tests/fixtures/huevanta_pane/two-way.script"), out, err);
    *diagnostics = testing::internal::GetCapturedStderr();
    return status;
  }

  // With a Preferences folder, where the two-way address is kept.
  TempHome home_;
};

TEST_F(HuevantaDialogRunTest, PPDOnlyRunWritesPrintModeAndJobTicket) {
  std::string out, err;
  ASSERT_EQ(Run(ReadFile(NUV_SOURCE_DIR "/samples/Huevanta.script"), &out, &err), pdehost::kRunOK) << err << out;
  EXPECT_NE(out.find(PaneReportLine(kColorPane)), std::string::npos) << out;
  EXPECT_NE(out.find("  Print Mode: Expert Color\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  " + kBundleID + ".ColorMode = 2\n"), std::string::npos) << out;
  // The three sites in order: suppressed keywords, feature PostScript, separations.
  size_t const suppressed = out.find("  site -9:\n    *NVColorMode\n");
  size_t const features = out.find("  site 81:\n    %%BeginFeature: *NVColorMode CMYK\n");
  size_t const brightness = out.find("%%BeginFeature: *NVBrightness 85");
  size_t const overprint = out.find("%%BeginFeature: *NVCompOverprint True");
  size_t const separations = out.find("  site 11:\n    %%BeginFeature: *NVSeparations False\n");
  ASSERT_NE(suppressed, std::string::npos) << out;
  ASSERT_NE(features, std::string::npos) << out;
  EXPECT_NE(brightness, std::string::npos) << out;
  EXPECT_NE(overprint, std::string::npos) << out;
  ASSERT_NE(separations, std::string::npos) << out;
  EXPECT_LT(suppressed, features);
  EXPECT_LT(features, separations);
  EXPECT_NE(out.find("*NVRGBOverride\n"), std::string::npos) << out;
  EXPECT_NE(out.find("%%BeginFeature: *NVRGBOverride SRGB"), std::string::npos) << out;
}

TEST_F(HuevantaDialogRunTest, SecondRunRestoresTheUsersChoices) {
  std::string first, second;
  ASSERT_EQ(Run(ReadFile(NUV_SOURCE_DIR "/samples/Huevanta.script"), &first), pdehost::kRunOK) << first;
  ASSERT_EQ(Run("settle 10\n", &second), pdehost::kRunOK) << second;
  EXPECT_NE(second.find("  Print Mode: Expert Color\n"), std::string::npos) << second;
  EXPECT_NE(second.find("  " + kBundleID + ".ColorMode = 2\n"), std::string::npos) << second;
  EXPECT_NE(second.find("%%BeginFeature: *NVBrightness 85"), std::string::npos) << second;
  EXPECT_NE(second.find("%%BeginFeature: *NVCompOverprint True"), std::string::npos) << second;
}

TEST_F(HuevantaDialogRunTest, TwoWayRunWritesTheServersOptions) {
  options_.serverDescription = NUV_SOURCE_DIR "/tests/fixtures/huevanta_pane/color-server.plist";
  std::string out, err;
  ASSERT_EQ(Run(ReadFile(NUV_SOURCE_DIR "/tests/fixtures/huevanta_pane/two-way.script"), &out, &err), pdehost::kRunOK)
      << err << out;
  // The server's defaults reach the job ticket as dynamic options; their keys are suppressed under their PPD names.
  EXPECT_NE(out.find("    *NVSimulation\n"), std::string::npos) << out;
  EXPECT_NE(out.find("%%BeginFeature: *NVSimulation SWOP\n"), std::string::npos) << out;
  EXPECT_NE(out.find("{ pop (*NVSimulation) (SWOP) ZKZsetDynamicOption } if"), std::string::npos) << out;
  EXPECT_NE(out.find("{ pop (*NVRGBOverride) (ADOBE) ZKZsetDynamicOption } if"), std::string::npos) << out;
  // The PPD's own expert options that the server does not serve are not written.
  EXPECT_EQ(out.find("%%BeginFeature: *NVPureBlack"), std::string::npos) << out;
  EXPECT_NE(out.find("  Print Mode: Expert Color\n"), std::string::npos) << out;
  EXPECT_NE(ReadFile(home_.AddressList()).find("color.example"), std::string::npos);
}

// The international server's description, answering to the two-way script's host.
std::string InternationalColorServer(ServerEncodingCase const& kind) {
  std::string server = InternationalServer(kind);
  server.replace(server.find("international.example"), std::string("international.example").size(), "color.example");
  return server;
}

TEST_F(HuevantaDialogRunTest, AServerWritingInFrenchGermanJapaneseAndRussianIsShownAsItWroteInEveryEncoding) {
  // Its device's name holds accents, and its color session opens on it. The summary keeps every character the
  // server's encoding holds; the job ticket carries the server's values in UTF-8 whatever encoding it spoke.
  for (ServerEncodingCase const& kind : ServerEncodingCases()) {
    SCOPED_TRACE(kind.name);
    std::remove(settings_.c_str());  // each server's run starts afresh
    std::string out, err, diagnostics;
    ASSERT_EQ(RunTwoWay(InternationalColorServer(kind), &out, &err, &diagnostics), pdehost::kRunOK) << err << out;
    std::string const summary =
        AsSent("  Profil de sortie 出力 Выход 🎯: Presse 印刷機 Пресс 🖨\n", kind.wholeText) +
        "  Source RVB: SRGB\n  Simulation presse é: Presse européenne\n";
    EXPECT_NE(out.find(summary), std::string::npos) << summary << "\n---\n" << out;
    EXPECT_NE(out.find("%%BeginFeature: *NVSimulation EUROPÉEN\n"), std::string::npos) << out;
    EXPECT_NE(out.find("{ pop (*NVSimulation) (EUROPÉEN) ZKZsetDynamicOption } if"), std::string::npos) << out;
    EXPECT_EQ(diagnostics.find("from the print server is not"), std::string::npos) << diagnostics;
    EXPECT_EQ(out.find("Print server error"), std::string::npos) << out;
  }
}

TEST_F(HuevantaDialogRunTest, AServerFailureIsToldAsWhatItIsAndTwoWayGoesOff) {
  ServerEncodingCase const offersUTF8 = {"MacRomanDefaultOffersUTF8", "MacRoman", {"MacRoman", "UTF-8"}, true};
  ServerEncodingCase const macRomanOnly = {"MacRomanOnly", "MacRoman", {"MacRoman"}, false};
  std::string const failures = "<key>Failures</key><dict><key>%s</key><integer>%d</integer></dict><key>Features</key>";
  auto failing = [&](char const* operation, int status) {
    std::vector<char> entry(failures.size() + 64);
    std::snprintf(entry.data(), entry.size(), failures.c_str(), operation, status);
    return std::string(entry.data());
  };
  struct Case {
    char const* name;
    ServerEncodingCase const& kind;
    std::string find, replace;
    char const* message;     // the alert's text; null: no alert, two-way stays on
    char const* diagnostic;  // what the error output says
  } const cases[] = {
      {"a device name in Cyrillic, UTF-8 offered", offersUTF8, "Presse Größe", "Пресс", nullptr, nullptr},
      {"a device name in Cyrillic, Mac Roman only", macRomanOnly, "Presse Größe", "Пресс",
       "The print server offers no text encoding that can hold its printer's name, so its color settings cannot be "
       "read.",
       "the device \"?????\" cannot be named to the print server, whose text encoding (MacRoman) cannot hold its name"},
      {"no answer opening the color settings", offersUTF8, "<key>Features</key>", failing("CLDF_openSession", -4),
       "The print server did not answer. Try again in a moment.",
       "the print server did not answer while opening the color settings (status -4)"},
      {"no answer walking the color settings", offersUTF8, "<key>Features</key>", failing("CLDF_getCurrentKey", -3),
       "The print server did not answer. Try again in a moment.",
       "the print server did not answer while reading the color settings (status -3)"},
      {"no answer listing the devices", offersUTF8, "<key>Features</key>", failing("DEV_getPrettyDeviceNameList", -4),
       "The print server did not answer. Try again in a moment.",
       "the print server did not answer while listing its devices (status -4)"},
      {"a list of devices that cannot be read", offersUTF8, "<key>Features</key>",
       failing("DEV_getPrettyDeviceNameList", -23), "The print server's color settings could not be opened.",
       "the print server failed while listing its devices (status -23)"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(settings_.c_str());
    std::string server = InternationalColorServer(c.kind);
    server.replace(server.find(c.find), c.find.size(), c.replace);
    std::string out, err, diagnostics;
    ASSERT_EQ(RunTwoWay(server, &out, &err, &diagnostics), pdehost::kRunOK) << err << out;
    EXPECT_EQ(out.find("not supported by this printer"), std::string::npos) << out;
    if (c.message == nullptr) {
      EXPECT_EQ(out.find("Print server error"), std::string::npos) << out;
      EXPECT_NE(out.find("  Source RVB: SRGB\n"), std::string::npos) << out;
      continue;
    }
    EXPECT_NE(out.find(std::string("\"Print server error\" \"") + c.message + "\""), std::string::npos) << out;
    EXPECT_NE(diagnostics.find(c.diagnostic), std::string::npos) << diagnostics;
    // Two-way mode went off: the summary names the PPD's own options, not the server's.
    EXPECT_EQ(out.find("Source RVB"), std::string::npos) << out;
    EXPECT_NE(out.find("  RGB Source: sRGB\n"), std::string::npos) << out;
  }
}

TEST_F(HuevantaDialogRunTest, AServerMenuLongerThanTheDocumentKeepsIsReportedAndStillCommits) {
  std::string server = ReadFile(NUV_SOURCE_DIR "/tests/fixtures/huevanta_pane/color-server.plist");
  std::string const values = "<array><string>None</string><string>SWOP</string></array>";
  std::string many = "<array>";
  for (int i = 1; i <= 150; ++i) many += "<string>V" + std::to_string(i) + "</string>";
  ASSERT_NE(server.find(values), std::string::npos);
  server.replace(server.find(values), values.size(), many + "<string>SWOP</string></array>");
  std::string out, err, diagnostics;
  ASSERT_EQ(RunTwoWay(server, &out, &err, &diagnostics), pdehost::kRunOK) << err << out;
  EXPECT_NE(diagnostics.find("color setting *NVSimulation: the server lists more than 100 values; the menu keeps "
                             "the first 100\n"),
            std::string::npos)
      << diagnostics;
  EXPECT_NE(diagnostics.find("color setting *NVSimulation: its default \"SWOP\" is not one of the 100 values"),
            std::string::npos)
      << diagnostics;
  EXPECT_NE(out.find("    *NVSimulation\n"), std::string::npos) << out;
}

TEST_F(HuevantaDialogRunTest, AServerSettingWithoutAChosenValueLeavesThePPDsOwnOptionInTheJobUntilItIsMended) {
  std::string const fixture = ReadFile(NUV_SOURCE_DIR "/tests/fixtures/huevanta_pane/color-server.plist");
  std::string const rgbValues = "<array><string>SRGB</string><string>ADOBE</string></array>";
  std::string const simulationDefault = "<key>Default</key><string>SWOP</string>";
  // What the job prints for each setting: the server's value as a dynamic option, or the PPD's own option.
  std::string const serverRGB = "{ pop (*NVRGBOverride) (ADOBE) ZKZsetDynamicOption } if";
  std::string const ppdRGB = "%%BeginFeature: *NVRGBOverride SRGB\n    userdict /NVRGBOverride (SRGB) put\n";
  std::string const serverSimulation = "{ pop (*NVSimulation) (SWOP) ZKZsetDynamicOption } if";
  std::string const ppdSimulation = "%%BeginFeature: *NVSimulation None\n    userdict /NVSimulation (None) put\n";
  struct Case {
    char const* name;
    std::string find, replace;  // the change to the fixture server
    std::vector<std::string> reported;
    std::string rgb, rgbShown, simulation, simulationShown;
  } const cases[] = {
      {"values that cannot be read",
       "<key>Features</key>",
       "<key>Failures</key><dict><key>CLDF_getNextValue</key><integer>-23</integer></dict><key>Features</key>",
       {"*NVRGBOverride: its values cannot be read (status -23)", "*NVSimulation: its values cannot be read"},
       ppdRGB,
       "sRGB",
       ppdSimulation,
       "None"},
      {"no values, a default",
       rgbValues,
       "<array/>",
       {"*NVRGBOverride: the server lists no values"},
       ppdRGB,
       "sRGB",
       serverSimulation,
       "SWOP"},
      {"an empty default",
       simulationDefault,
       "<key>Default</key><string></string>",
       {"*NVSimulation: the server gives an empty default value"},
       serverRGB,
       "ADOBE",
       ppdSimulation,
       "None"},
  };
  int row = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // A first run each: print settings of an earlier run would hold that run's menus.
    options_.settingsPath = settings_ + "." + std::to_string(++row);
    std::string server = fixture;
    ASSERT_NE(server.find(c.find), std::string::npos);
    server.replace(server.find(c.find), c.find.size(), c.replace);
    std::string out, err, diagnostics;
    ASSERT_EQ(RunTwoWay(server, &out, &err, &diagnostics), pdehost::kRunOK) << err << out;
    for (std::string const& reason : c.reported) {
      EXPECT_NE(diagnostics.find("color setting " + reason), std::string::npos) << reason << "\n" << diagnostics;
    }
    // Each setting is left to the print system by its PPD keyword, and the job carries one option for it.
    EXPECT_NE(out.find("    *NVRGBOverride\n"), std::string::npos) << out;
    EXPECT_NE(out.find("    *NVSimulation\n"), std::string::npos) << out;
    EXPECT_NE(out.find(c.rgb), std::string::npos) << out;
    EXPECT_NE(out.find(c.simulation), std::string::npos) << out;
    // The summary names the option printed.
    EXPECT_NE(out.find("  *NVRGBOverride: " + c.rgbShown + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  Press Simulation: " + c.simulationShown + "\n"), std::string::npos) << out;

    // The server is mended: the next dialog, rebuilt from these print settings, takes its options.
    ASSERT_EQ(RunTwoWay(fixture, &out, &err, &diagnostics), pdehost::kRunOK) << err << out;
    EXPECT_EQ(diagnostics.find("color setting"), std::string::npos) << diagnostics;
    EXPECT_NE(out.find(serverRGB), std::string::npos) << out;
    EXPECT_NE(out.find(serverSimulation), std::string::npos) << out;
    EXPECT_EQ(out.find(ppdRGB), std::string::npos) << out;
    EXPECT_EQ(out.find(ppdSimulation), std::string::npos) << out;
    EXPECT_NE(out.find("  *NVRGBOverride: ADOBE\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  Press Simulation: SWOP\n"), std::string::npos) << out;
  }
}

TEST_F(HuevantaDialogRunTest, UnservedPrinterDropsThePane) {
  options_.ppdPath = NUV_SOURCE_DIR "/tests/fixtures/huevanta_pane/unserved.ppd";
  std::string out, err;
  EXPECT_EQ(Run("settle 1\n", &out, &err), pdehost::kRunBadPPD);
  EXPECT_NE(err.find("its PPD (\"OTHERHV.PPD\") is not served by this bundle"), std::string::npos) << err;
  EXPECT_EQ(out.find("Job ticket:"), std::string::npos) << out;
}

TEST_F(HuevantaDialogRunTest, DeclineSaysWhyFromTheStatus) {
  std::string const bundle = BundlePath(kColorPane);
  EXPECT_NE(pdehost::DeclineReason(1, bundle, NUV_SOURCE_DIR "/samples/Huevanta.ppd").find("could not be built"),
            std::string::npos);
  EXPECT_NE(pdehost::DeclineReason(1, bundle, NUV_SOURCE_DIR "/samples/ImageShift.ppd").find("\"NUVIS1.PPD\") is not"),
            std::string::npos);
  EXPECT_NE(pdehost::DeclineReason(-9530, bundle, NUV_SOURCE_DIR "/samples/Huevanta.ppd").find("not valid"),
            std::string::npos);
}

TEST_F(HuevantaDialogRunTest, PictureShowsTheGrownPaneAboveTheButtons) {
  options_.renderPath = picture_;
  std::string out;
  ASSERT_EQ(Run("settle 10\nclick sRd1 303\n", &out), pdehost::kRunOK) << out;
  cairo_surface_t* image = cairo_image_surface_create_from_png(picture_.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  // The address panel sits below the 200-point pane: the window grew to keep clear of it.
  EXPECT_GT(cairo_image_surface_get_height(image), 44 + 200 + 20 + 20 + 20);
  cairo_surface_destroy(image);
  EXPECT_NE(out.find("  Print Mode: Grayscale\n"), std::string::npos) << out;
}

TEST_F(HuevantaDialogRunTest, DialogLaysItselfOutAroundAGrownPane) {
  pdehost::DialogWindow window;
  std::string error;
  ASSERT_TRUE(window.Create(525, 200, "Color", &error)) << error;
  Rect pane;
  GetControlBounds(window.UserPane(), &pane);
  pane.bottom = static_cast<short>(pane.bottom + 120);
  SetControlBounds(window.UserPane(), &pane);
  window.FitToPane();
  ControlRef print = nullptr;
  ControlID const printID = {'pdlg', 1};
  ASSERT_EQ(GetControlByID(window.Window(), &printID, &print), noErr);
  Rect button, content;
  GetControlBounds(print, &button);
  EXPECT_GE(button.top, pane.bottom);
  GetWindowBounds(window.Window(), kWindowContentRgn, &content);
  EXPECT_GE(content.bottom - content.top, button.bottom);
}

TEST_F(HuevantaDialogRunTest, SettleLineParses) {
  pdehost::UserScript script;
  std::string error;
  ASSERT_TRUE(pdehost::ParseUserScript("settle 2.5\n", &script, &error)) << error;
  ASSERT_EQ(script.steps.size(), 1u);
  EXPECT_EQ(script.steps[0].kind, pdehost::ScriptStep::kSettle);
  EXPECT_DOUBLE_EQ(script.steps[0].seconds, 2.5);
  EXPECT_FALSE(pdehost::ParseUserScript("settle\n", &script, &error));
  EXPECT_FALSE(pdehost::ParseUserScript("settle -1\n", &script, &error));
}

}  // namespace
