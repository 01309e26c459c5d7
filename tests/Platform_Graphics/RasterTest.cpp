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
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] & 0xFFFFFFu;
}

uint32_t Rgb(const RGBColor& c) {
  return (uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | uint32_t(c.blue >> 8);
}

TEST(Replay, PaintedFramedAndPolygonPixels) {
  CGrafPtr port = CreateNewPort();
  SetPort(port);
  Rect painted = {10, 10, 20, 30};
  ForeColor(redColor);
  PaintRect(&painted);
  Rect framed = {25, 5, 45, 45};
  ForeColor(blueColor);
  PenSize(2, 2);
  FrameRect(&framed);
  PenNormal();
  ForeColor(greenColor);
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
  PenSize(1, 2);
  MoveTo(40, 47);
  LineTo(20, 47);

  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 80, 50);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  QDReplayRecording(QDGetRecording(port), cr);
  cairo_destroy(cr);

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
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width + 40, 30);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    QDCairoDrawText(cr, text, 10, 20, 13, false, width);
    cairo_destroy(cr);
    int right = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < width + 40; ++x) {
        if (Pixel(s, x, y) != 0xFFFFFFu) right = std::max(right, x);
      }
    }
    EXPECT_GT(right, 10 + width - 6);
    EXPECT_LE(right, 10 + width);
    cairo_surface_destroy(s);
  }
}

TEST(Raster, WindowShowsItsRecordingAndControls) {
  Rect content = {100, 100, 180, 260};
  WindowRef window = nullptr;
  ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &content, &window), noErr);
  SetPort(GetWindowPort(window));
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
  EXPECT_EQ(cairo_image_surface_get_width(s), 160);
  EXPECT_EQ(cairo_image_surface_get_height(s), 80);
  EXPECT_EQ(Pixel(s, 5, 5), Rgb(color));
  EXPECT_EQ(Pixel(s, 44, 24), Rgb(color));
  EXPECT_EQ(Pixel(s, 46, 24), 0xECECECu);  // the window background
  EXPECT_NE(Pixel(s, 61, 50), 0xECECECu);  // the button's edge
  cairo_surface_destroy(s);

  HideControl(button);
  s = RasterizeWindow(window);
  EXPECT_EQ(Pixel(s, 61, 50), 0xECECECu);  // hidden controls are not drawn
  cairo_surface_destroy(s);

  const TempDir folder("nuv-gfx");
  const std::string path = folder / "window.png";
  EXPECT_EQ(RasterizeWindowToPNG(window, path.c_str()), noErr);
  cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
  EXPECT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(back);
  EXPECT_EQ(RasterizeWindowToPNG(window, "/nonexistent-dir/x.png"), -43);  // fnfErr: no such folder
  EXPECT_EQ(RasterizeWindowToPNG(nullptr, path.c_str()), -50);
  DisposeWindow(window);
}

}  // namespace
