// The records behind Core Graphics images and data providers.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <ApplicationServices/CoreGraphics.h>
#include <ApplicationServices/QDRecording.h>

// Bytes read from a file, with where they came from.
struct CGDataProvider {
  std::atomic<int32_t> refCount{1};
  std::vector<uint8_t> bytes;
  std::string source;
};

// Decoded pixels, shared with every recording that drew them.
struct CGImage {
  std::atomic<int32_t> refCount{1};
  std::shared_ptr<const QDPixelImage> pixels;
  std::string source;
};
