// Core Graphics: transforms, PNG images from data providers, and images recorded on the port.
#include <ApplicationServices/ApplicationServices.h>
#include <ApplicationServices/QDRecording.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "TempDir.h"

namespace {

// A path in a folder of the suite's own, removed with everything in it when the suite ends.
std::string TempPath(const char* name) {
  // The folder is made on the first call and shared by later ones, so each test uses a file name
  // of its own and removes the file when done.
  static const TempDir folder("nuv-gfx");
  return folder / name;
}

// Writes a w x h PNG of one color.
void WritePng(const std::string& path, int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0, 0.5, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  // The surface outlives the drawing context, because cairo_destroy gives up only the context's
  // own reference to it.
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

// Writes a w x h black-and-white PNG by hand: a big picture in a small file, quick to make.
void WriteBilevelPng(const std::string& path, uint32_t w, uint32_t h) {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  // A PNG chunk is the data length, a four-letter type, the data and a checksum. The length counts
  // the data alone, while the checksum covers the type and the data.
  auto chunk = [&out](const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    // PNG numbers are stored with the highest byte first, so 4097 becomes 00 00 10 01.
    auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    out += be32(static_cast<uint32_t>(data.size())) + body + be32(static_cast<uint32_t>(crc));
  };
  // After the width and height come a bit depth of 1 and color type 0, grayscale, then the default
  // compression, the default filtering and no interlacing.
  const std::string header{char(w >> 24),
                           char(w >> 16),
                           char(w >> 8),
                           char(w),
                           char(h >> 24),
                           char(h >> 16),
                           char(h >> 8),
                           char(h),
                           1,
                           0,
                           0,
                           0,
                           0};
  chunk("IHDR", header);
  // Each row is one filter byte plus its pixels packed eight to a byte and rounded up. A width of
  // 4096 gives 513 bytes a row, so 4097 rows take 2101761 bytes. Zeros mean no filter and black
  // pixels, which compress to very little.
  const std::string raw(static_cast<size_t>(h) * (1 + (w + 7) / 8), '\0');
  std::string packed(compressBound(static_cast<uLong>(raw.size())), '\0');
  // compress2 reads this as the room available and overwrites it with the size used, which is why
  // packed is cut to it afterwards.
  uLongf packedSize = static_cast<uLongf>(packed.size());
  compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 1);
  chunk("IDAT", packed.substr(0, packedSize));
  chunk("IEND", "");
  std::ofstream(path, std::ios::binary) << out;
}

TEST(CoreGraphicsTransforms, InvertAndApply) {
  // This maps y to 100 - y, so a y of 30 becomes 70 and x stays as it is.
  CGAffineTransform flip = CGAffineTransformMake(1, 0, 0, -1, 0, 100);
  CGPoint p = CGPointApplyAffineTransform(CGPointMake(20, 30), flip);
  EXPECT_DOUBLE_EQ(p.x, 20);
  EXPECT_DOUBLE_EQ(p.y, 70);
  CGAffineTransform scaled = CGAffineTransformMake(2, 0, 0, 4, 10, -8);
  // The point (3, 5) goes to (16, 12), and the inverse has to bring it back.
  CGPoint back = CGPointApplyAffineTransform(CGPointApplyAffineTransform(CGPointMake(3, 5), scaled),
                                             CGAffineTransformInvert(scaled));
  EXPECT_DOUBLE_EQ(back.x, 3);
  EXPECT_DOUBLE_EQ(back.y, 5);
  // All four scale and shear factors are zero, so the transform has no inverse.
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
  // The provider is released before the image is used, so the image must not depend on the
  // caller's reference to it.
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
  // The corner of the control is (20, 30) on the port. If the context starts with an identity
  // transform, the flip above makes the inverse return (20, 70).
  CGPoint origin = CGPointApplyAffineTransform(CGPointMake(control.left, control.bottom),
                                               CGAffineTransformInvert(CGContextGetCTM(cg)));
  CGRect where = CGRectMake(origin.x, origin.y, control.right - control.left, control.bottom - control.top);
  // The sync has to come after the corner is computed and before the image is drawn, as the
  // recorded rectangle is expected to match the control, upright.
  SyncCGContextOriginWithPort(cg, port);
  CGContextDrawImage(cg, where, image);
  // Without the origin sync the same rectangle lands mirrored, upside down.
  CGContextScaleCTM(cg, 1, -1);
  CGContextTranslateCTM(cg, 0, -100);
  // The x, y, width and height describe the same area as control, whose sides are listed as top,
  // left, bottom and right.
  CGContextDrawImage(cg, CGRectMake(20, 10, 40, 20), image);
  EXPECT_EQ(QDEndCGContext(port, &cg), noErr);
  EXPECT_EQ(cg, nullptr);

  const auto& ops = QDGetRecording(port);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, QDOpKind::Image);
  EXPECT_TRUE(EqualRect(&ops[0].rect, &control));
  EXPECT_FALSE(ops[0].flipped);
  // The path given to the provider travels with the image into the recorded operation.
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
  // Any readable file gets a provider; its contents are judged only when an image is made from it.
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(CGImageCreateWithPNGDataProvider(provider, nullptr, true, kCGRenderingIntentDefault), nullptr);
  CGDataProviderRelease(provider);
  std::remove(path.c_str());

  // A small picture is decoded; one over the limit (4096 x 4096 pixels) is refused before decoding.
  const struct {
    uint32_t width, height;
    bool decoded;
  } sizes[] = {{64, 64, true}, {4096, 4097, false}};
  // 4096 x 4097 is a single row over the limit. The loop writes both sizes to the same path, each
  // replacing the file before it.
  for (const auto& size : sizes) {
    WriteBilevelPng(path, size.width, size.height);
    provider = CGDataProviderCreateWithFilename(path.c_str());
    ASSERT_NE(provider, nullptr);
    CGImageRef image = CGImageCreateWithPNGDataProvider(provider, nullptr, true, kCGRenderingIntentDefault);
    EXPECT_EQ(image != nullptr, size.decoded) << size.width << " x " << size.height;
    if (image != nullptr) {
      EXPECT_EQ(CGImageGetHeight(image), size.height);
    }
    // For the refused size the image is null here, and releasing null does nothing.
    CGImageRelease(image);
    CGDataProviderRelease(provider);
  }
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
  // The URL is released before the image is read, so the provider must have taken what it needs
  // from it already.
  CFRelease(url);
  ASSERT_NE(provider, nullptr);
  CGImageRef image = CGImageCreateWithPNGDataProvider(provider, nullptr, false, kCGRenderingIntentDefault);
  EXPECT_EQ(CGImageGetWidth(image), 3u);
  CGImageRelease(image);
  CGDataProviderRelease(provider);
  std::remove(path.c_str());
}

}  // namespace
