// PNG decoding for every picture reader: the declared size is checked before cairo allocates anything.
#include <ApplicationServices/QDPixelImage.h>

#include <cairo.h>

#include <cstring>

namespace {

// Turns PNG bytes held in memory into an array of 32-bit pixels. QDDecodePNG reads the declared
// size straight from the header and tests it against the limits, and only then lets cairo decode,
// with ReadPng feeding it from a PngReader that tracks the position. The pixels are then copied
// row by row into an image that does not depend on the cairo surface. Each failure returns null.
struct PngReader {
  const uint8_t* bytes;
  size_t size;
  size_t offset;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  // The offset never passes size, so the subtraction cannot wrap. A request for more than remains
  // fails whole, without a partial copy.
  if (reader->size - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes + reader->offset, length);
  reader->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

uint32_t BigEndian32(const uint8_t* p) {
  // Bytes are widened before shifting, since a top byte of 0x80 or more would not fit a signed
  // int. The bytes 00 00 01 00 give 256.
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

// The width and height of the header chunk that must open every PNG; false when it is missing.
bool DeclaredSize(const uint8_t* bytes, size_t size, uint64_t* width, uint64_t* height) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The 24 bytes are the signature (8), chunk length (4), chunk type (4), width (4) and height
  // (4).
  if (size < 24 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
  *width = BigEndian32(bytes + 16);
  *height = BigEndian32(bytes + 20);
  return true;
}

}  // namespace

bool QDPictureSizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kQDMaxPictureSide && height <= kQDMaxPictureSide &&
         width * height <= kQDMaxPicturePixels;
}

std::shared_ptr<const QDPixelImage> QDDecodePNG(const uint8_t* bytes, size_t size) {
  uint64_t width = 0, height = 0;
  if (bytes == nullptr || !DeclaredSize(bytes, size, &width, &height)) return nullptr;
  if (!QDPictureSizeAllowed(width, height)) return nullptr;
  PngReader reader{bytes, size, 0};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
  // Cairo reports failure through a surface in an error state, not a null pointer, so that surface
  // is destroyed as well.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  auto image = std::make_shared<QDPixelImage>();
  image->width = cairo_image_surface_get_width(surface);
  image->height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  image->pixels.resize(static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
  for (int32_t y = 0; y < image->height; ++y) {
    // Stride counts bytes and can exceed width * 4, so each row start is computed from it.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int32_t x = 0; x < image->width; ++x)
      image->pixels[static_cast<size_t>(y) * image->width + x] = opaque ? (row[x] | 0xFF000000u) : row[x];
  }
  cairo_surface_destroy(surface);
  return image;
}
