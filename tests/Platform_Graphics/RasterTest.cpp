// Rasterising: a recording replayed with cairo, and a whole window, compared pixel by pixel.
#include <Carbon/Carbon.h>
#include <Carbon/WindowRaster.h>
#include <ApplicationServices/QDCairoReplay.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "TempDir.h"

namespace {

uint32_t Pixel(cairo_surface_t* s, int x, int y) {
  // Cairo may still hold pending drawing, so the surface is flushed before its memory is read
  // directly.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // The stride counts bytes and may exceed 4 * width, so the row is found on the byte pointer and
  // only then is x counted in 32-bit pixels. The mask drops the top byte, which RGB24 leaves
  // unused.
  return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] & 0xFFFFFFu;
}

uint32_t Rgb(const RGBColor& c) {
  // QuickDraw components have 16 bits, of which the high byte is kept: {0x1000, 0x8000, 0x4000}
  // gives 0x108040.
  return (uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | uint32_t(c.blue >> 8);
}

TEST(Replay, PaintedFramedAndPolygonPixels) {
  CGrafPtr port = CreateNewPort();
  SetPort(port);
  // Top, left, bottom, right: the paint covers x 10 to 29 and y 10 to 19, as the right and bottom
  // edges lie outside.
  Rect painted = {10, 10, 20, 30};
  ForeColor(redColor);
  PaintRect(&painted);
  Rect framed = {25, 5, 45, 45};
  ForeColor(blueColor);
  // The frame's pen draws inside the rectangle, so two pixels fill x 5 and 6 at the left and x 43
  // and 44 at the right.
  PenSize(2, 2);
  FrameRect(&framed);
  PenNormal();
  ForeColor(greenColor);
  // Until ClosePoly the lines are gathered into the polygon and not drawn. The last LineTo returns
  // to the start and closes the triangle.
  PolyHandle arrow = OpenPoly();
  MoveTo(50, 10);
  LineTo(70, 20);
  LineTo(50, 30);
  LineTo(50, 10);
  ClosePoly();
  PaintPoly(arrow);
  KillPoly(arrow);
  // Drawn right to left with a tall pen: the pen hangs below the path.
  ForeColor(blackColor);
  // The pen hangs right and down from its position, so this line covers rows 47 and 48 and columns
  // 20 to 40, both ends included.
  PenSize(1, 2);
  MoveTo(40, 47);
  LineTo(20, 47);

  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 80, 50);
  cairo_t* cr = cairo_create(s);
  // A new RGB24 surface starts out black. White goes on first, or the black line could not be told
  // from untouched ground.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  QDReplayRecording(QDGetRecording(port), cr);
  cairo_destroy(cr);

  // The probes sit in pairs on both sides of an edge: x 29 is still red and x 30 is white. (7, 27)
  // is the first pixel within the 2-pixel frame. (69, 12) lies in the triangle's bounding box but
  // outside the triangle, whose upper edge is at x 54 in that row.
  struct Probe {
    int x, y;
    uint32_t rgb;
  } probes[] = {
      {10, 10, Rgb(QDClassicColor(redColor))},
      {29, 19, Rgb(QDClassicColor(redColor))},
      {30, 19, 0xFFFFFF},
      {9, 10, 0xFFFFFF},
      {5, 25, Rgb(QDClassicColor(blueColor))},
      {6, 26, Rgb(QDClassicColor(blueColor))},
      {7, 27, 0xFFFFFF},
      {44, 44, Rgb(QDClassicColor(blueColor))},
      {55, 20, Rgb(QDClassicColor(greenColor))},
      {69, 12, 0xFFFFFF},
      {20, 47, 0},
      {40, 48, 0},
      {41, 47, 0xFFFFFF},
      {30, 46, 0xFFFFFF},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(Pixel(s, p.x, p.y), p.rgb);
  }
  cairo_surface_destroy(s);
  DisposePort(port);
}

// The rendered face is stretched to the fixed metrics: a long line's ink ends where its width says, so a
// label of that width shows all of it.
TEST(Replay, ALongLineEndsWithinItsMeasuredWidth) {
  for (const char* text : {"Toner levels are not reported by", "Large Capacity Feeder (Letter Extra Heavy"}) {
    SCOPED_TRACE(text);
    const int32_t width = QDMeasureUTF8(text, 13, false);
    // The text starts at x 10, which leaves 30 columns beyond its measured end where ink that runs
    // over would show.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width + 40, 30);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    QDCairoDrawText(cr, text, 10, 20, 13, false, width);
    cairo_destroy(cr);
    // Stays 0 when nothing is drawn, and then the lower bound below fails.
    int right = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < width + 40; ++x) {
        if (Pixel(s, x, y) != 0xFFFFFFu) right = std::max(right, x);
      }
    }
    // The last column with ink must fall in a band of six: for a width of 200, from 205 to 210.
    // The lower bound catches a face that was not stretched far enough, the upper one a line that
    // runs over.
    EXPECT_GT(right, 10 + width - 6);
    EXPECT_LE(right, 10 + width);
    cairo_surface_destroy(s);
  }
}

TEST(Replay, ATextTooWideIsCutWithAnEllipsis) {
  std::string const text = "Druckmaschine mit Standardpapier";
  const int32_t whole = QDMeasureUTF8(text, 11, false);
  // One character but three bytes in UTF-8, so the size arithmetic below uses its size() and not
  // 1.
  std::string const ellipsis = "\u2026";
  struct Case {
    char const* name;
    int32_t width;
  } const cases[] = {
      {"wide enough", whole},
      {"one point short", whole - 1},
      {"half", whole / 2},
      {"up to a blank", QDMeasureUTF8("Druckmaschine mit " + ellipsis, 11, false)},
      {"the ellipsis only", QDMeasureUTF8(ellipsis, 11, false)},
      {"not even the ellipsis", QDMeasureUTF8(ellipsis, 11, false) - 1},
      {"nothing", 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::string const fitted = QDFitUTF8(text, 11, false, c.width);
    EXPECT_LE(QDMeasureUTF8(fitted, 11, false), c.width);
    if (c.width >= whole) {
      EXPECT_EQ(fitted, text);
      continue;
    }
    // An empty result is right only where not even the ellipsis fits.
    if (fitted.empty()) {
      EXPECT_LT(c.width, QDMeasureUTF8(ellipsis, 11, false));
      continue;
    }
    // The longest beginning that fits, without the blank before the ellipsis.
    ASSERT_GE(fitted.size(), ellipsis.size());
    EXPECT_EQ(fitted.substr(fitted.size() - ellipsis.size()), ellipsis);
    std::string const kept = fitted.substr(0, fitted.size() - ellipsis.size());
    EXPECT_EQ(text.compare(0, kept.size(), kept), 0);
    EXPECT_TRUE(kept.empty() || kept.back() != ' ');
    // The blanks dropped before the ellipsis are skipped, so the check tries the next visible
    // letter. With "Druckmaschine mit" kept, next goes from 17 to 18 and "Druckmaschine mit S"
    // plus the ellipsis must be too wide; otherwise the cut came too early.
    size_t next = kept.size();
    while (next < text.size() && text[next] == ' ') ++next;
    if (next < text.size()) {
      EXPECT_GT(QDMeasureUTF8(text.substr(0, next + 1) + ellipsis, 11, false), c.width);
    }
  }
  // A cut never splits a letter of more than one byte.
  std::string const umlauts = "\u00dc\u00dc\u00dc\u00dc\u00dc\u00dc";
  std::string const cut = QDFitUTF8(umlauts, 11, false, QDMeasureUTF8(umlauts, 11, false) / 2);
  ASSERT_GE(cut.size(), ellipsis.size());
  EXPECT_EQ((cut.size() - ellipsis.size()) % 2, 0u);
}

// A window with one popup button showing a one-item menu.
cairo_surface_t* PopupPicture(std::string const& item) {
  Rect content = {100, 100, 140, 300};
  WindowRef window = nullptr;
  // A null return stands for a window that could not be made; the caller asserts on it before
  // reading pixels.
  if (CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &content, &window) != noErr) return nullptr;
  Rect bounds = {10, 10, 30, 170};
  ControlRef popup = nullptr;
  CreatePopupButtonControl(window, &bounds, nullptr, 1, false, 0, 0, 0, &popup);
  CFStringRef text = CFStringCreateWithCString(nullptr, item.c_str(), kCFStringEncodingUTF8);
  AppendMenuItemTextWithCFString(GetControlPopupMenuHandle(popup), text, 0, 0, nullptr);
  CFRelease(text);
  // The maximum is set first because a control's value is held within its range. Items count from
  // 1, so the value 1 chooses the only one.
  SetControl32BitMaximum(popup, 1);
  SetControl32BitValue(popup, 1);
  cairo_surface_t* s = RasterizeWindow(window);
  // The window goes before the picture is returned, so the surface has to stand on its own. The
  // caller destroys it.
  DisposeWindow(window);
  return s;
}

TEST(Raster, APopupShowsAnItemTooLongForItCutWithAnEllipsis) {
  std::string const item = "Druckmaschine mit Standardpapier und Proof";
  cairo_surface_t* shown = PopupPicture(item);
  // The popup's text room, 160 points less its 18-point arrows and 10 of margins, in its 13-point font.
  std::string const fitted = QDFitUTF8(item, 13, false, 160 - 18 - 10);
  // If the item fitted whole, both pictures would be the same and the comparison would prove
  // nothing.
  ASSERT_NE(fitted, item);
  cairo_surface_t* cut = PopupPicture(fitted);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(cut, nullptr);
  // Counts the pixels that differ over the whole content, 200 by 40, so a failure shows how far
  // apart the pictures are.
  int differ = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) differ += Pixel(shown, x, y) != Pixel(cut, x, y) ? 1 : 0;
  EXPECT_EQ(differ, 0);
  cairo_surface_destroy(shown);
  cairo_surface_destroy(cut);
}

TEST(Raster, WindowShowsItsRecordingAndControls) {
  Rect content = {100, 100, 180, 260};
  WindowRef window = nullptr;
  ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &content, &window), noErr);
  // Drawing goes to the current port, so the window's port is made current before anything is
  // painted.
  SetPort(GetWindowPort(window));
  // Covers x 5 to 44 and y 5 to 24; the probes below take its first and last pixel and one just
  // past its right edge.
  Rect painted = {5, 5, 25, 45};
  RGBColor color = {0x1000, 0x8000, 0x4000};
  RGBForeColor(&color);
  PaintRect(&painted);
  Rect buttonBounds = {40, 60, 60, 150};
  ControlRef button = nullptr;
  CFStringRef title = CFStringCreateWithCString(nullptr, "Defaults", kCFStringEncodingUTF8);
  ASSERT_EQ(CreatePushButtonControl(window, &buttonBounds, title, &button), noErr);
  CFRelease(title);

  cairo_surface_t* s = RasterizeWindow(window);
  ASSERT_NE(s, nullptr);
  // The picture has the size of the content alone: 260 - 100 wide and 180 - 100 high.
  EXPECT_EQ(cairo_image_surface_get_width(s), 160);
  EXPECT_EQ(cairo_image_surface_get_height(s), 80);
  EXPECT_EQ(Pixel(s, 5, 5), Rgb(color));
  EXPECT_EQ(Pixel(s, 44, 24), Rgb(color));
  EXPECT_EQ(Pixel(s, 46, 24), 0xECECECu);  // the window background
  EXPECT_NE(Pixel(s, 61, 50), 0xECECECu);  // the button's edge
  cairo_surface_destroy(s);

  HideControl(button);
  // The same probe that met the button's edge is taken again from a fresh picture, so only the
  // hiding can have changed it.
  s = RasterizeWindow(window);
  EXPECT_EQ(Pixel(s, 61, 50), 0xECECECu);  // hidden controls are not drawn
  cairo_surface_destroy(s);

  const TempDir folder("nuv-gfx");
  const std::string path = folder / "window.png";
  EXPECT_EQ(RasterizeWindowToPNG(window, path.c_str()), noErr);
  cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
  // Cairo reports an unreadable PNG through the status of the surface it returns, not through a
  // null pointer.
  EXPECT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(back);
  EXPECT_EQ(RasterizeWindowToPNG(window, "/nonexistent-dir/x.png"), -43);  // fnfErr: no such folder
  EXPECT_EQ(RasterizeWindowToPNG(nullptr, path.c_str()), -50);
  DisposeWindow(window);
}

}  // namespace
