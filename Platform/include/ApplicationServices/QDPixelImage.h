// Decoded picture pixels shared by Core Graphics images, QuickTime imports and the rasteriser.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Decoded pixels: premultiplied ARGB in native 32-bit words, rows top to bottom, no padding.
struct QDPixelImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

// Pictures larger than this are refused rather than decoded: no pane shows one.
constexpr uint64_t kQDMaxPicturePixels = 16u * 1024u * 1024u;
// Nor is a picture with a side longer than a QuickDraw coordinate reaches (its bounds are 16-bit).
constexpr uint64_t kQDMaxPictureSide = 32767;
// Picture files larger than this are refused unread.
constexpr uint64_t kQDMaxPictureFileBytes = 64u * 1024u * 1024u;

// True when a picture of this size may be decoded (within the pixel and side limits).
bool QDPictureSizeAllowed(uint64_t width, uint64_t height);
// Decodes PNG bytes with cairo; null when damaged or when its header declares a size QDPictureSizeAllowed refuses.
std::shared_ptr<const QDPixelImage> QDDecodePNG(const uint8_t* bytes, size_t size);
