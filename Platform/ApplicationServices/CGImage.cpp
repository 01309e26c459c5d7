// Core Graphics data providers and PNG images.
#include "CGInternals.h"

#include <climits>
#include <utility>
#include <vector>

#include "FileRead.h"

#include <CoreFoundation/CoreFoundation.h>

// Turns a PNG file into a reference-counted image. A provider reads the whole file into memory;
// the image decodes those bytes when it is created and copies the source path, keeping no
// reference to the provider. Both start with one reference, which belongs to the creator.
CGDataProviderRef CGDataProviderCreateWithFilename(const char* path) {
  if (path == nullptr || *path == '\0') return nullptr;
  std::vector<uint8_t> bytes;
  if (platformfile::ReadWholeFile(path, kQDMaxPictureFileBytes, &bytes) != 0) return nullptr;
  auto* provider = new CGDataProvider;
  provider->bytes = std::move(bytes);
  provider->source = path;
  return provider;
}

CGDataProviderRef CGDataProviderCreateWithURL(CFURLRef url) {
  if (url == nullptr) return nullptr;
  char path[PATH_MAX];
  // Passing true resolves a relative URL against its base. A path longer than the buffer fails
  // here and gives no provider.
  if (!CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(path), sizeof path)) return nullptr;
  return CGDataProviderCreateWithFilename(path);
}

CGDataProviderRef CGDataProviderRetain(CGDataProviderRef provider) {
  if (provider != nullptr) provider->refCount.fetch_add(1);
  return provider;
}

void CGDataProviderRelease(CGDataProviderRef provider) {
  // fetch_sub returns the count before the subtraction, so 1 marks the last holder and just one
  // caller deletes.
  if (provider != nullptr && provider->refCount.fetch_sub(1) == 1) delete provider;
}

CGImageRef CGImageCreateWithPNGDataProvider(CGDataProviderRef source, const CGFloat[], bool, CGColorRenderingIntent) {
  if (source == nullptr) return nullptr;
  std::shared_ptr<const QDPixelImage> pixels = QDDecodePNG(source->bytes.data(), source->bytes.size());
  if (pixels == nullptr) return nullptr;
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

// The pixels need no null check, because no image is created without them.
size_t CGImageGetWidth(CGImageRef image) { return image != nullptr ? static_cast<size_t>(image->pixels->width) : 0; }

size_t CGImageGetHeight(CGImageRef image) { return image != nullptr ? static_cast<size_t>(image->pixels->height) : 0; }
