// Core Graphics: transforms, PNG images from data providers, and images recorded on the port.
#include <ApplicationServices/ApplicationServices.h>
#include <ApplicationServices/QDRecording.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string TempPath(const char* name) { return "/tmp/nuv_gfx_" + std::to_string(getpid()) + "_" + name; }

// Writes a w x h PNG of one color.
void WritePng(const std::string& path, int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0, 0.5, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

TEST(CoreGraphicsTransforms, InvertAndApply) {
  CGAffineTransform flip = CGAffineTransformMake(1, 0, 0, -1, 0, 100);
  CGPoint p = CGPointApplyAffineTransform(CGPointMake(20, 30), flip);
  EXPECT_DOUBLE_EQ(p.x, 20);
  EXPECT_DOUBLE_EQ(p.y, 70);
  CGAffineTransform scaled = CGAffineTransformMake(2, 0, 0, 4, 10, -8);
  CGPoint back = CGPointApplyAffineTransform(CGPointApplyAffineTransform(CGPointMake(3, 5), scaled),
                                             CGAffineTransformInvert(scaled));
  EXPECT_DOUBLE_EQ(back.x, 3);
  EXPECT_DOUBLE_EQ(back.y, 5);
  CGAffineTransform singular = CGAffineTransformMake(0, 0, 0, 0, 1, 1);
  EXPECT_DOUBLE_EQ(CGAffineTransformInvert(singular).tx, 1);  // left unchanged
}

// The toolkit's PNG drawing: flip to top-down, map the bounds' bottom-left corner back through
// the inverse transform, align the origin with the port, draw.
TEST(CoreGraphicsImages, PngDrawnIntoControlBoundsIsRecordedUpright) {
  const std::string path = TempPath("icon.png");
  WritePng(path, 8, 4);
  CGDataProviderRef provider = CGDataProviderCreateWithFilename(path.c_str());
  ASSERT_NE(provider, nullptr);
  CGImageRef image = CGImageCreateWithPNGDataProvider(provider, nullptr, true, kCGRenderingIntentDefault);
  CGDataProviderRelease(provider);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(CGImageGetWidth(image), 8u);
  EXPECT_EQ(CGImageGetHeight(image), 4u);

  CGrafPtr port = CreateNewPort();
  Rect portBounds = {0, 0, 100, 200};
  SetPortBounds(port, &portBounds);
  const Rect control = {10, 20, 30, 60};
  CGContextRef cg = nullptr;
  ASSERT_EQ(QDBeginCGContext(port, &cg), noErr);
  CGContextTranslateCTM(cg, 0, 100);
  CGContextScaleCTM(cg, 1, -1);
  CGPoint origin = CGPointApplyAffineTransform(CGPointMake(control.left, control.bottom),
                                               CGAffineTransformInvert(CGContextGetCTM(cg)));
  CGRect where = CGRectMake(origin.x, origin.y, control.right - control.left, control.bottom - control.top);
  SyncCGContextOriginWithPort(cg, port);
  CGContextDrawImage(cg, where, image);
  // Without the origin sync the same rectangle lands mirrored, upside down.
  CGContextScaleCTM(cg, 1, -1);
  CGContextTranslateCTM(cg, 0, -100);
  CGContextDrawImage(cg, CGRectMake(20, 10, 40, 20), image);
  EXPECT_EQ(QDEndCGContext(port, &cg), noErr);
  EXPECT_EQ(cg, nullptr);

  const auto& ops = QDGetRecording(port);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, QDOpKind::Image);
  EXPECT_TRUE(EqualRect(&ops[0].rect, &control));
  EXPECT_FALSE(ops[0].flipped);
  EXPECT_EQ(ops[0].source, path);
  ASSERT_NE(ops[0].image, nullptr);
  EXPECT_EQ(ops[0].image->width, 8);
  EXPECT_TRUE(EqualRect(&ops[1].rect, &control));
  EXPECT_TRUE(ops[1].flipped);

  CGImageRelease(image);
  DisposePort(port);
  std::remove(path.c_str());
}

TEST(CoreGraphicsImages, BadInputGivesNoImage) {
  EXPECT_EQ(CGDataProviderCreateWithFilename("/nonexistent/x.png"), nullptr);
  EXPECT_EQ(CGDataProviderCreateWithFilename(nullptr), nullptr);
  const std::string path = TempPath("not.png");
  std::ofstream(path) << "not a png at all";
  CGDataProviderRef provider = CGDataProviderCreateWithFilename(path.c_str());
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(CGImageCreateWithPNGDataProvider(provider, nullptr, true, kCGRenderingIntentDefault), nullptr);
  CGDataProviderRelease(provider);
  std::remove(path.c_str());

  CGContextRef cg = nullptr;
  EXPECT_EQ(QDBeginCGContext(nullptr, &cg), -50);
  EXPECT_EQ(cg, nullptr);
}

TEST(CoreGraphicsImages, ProviderFromFileURL) {
  const std::string path = TempPath("url.png");
  WritePng(path, 3, 3);
  CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.c_str()),
                                                         static_cast<CFIndex>(path.size()), false);
  ASSERT_NE(url, nullptr);
  CGDataProviderRef provider = CGDataProviderCreateWithURL(url);
  CFRelease(url);
  ASSERT_NE(provider, nullptr);
  CGImageRef image = CGImageCreateWithPNGDataProvider(provider, nullptr, false, kCGRenderingIntentDefault);
  EXPECT_EQ(CGImageGetWidth(image), 3u);
  CGImageRelease(image);
  CGDataProviderRelease(provider);
  std::remove(path.c_str());
}

}  // namespace
