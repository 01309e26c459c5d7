// Picture files: TIFF decoded by libtiff, PNG by cairo (through QDDecodePNG), both into premultiplied ARGB pixels.
#include "PictureFiles.h"

#include "FileRead.h"

#include <QuickTime/ImageCompression.h>
#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

void QuietTiffHandler(const char*, const char*, va_list) {}

std::shared_ptr<const QDPixelImage> ReadTiff(const std::string& path) {
  // A static initializer runs once even with several threads. The handlers are global to libtiff,
  // so they also silence its other users in the process.
  static const bool silenced = [] {
    // A damaged file is reported through the status; libtiff's own messages would only clutter stderr.
    TIFFSetErrorHandler(QuietTiffHandler);
    TIFFSetWarningHandler(QuietTiffHandler);
    return true;
  }();
  (void)silenced;
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (tif == nullptr) return nullptr;
  uint32_t width = 0, height = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  std::shared_ptr<QDPixelImage> image;
  // The header's size is checked before the raster is allocated, so a file cannot claim huge
  // dimensions and exhaust memory.
  if (QDPictureSizeAllowed(width, height)) {
    std::vector<uint32_t> raster(static_cast<size_t>(width) * height);
    // Top-left orientation matches QDPixelImage's row order; libtiff's plain RGBA read starts at
    // the bottom row. The final 0 asks it not to stop at the first read error.
    if (TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) {
      image = std::make_shared<QDPixelImage>();
      image->width = static_cast<int32_t>(width);
      image->height = static_cast<int32_t>(height);
      image->pixels.resize(raster.size());
      // libtiff packs a pixel as ABGR, so red and blue trade places: opaque red 0xFF0000FF becomes
      // 0xFFFF0000.
      for (size_t i = 0; i < raster.size(); ++i) {
        const uint32_t p = raster[i];
        const uint32_t a = TIFFGetA(p);
        // libtiff hands out associated (premultiplied) alpha for RGBA images already.
        image->pixels[i] = (a << 24) | (TIFFGetR(p) << 16) | (TIFFGetG(p) << 8) | TIFFGetB(p);
      }
    }
  }
  TIFFClose(tif);
  return image;
}

std::shared_ptr<const QDPixelImage> ReadPng(const std::string& path) {
  std::vector<uint8_t> bytes;
  // A read failure gives null just as a damaged picture does, so ReadPictureFile reports both as
  // codecBadDataErr.
  if (platformfile::ReadWholeFile(path, kQDMaxPictureFileBytes, &bytes) != 0) return nullptr;
  return QDDecodePNG(bytes.data(), bytes.size());
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

namespace quicktime {

std::string PathFromFileURL(const std::string& url) {
  std::string rest;
  if (StartsWith(url, "file://localhost/")) {
    rest = url.substr(16);
  } else if (StartsWith(url, "file:///")) {
    rest = url.substr(7);
  } else {
    return {};
  }
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    // Both digits must exist and be hexadecimal; otherwise the percent sign is kept as an ordinary
    // character, as in "/100%".
    if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
      const char decoded = static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
      // A zero byte would end the path early in the C calls that open it, so the whole URL is
      // refused.
      if (decoded == '\0') return {};
      path += decoded;
      // Skips the two digits, and the loop steps over the percent sign: in "/a%20b", 2 * 16 + 0
      // gives a space and reading resumes at b.
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

std::shared_ptr<const QDPixelImage> ReadPictureFile(const std::string& path, OSErr* status) {
  struct stat info;
  // Directories and devices get the same status as a missing file.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    *status = -43;
    return nullptr;
  }
  unsigned char signature[8] = {0};
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    const size_t got = std::fread(signature, 1, sizeof signature, f);
    std::fclose(f);
    // A file under four bytes, like one that cannot be opened, leaves a zero signature that
    // matches no format and ends as codecBadDataErr.
    if (got < 4) std::memset(signature, 0, sizeof signature);
  }
  std::shared_ptr<const QDPixelImage> image;
  // The leading bytes choose the decoder, whatever the file's extension. memcmp is needed because
  // the TIFF marks contain a zero byte.
  if (std::memcmp(signature, "\x89PNG", 4) == 0) {
    image = ReadPng(path);
  } else if (std::memcmp(signature, "II*\0", 4) == 0 || std::memcmp(signature, "MM\0*", 4) == 0) {
    // Both TIFF byte orders come here: II marks little-endian files and MM big-endian ones.
    image = ReadTiff(path);
  }
  *status = image != nullptr ? OSErr(noErr) : OSErr(codecBadDataErr);
  return image;
}

}  // namespace quicktime
