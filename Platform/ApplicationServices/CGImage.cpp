// Core Graphics data providers and PNG images, decoded by cairo's PNG reader.
#include "CGInternals.h"

#include <cairo.h>
#include <climits>
#include <cstring>
#include <fstream>

#include <CoreFoundation/CoreFoundation.h>

namespace {

// Files larger than this are not pictures of a pane.
constexpr std::streamoff kMaxFileBytes = 64 * 1024 * 1024;

struct PngReader {
  const std::vector<uint8_t>* bytes;
  size_t offset;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  if (reader->bytes->size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes->data() + reader->offset, length);
  reader->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

CGDataProviderRef CGDataProviderCreateWithFilename(const char* path) {
  if (path == nullptr || *path == '\0') return nullptr;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFileBytes) return nullptr;
  auto* provider = new CGDataProvider;
  provider->bytes.resize(static_cast<size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(provider->bytes.data()), size)) {
    delete provider;
    return nullptr;
  }
  provider->source = path;
  return provider;
}

CGDataProviderRef CGDataProviderCreateWithURL(CFURLRef url) {
  if (url == nullptr) return nullptr;
  char path[PATH_MAX];
  if (!CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(path), sizeof path)) return nullptr;
  return CGDataProviderCreateWithFilename(path);
}

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider) {
  if (provider != nullptr) provider->refCount.fetch_add(1);
  return provider;
}

void CGDataProviderRelease(CGDataProviderRef provider) {
  if (provider != nullptr && provider->refCount.fetch_sub(1) == 1) delete provider;
}

CGImageRef CGImageCreateWithPNGDataProvider(CGDataProviderRef source, const CGFloat[], bool,
                                            CGColorRenderingIntent) {
  if (source == nullptr) return nullptr;
  PngReader reader{&source->bytes, 0};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  auto pixels = std::make_shared<QDPixelImage>();
  pixels->width = cairo_image_surface_get_width(surface);
  pixels->height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  pixels->pixels.resize(static_cast<size_t>(pixels->width) * static_cast<size_t>(pixels->height));
  for (int32_t y = 0; y < pixels->height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int32_t x = 0; x < pixels->width; ++x) {
      uint32_t p = row[x];
      if (format == CAIRO_FORMAT_RGB24) p |= 0xFF000000u;
      pixels->pixels[static_cast<size_t>(y) * pixels->width + x] = p;
    }
  }
  cairo_surface_destroy(surface);
  auto* image = new CGImage;
  image->pixels = std::move(pixels);
  image->source = source->source;
  return image;
}

CGImageRef CGImageRetain(CGImageRef image) {
  if (image != nullptr) image->refCount.fetch_add(1);
  return image;
}

void CGImageRelease(CGImageRef image) {
  if (image != nullptr && image->refCount.fetch_sub(1) == 1) delete image;
}

size_t CGImageGetWidth(CGImageRef image) { return image != nullptr ? static_cast<size_t>(image->pixels->width) : 0; }

size_t CGImageGetHeight(CGImageRef image) {
  return image != nullptr ? static_cast<size_t>(image->pixels->height) : 0;
}
