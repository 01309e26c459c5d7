// The image shift bundle in the stand-in print dialog: a user's run, a second run restoring the choices,
// a printer the bundle does not serve, and a picture of the pane.
#include <Carbon/Carbon.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "DialogRunTest.h"
#include "PaneBundles.h"
#include "PrintDialogRun.h"
#include "ScopedEnvironment.h"
#include "UserScript.h"

namespace {

class ImageShiftDialogRunTest : public DialogRunTest {
 protected:
  ImageShiftDialogRunTest() : DialogRunTest(BundlePath(kImageShiftPane), NUV_SOURCE_DIR "/samples/ImageShift.ppd") {}

  static std::string Script() {
    std::ifstream file(IMAGE_SHIFT_FIXTURES "/shift.script");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
};

TEST_F(ImageShiftDialogRunTest, AUsersChoicesReachTheSummarySettingsAndJobTicket) {
  std::string out;
  ASSERT_EQ(Run(Script(), &out), pdehost::kRunOK) << out;
  std::string const expected[] = {
      PaneReportLine(kImageShiftPane),
      "Summary:\n"
      "  Enable Image Shift: Yes\n"
      "  Front X Offset:  0.25  Inches\n"
      "  Front Y Offset: -0.10  Inches\n"
      "  Back X Offset: -0.25  Inches\n"
      "  Back Y Offset: -0.10  Inches\n"
      "  Align front and back images: Yes\n",
      "  com.nuv.imageshift.FrontBackAlign = 1\n"
      "  com.nuv.imageshift.ImageFlag = 1\n"
      "  com.nuv.imageshift.Units = 2\n"
      "  com.nuv.imageshift.backX = -0.25\n"
      "  com.nuv.imageshift.backY = -0.10\n"
      "  com.nuv.imageshift.frontX =  0.25\n"
      "  com.nuv.imageshift.frontY = -0.10\n",
      "  site -9:\n    *NVImageFlag\n  site 81:\n    %%BeginFeature: *NVImageFlag True\n",
      "  site -9:\n    *NVImageUnit\n  site 81:\n    %%BeginFeature: *NVImageUnit Inches\n",
      "  site -9:\n    *NVImageAlign\n  site 81:\n    %%BeginFeature: *NVImageAlign True\n",
      "  site 81:\n    %%BeginFeature: *NVImageFrontX 1800\n    userdict /NVImageFrontX 1800 put\n",
      "  site 81:\n    %%BeginFeature: *NVImageFrontY -720\n",
  };
  for (std::string const& part : expected) EXPECT_NE(out.find(part), std::string::npos) << part << "\n---\n" << out;
  // Aligned, the back offsets are not written.
  EXPECT_EQ(out.find("NVImageBackX "), std::string::npos);
  EXPECT_EQ(out.find("Dialogs:"), std::string::npos);
}

TEST_F(ImageShiftDialogRunTest, ASecondRunStartsFromTheFirstRunsChoices) {
  std::string first, second;
  ASSERT_EQ(Run(Script() + "click ImSh 4233\n", &first), pdehost::kRunOK) << first;
  ASSERT_NE(first.find("Front X Offset:  6.35  mm"), std::string::npos) << first;
  // The second user only switches alignment off; everything else comes back from the print settings.
  ASSERT_EQ(Run("click ImSh 4201\n", &second), pdehost::kRunOK) << second;
  std::string const expected[] = {"Front X Offset:  6.35  mm",
                                  "Front Y Offset: -2.54  mm",
                                  "Back X Offset: -6.35  mm",
                                  "Align front and back images: No",
                                  "com.nuv.imageshift.Units = 3",
                                  "%%BeginFeature: *NVImageUnit MM",
                                  "%%BeginFeature: *NVImageFrontX 1800",
                                  "%%BeginFeature: *NVImageBackX -1800",
                                  "%%BeginFeature: *NVImageBackY -720"};
  for (std::string const& part : expected) EXPECT_NE(second.find(part), std::string::npos) << part << "\n" << second;
}

TEST_F(ImageShiftDialogRunTest, LookingAtAnotherPaneAndBackPrintsTheOffsetsOnScreen) {
  // 10 points committed, then millimetres chosen and 2 typed into front Y; then another pane and back.
  std::string out;
  ASSERT_EQ(Run("click ImSh 4231\nreplace ImSh 4203 10\nsync\nclick ImSh 4233\nreplace ImSh 4204 2\nreopen\n", &out),
            pdehost::kRunOK)
      << out;
  std::string const expected[] = {"Front X Offset:  3.53  mm",           "Front Y Offset:  2.00  mm",
                                  "com.nuv.imageshift.Units = 3",        "%%BeginFeature: *NVImageUnit MM",
                                  "%%BeginFeature: *NVImageFrontX 1001", "%%BeginFeature: *NVImageFrontY 567"};
  for (std::string const& part : expected) EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
}

TEST_F(ImageShiftDialogRunTest, TheSampleScriptGivesTheSameJobTicketOnEveryRun) {
  std::ifstream file(NUV_SOURCE_DIR "/samples/ImageShift.script");
  std::stringstream text;
  text << file.rdbuf();
  // The job ticket's contents; its file name, named again among the files written, is new on each run.
  auto ticket = [](std::string const& out) {
    size_t const at = out.find("Job ticket: ");
    if (at == std::string::npos) return std::string();
    size_t const start = out.find('\n', at);
    return out.substr(start, out.find("Written:\n", start) - start);
  };
  std::string first, second;
  ASSERT_EQ(Run(text.str(), &first), pdehost::kRunOK) << first;
  EXPECT_NE(first.find("Align front and back images: Yes"), std::string::npos) << first;
  EXPECT_NE(ticket(first).find("*NVImageFrontX 1800"), std::string::npos) << first;
  ASSERT_EQ(Run(text.str(), &second), pdehost::kRunOK) << second;
  EXPECT_EQ(ticket(second), ticket(first));
  EXPECT_EQ(second.substr(0, second.find("Print settings:")), first.substr(0, first.find("Print settings:")));
  // Each run consumed its own ticket, as the print filter does.
  for (std::string const* out : {&first, &second}) {
    size_t const start = out->find("Job ticket: ") + std::string("Job ticket: ").size();
    EXPECT_NE(access(out->substr(start, out->find('\n', start) - start).c_str(), F_OK), 0);
  }
}

TEST_F(ImageShiftDialogRunTest, ADamagedPPDIsNamedBeforeThePaneRunsOnWhatTheParseKept) {
  std::ifstream in(NUV_SOURCE_DIR "/samples/ImageShift.ppd", std::ios::binary);
  std::string const sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Damage {
    char const* name;
    std::string from, to;
    char const* error;    // the report's first lines
    char const* outcome;  // what the pane makes of the document the parse left
  } const damages[] = {
      {"a NUL in the units block's option value", "(mm)", std::string("(m\0m)", 6),
       "PPD errors:\n  error 13, *NVImageUnit: A line holds a byte the reader cannot take (a NUL byte).\nPane: ",
       "Front X Offset:  0.25  Points"},
      {"a NUL between main and option keyword", "*NVImageFlag True/On", std::string("*NVImageFlag\0True/On", 20),
       "PPD errors:\n  error 13, *NVImageFlag: A line holds a byte the reader cannot take (a NUL byte).\nPane: ",
       "Summary:\n  Front X Offset:  0.25  Inches"},
  };
  for (Damage const& damage : damages) {
    SCOPED_TRACE(damage.name);
    std::string ppd = sample;
    ASSERT_NE(ppd.find(damage.from), std::string::npos);
    ppd.replace(ppd.find(damage.from), damage.from.size(), damage.to);
    options_.ppdPath = folder_.Write("damaged.ppd", ppd);
    std::remove(settings_.c_str());
    std::string out;
    ASSERT_EQ(Run("replace ImSh 4203 0.25\n", &out), pdehost::kRunOK) << out;
    EXPECT_EQ(out.find(damage.error), 0u) << out;
    EXPECT_NE(out.find(damage.outcome), std::string::npos) << out;
  }
}

TEST_F(ImageShiftDialogRunTest, APrinterNotServedDropsThePane) {
  options_.ppdPath = IMAGE_SHIFT_FIXTURES "/unserved.ppd";
  std::string out;
  EXPECT_EQ(Run(Script(), &out), pdehost::kRunBadPPD);
  EXPECT_EQ(out.find("Summary:"), std::string::npos);
}

TEST_F(ImageShiftDialogRunTest, APaneWithoutEnableSwitchInMillimetres) {
  options_.ppdPath = NUV_SOURCE_DIR "/samples/ImageShiftLayout.ppd";
  std::string out;
  ASSERT_EQ(Run("click ImSh 4216\nclick ImSh 4216\nclick ImSh 4218\n", &out), pdehost::kRunOK) << out;
  std::string const expected[] = {"Summary:\n  Front X Offset:  0.20  mm\n", "Back Y Offset: -0.10  mm",
                                  "%%BeginFeature: *NVImageFrontX 57", "%%BeginFeature: *NVImageBackY -28"};
  for (std::string const& part : expected) EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
  EXPECT_EQ(out.find("Enable Image Shift"), std::string::npos);
  EXPECT_EQ(out.find("*NVImageUnit"), std::string::npos);
}

TEST_F(ImageShiftDialogRunTest, RendersThePane) {
  options_.renderPath = picture_;
  options_.orientation = kPMLandscape;
  std::string out;
  ASSERT_EQ(Run(Script(), &out), pdehost::kRunOK) << out;
  cairo_surface_t* image = cairo_image_surface_create_from_png(picture_.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  // Both page pictures are drawn: count the pixels of their marks' colours (front blue, back orange).
  int const width = cairo_image_surface_get_width(image);
  int const height = cairo_image_surface_get_height(image);
  int const stride = cairo_image_surface_get_stride(image);
  unsigned char const* pixels = cairo_image_surface_get_data(image);
  int front = 0, back = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t const pixel = *reinterpret_cast<uint32_t const*>(pixels + y * stride + x * 4) & 0xFFFFFFu;
      front += pixel == 0x2864C8u ? 1 : 0;
      back += pixel == 0xD2781Eu ? 1 : 0;
    }
  }
  cairo_surface_destroy(image);
  EXPECT_GT(front, 100);
  EXPECT_GT(back, 100);
}

TEST_F(ImageShiftDialogRunTest, ATemporaryFolderThatIsNotThereIsNamedWhenTheSettingsAreReadBack) {
  // Without a settings file of the user's the run reads its settings back through $TMPDIR.
  options_.settingsPath.clear();
  ScopedEnvironment missing("TMPDIR", folder_ / "gone");
  std::string out, err;
  EXPECT_EQ(Run(Script(), &out, &err), pdehost::kRunBadSettings) << out;
  EXPECT_EQ(err, "pdehost: the print settings cannot be read back: no scratch folder can be made in " +
                     (folder_ / "gone") + " (TMPDIR): no such folder\n");
}

}  // namespace
