// The image shift bundle in the stand-in print dialog: a user's run, a second run restoring the choices,
// a printer the bundle does not serve, a picture of the pane, and random users whose fields always show
// what the summary says and the ticket prints.
#include <Carbon/Carbon.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "DialogRunTest.h"
#include "PaneBundles.h"
#include "PrintDialogRun.h"
#include "RandomDialogRunTest.h"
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

TEST_F(ImageShiftDialogRunTest, CancelThrowsAnEntryAwayWithoutAnAlertWhilePrintAndAPaneSwitchCheckIt) {
  // The sample's offsets reach half an inch: 9 is out of range, 1.2.3 a typo.
  struct Case {
    char const* script;
    int status;
    size_t alerts;
    char const* frontX;  // the summary's front X offset after a print
  } const cases[] = {
      {"replace ImSh 4203 1.2.3\nclick 'not!'\n", pdehost::kRunCancelled, 0, nullptr},
      {"replace ImSh 4203 9\nclick 'not!'\n", pdehost::kRunCancelled, 0, nullptr},
      {"replace ImSh 4204 9\nkey escape\n", pdehost::kRunCancelled, 0, nullptr},
      // Cancel after another pane was looked at: the pane shown again is checked on its way out again.
      {"reopen\nreplace ImSh 4203 9\nclick 'not!'\n", pdehost::kRunCancelled, 0, nullptr},
      {"replace ImSh 4203 9\nreopen\n", pdehost::kRunOK, 1, "Front X Offset:  0.50  Inches"},
      {"replace ImSh 4203 9\nclick 'ok  '\n", pdehost::kRunOK, 1, "Front X Offset:  0.50  Inches"},
      {"replace ImSh 4203 1.2.3\n", pdehost::kRunOK, 1, "Front X Offset:  0.00  Inches"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.script);
    std::remove(settings_.c_str());
    std::string out;
    ASSERT_EQ(Run(c.script, &out), c.status) << out;
    size_t alerts = 0;
    for (size_t at = out.find("Value is out of range."); at != std::string::npos;
         at = out.find("Value is out of range.", at + 1))
      ++alerts;
    EXPECT_EQ(alerts, c.alerts) << out;
    if (c.frontX != nullptr) {
      EXPECT_NE(out.find(c.frontX), std::string::npos) << out;
    }
  }
}

// The number a field's text or a summary value begins with, a decimal comma read as a point.
double LeadingNumber(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  return std::strtod(text.c_str(), nullptr);
}

// The offset fields agree with the summary and the ticket: each field holds its summary value (to the
// hundredth), and the ticket prints that value in hundredths of a point (the back offsets only when the
// sides are not aligned).
std::string ImageShiftDisagreement(PrintedDialog const& printed) {
  char const* const titles[] = {"Front X Offset", "Front Y Offset", "Back X Offset", "Back Y Offset"};
  char const* const keywords[] = {"NVImageFrontX ", "NVImageFrontY ", "NVImageBackX ", "NVImageBackY "};
  auto const summary = SummaryLines(printed.report);
  auto const features = TicketFeatures(printed.report);
  bool aligned = false;
  for (auto const& line : summary)
    if (line.first == "Align front and back images") aligned = line.second == "Yes";
  for (int i = 0; i < 4; ++i) {
    std::string value;
    for (auto const& line : summary)
      if (line.first == titles[i]) value = line.second;
    size_t const gap = value.rfind("  ");
    if (gap == std::string::npos || static_cast<size_t>(i) >= printed.fields.size())
      return std::string("no summary line or field for ") + titles[i];
    double const shown = LeadingNumber(value);
    std::string const units = value.substr(gap + 2);
    double const pointsPerUnit = units == "Inches" ? 72.0 : units == "mm" ? 72.0 / 25.4 : 1.0;
    if (std::llround(LeadingNumber(printed.fields[i]) * 100) != std::llround(shown * 100))
      return std::string(titles[i]) + ": the field shows \"" + printed.fields[i] + "\", the summary \"" + value + "\"";
    std::string feature;
    for (auto const& f : features)
      if (f.rfind(keywords[i], 0) == 0) feature = f;
    if (i >= 2 && aligned) continue;
    double const hundredths = shown * pointsPerUnit * 100.0;
    long const expected = static_cast<long>(hundredths >= 0 ? hundredths + 0.5 : hundredths - 0.5);
    if (feature != keywords[i] + std::to_string(expected))
      return std::string(titles[i]) + ": the summary shows \"" + value + "\", the ticket prints \"" + feature + "\"";
  }
  return "";
}

class ImageShiftRandomUsersTest : public RandomDialogRunTest {
 protected:
  ImageShiftRandomUsersTest()
      : RandomDialogRunTest(BundlePath(kImageShiftPane), NUV_SOURCE_DIR "/samples/ImageShift.ppd") {}

  // The four offsets (fields 4203 to 4206, little arrows 4207 to 4210) in points, inches or millimetres,
  // the Defaults button and the arrow buttons around the pictures.
  static RandomUserPane Pane(int fields) {
    RandomUserPane pane;
    for (SInt32 i = 0; i < fields; ++i) pane.fields.push_back({{'ImSh', 4203 + i}, {'ImSh', 4207 + i}});
    pane.units = {'ImSh', 4202};
    pane.unitsItems = 3;
    pane.largest = 36;  // the sample's offsets reach 36 points, half an inch
    pane.negative = true;
    pane.otherLines = {"click ImSh 4223", "hold ImSh 4213 button 0", "hold ImSh 4216 button 0"};
    return pane;
  }
  static std::vector<ControlID> const& Shown() {
    static std::vector<ControlID> const shown = {{'ImSh', 4203}, {'ImSh', 4204}, {'ImSh', 4205}, {'ImSh', 4206}};
    return shown;
  }
};

TEST_F(ImageShiftRandomUsersTest, FieldsSummaryAndTicketAlwaysAgree) {
  PlayRandomUsers(Pane(4), Shown(), 48, 150, ImageShiftDisagreement);
}

TEST_F(ImageShiftRandomUsersTest, FieldsSummaryAndTicketAlwaysAgreeWithTheSidesAlignedNowAndThen) {
  // Aligned, the back offsets follow the front ones and cannot be edited: the users edit the front ones.
  RandomUserPane pane = Pane(2);
  pane.otherLines.push_back("set ImSh 4201 1");
  pane.otherLines.push_back("set ImSh 4201 0");
  PlayRandomUsers(pane, Shown(), 49, 150, ImageShiftDisagreement);
}

}  // namespace
