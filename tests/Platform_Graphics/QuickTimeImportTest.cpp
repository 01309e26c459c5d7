// QuickTime graphics import: natural bounds from a TIFF we write, drawing recorded on the port, bad input.
#include <QuickTime/QuickTime.h>
#include <ApplicationServices/QDRecording.h>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "TempDir.h"

namespace {

// Writes a width x height RGBA TIFF of one color.
void WriteTiff(const std::string& path, uint32_t width, uint32_t height) {
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  // A fatal assertion in a helper returns from the helper only, so the calling test goes on after
  // a failure here.
  ASSERT_NE(tif, nullptr);
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // Four samples under an RGB photometric leave one unexplained; this tag says the fourth is alpha
  // with the colors already multiplied by it.
  uint16_t extra[] = {EXTRASAMPLE_ASSOCALPHA};
  TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  // One row buffer serves the whole image, since the rows are alike: 4 bytes per pixel, so 28
  // bytes for a width of 7.
  std::vector<uint8_t> row(width * 4);
  for (uint32_t x = 0; x < width; ++x) {
    row[x * 4] = 200;
    row[x * 4 + 1] = 10;
    row[x * 4 + 2] = 20;
    row[x * 4 + 3] = 255;
  }
  for (uint32_t y = 0; y < height; ++y) TIFFWriteScanline(tif, row.data(), y, 0);
  TIFFClose(tif);
}

Handle UrlHandle(const std::string& url) {
  Handle h = nullptr;
  // The extra byte takes the terminating NUL into the handle. The caller disposes of the handle.
  PtrToHand(url.c_str(), &h, static_cast<long>(url.size() + 1));
  return h;
}

TEST(GraphicsImport, NaturalBoundsComeFromTheTiffAndDrawingIsRecorded) {
  // Spaces in the folder's name and the file's, written %20 in the URL.
  const TempDir folder("nuv gfx");
  const std::string path = folder / "nuv gfx.tif";
  WriteTiff(path, 7, 5);
  std::string url = "file://" + path;
  // The search resumes where the last replacement began. "%20" holds no space itself, so the loop
  // moves on and ends: "nuv gfx.tif" becomes "nuv%20gfx.tif".
  for (size_t space = url.find(' '); space != std::string::npos; space = url.find(' ', space))
    url.replace(space, 1, "%20");
  Handle dataRef = UrlHandle(url);
  GraphicsImportComponent gi = nullptr;
  ASSERT_EQ(GetGraphicsImporterForDataRef(dataRef, URLDataHandlerSubType, &gi), noErr);
  // The reference goes before the importer is used, so the importer has to work without it from
  // here on.
  DisposeHandle(dataRef);
  Rect natural = {-1, -1, -1, -1};
  EXPECT_EQ(GraphicsImportGetNaturalBounds(gi, &natural), noErr);
  // A Rect runs top, left, bottom, right, so 7 wide and 5 high reads {0, 0, 5, 7}.
  const Rect expected = {0, 0, 5, 7};
  EXPECT_TRUE(EqualRect(&natural, &expected));

  CGrafPtr port = CreateNewPort();
  // 5 high and 7 wide again, the picture's own size moved to left 30, top 20.
  const Rect where = {20, 30, 25, 37};
  EXPECT_EQ(GraphicsImportSetGWorld(gi, port, nullptr), noErr);
  EXPECT_EQ(GraphicsImportSetGraphicsMode(gi, graphicsModeStraightAlpha, nullptr), noErr);
  EXPECT_EQ(GraphicsImportSetBoundsRect(gi, &where), noErr);
  EXPECT_EQ(GraphicsImportDraw(gi), noErr);
  EXPECT_EQ(CloseComponent(gi), noErr);
  EXPECT_NE(CloseComponent(gi), noErr);  // closing twice is refused, not a double free

  // The recording is read after the importer has closed, so the recorded image and path must not
  // depend on it.
  const auto& ops = QDGetRecording(port);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].kind, QDOpKind::Image);
  EXPECT_TRUE(EqualRect(&ops[0].rect, &where));
  EXPECT_EQ(ops[0].graphicsMode, graphicsModeStraightAlpha);
  // The source is the plain path with its spaces, not the URL with %20.
  EXPECT_EQ(ops[0].source, path);
  ASSERT_NE(ops[0].image, nullptr);
  // Alpha sits in the top byte, then red, green and blue: FF is 255, C8 is 200, 0A is 10 and 14 is
  // 20, as WriteTiff set them.
  EXPECT_EQ(ops[0].image->pixels[0], 0xFFC80A14u);
  DisposePort(port);
}

TEST(GraphicsImport, BadReferencesAreRefused) {
  const TempDir folder("nuv-gfx");
  const std::string notTiff = folder / "not.txt";
  if (FILE* f = std::fopen(notTiff.c_str(), "w")) {
    // The first three bytes match a little-endian TIFF header, but a blank follows where the
    // header has a zero byte.
    std::fputs("II* but not really a tiff", f);
    std::fclose(f);
  }
  const std::string tooWide = folder / "wide.tif";
  WriteTiff(tooWide, 40000, 1);  // its natural bounds would not fit QuickDraw's 16-bit coordinates
  struct Case {
    std::string url;
    OSType type;
    OSErr expected;
  } cases[] = {
      {"file:///nonexistent/portrait_f.tif", URLDataHandlerSubType, -43},
      {"http://example.invalid/a.tif", URLDataHandlerSubType, cantFindHandler},
      {"file:///tmp/a.tif", 'alis', cantFindHandler},
      {"file://localhost" + notTiff, URLDataHandlerSubType, codecBadDataErr},
      {"file://" + tooWide, URLDataHandlerSubType, codecBadDataErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Handle h = UrlHandle(c.url);
    // A non-null start value shows that a refusal sets the result to null and does not just leave
    // it alone.
    GraphicsImportComponent gi = reinterpret_cast<GraphicsImportComponent>(1);
    EXPECT_EQ(GetGraphicsImporterForDataRef(h, c.type, &gi), c.expected);
    EXPECT_EQ(gi, nullptr);
    DisposeHandle(h);
  }
}

}  // namespace
