// The color bundle in the stand-in print dialog: a PPD-only run, a second run restoring, two-way mode against a
// simulated server, a printer the bundle does not serve, a picture of the pane; and the dialog's own layout.
#include <Carbon/Carbon.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "DeclineReason.h"
#include "DialogWindow.h"
#include "PrintDialogRun.h"
#include "UserScript.h"

namespace {

std::string const kBundleID = "com.nuv.print.pde.3D9A5C21-6E48-4F0B-9A27-C4E1B8D05F63.Hvnt";

std::string ReadFile(std::string const& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class HuevantaDialogRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HIResetToolbox();
    std::string const base = "/tmp/huevanta_run_" + std::to_string(getpid());
    settings_ = base + ".plist";
    picture_ = base + ".png";
    home_ = base + "_home";
    mkdir(home_.c_str(), 0700);
    mkdir((home_ + "/Library").c_str(), 0700);
    mkdir((home_ + "/Library/Preferences").c_str(), 0700);
    if (char const* home = std::getenv("HOME")) savedHome_ = home;
    setenv("HOME", home_.c_str(), 1);
    options_.bundlePath = HUEVANTA_BUNDLE;
    options_.ppdPath = NUV_SOURCE_DIR "/samples/Huevanta.ppd";
    options_.settingsPath = settings_;
  }
  void TearDown() override {
    std::remove(settings_.c_str());
    std::remove(picture_.c_str());
    for (std::string const& out : outputs_) {
      std::string const marker = "Job ticket: ";
      size_t const at = out.find(marker);
      if (at == std::string::npos) continue;
      size_t const start = at + marker.size();
      std::remove(out.substr(start, out.find('\n', start) - start).c_str());
    }
    std::remove((home_ + "/Library/Preferences/NUV.KorvellPrinter.plist").c_str());
    rmdir((home_ + "/Library/Preferences").c_str());
    rmdir((home_ + "/Library").c_str());
    rmdir(home_.c_str());
    setenv("HOME", savedHome_.c_str(), 1);
    HIResetToolbox();
  }

  int Run(std::string const& scriptText, std::string* out, std::string* err = nullptr) {
    pdehost::UserScript script;
    std::string error;
    EXPECT_TRUE(pdehost::ParseUserScript(scriptText, &script, &error)) << error;
    std::ostringstream o, e;
    int const status = pdehost::RunPrintDialog(options_, script, o, e);
    *out = o.str();
    if (err != nullptr) *err = e.str();
    outputs_.push_back(*out);
    return status;
  }

  pdehost::RunOptions options_;
  std::string settings_;
  std::string picture_;
  std::string home_;
  std::string savedHome_;
  std::vector<std::string> outputs_;
};

TEST_F(HuevantaDialogRunTest, PPDOnlyRunWritesPrintModeAndJobTicket) {
  std::string out, err;
  ASSERT_EQ(Run(ReadFile(NUV_SOURCE_DIR "/samples/Huevanta.script"), &out, &err), pdehost::kRunOK) << err << out;
  EXPECT_NE(out.find("Pane: Color (" + kBundleID + "), creator NUV1, interface 1.0, at most 525 x 200"),
            std::string::npos)
      << out;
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
  EXPECT_NE(ReadFile(home_ + "/Library/Preferences/NUV.KorvellPrinter.plist").find("color.example"), std::string::npos);
}

TEST_F(HuevantaDialogRunTest, UnservedPrinterDropsThePane) {
  options_.ppdPath = NUV_SOURCE_DIR "/tests/fixtures/huevanta_pane/unserved.ppd";
  std::string out, err;
  EXPECT_EQ(Run("settle 1\n", &out, &err), pdehost::kRunBadPPD);
  EXPECT_NE(err.find("its PPD (\"OTHERHV.PPD\") is not served by this bundle"), std::string::npos) << err;
  EXPECT_EQ(out.find("Job ticket:"), std::string::npos) << out;
}

TEST_F(HuevantaDialogRunTest, DeclineSaysWhyFromTheStatus) {
  std::string const bundle = HUEVANTA_BUNDLE;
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
