// The printer info pane's rules: toner levels, tray fill percentages and the colorant table.
#include "StatusRules.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "CFRef.h"
#include "PDEBundle.h"
#include "UTF8Text.h"

namespace {

struct Colorant {
  char const* key;
  char const* shortName;
  int32_t color;
};

// The server's colorant keys, their short names and the QuickDraw colors of their bars.
Colorant const kColorants[] = {{"ATTR_VPMCV3", "R", 205}, {"ATTR_VPMCV4", "G", 341}, {"ATTR_VPMCV5", "B", 409},
                               {"ATTR_VPMCV6", "C", 273}, {"ATTR_VPMCV7", "M", 137}, {"ATTR_VPMCV8", "Y", 69},
                               {"ATTR_VPMCV9", "K", 33}};
constexpr std::size_t kColorantCount = sizeof(kColorants) / sizeof(kColorants[0]);

char const kNotFound[] = "N/F";

// 2^31: the first single-precision value past the largest 32-bit level.
constexpr float kBeyondLargestLevel = 2147483648.0f;
constexpr int32_t kFull = 100;

Colorant const* FindColorant(char const* key) {
  if (key == nullptr) return nullptr;
  for (Colorant const& colorant : kColorants) {
    if (std::strcmp(colorant.key, key) == 0) return &colorant;
  }
  return nullptr;
}

// The names shown, filled once; workers only read them afterwards.
std::string gColorNames[kColorantCount];
std::once_flag gColorNamesOnce;

void LoadColorNames() {
  for (std::size_t i = 0; i < kColorantCount; ++i) {
    gColorNames[i] = kColorants[i].shortName;
    CFRef<CFStringRef> key = CFStringOfUTF8(kColorants[i].shortName);
    if (!key) continue;
    auto localized = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(key.get()));
    std::string text = UTF8Of(localized.get());
    if (!text.empty()) gColorNames[i] = text;
  }
}

}  // namespace

int32_t GetTonerLevel(int32_t level, int32_t capacity) {
  if (level == 0) return 0;
  if (level == -2) return -2;
  if (level == -3) return 5;
  if (capacity == -2) return level == 1 ? 25 : 100;
  if (capacity == -3) return 5;
  if (capacity == 0) return -2;
  if (capacity > 0 && level > 0) {
    float const percent = static_cast<float>(level) * 100.0f / static_cast<float>(capacity);
    // A share too large for the result is left to the last rule, full, as a tray's too-large level is.
    if (percent >= kBeyondLargestLevel) return kFull;
    return static_cast<int32_t>(percent);
  }
  return kFull;
}

int32_t GetTrayPercentage(int32_t level, int32_t capacity) {
  if (level < 0 || capacity <= 0) return 0;
  float const percent = static_cast<float>(level) / static_cast<float>(capacity) * 100.0f;
  if (percent > 100.0f) return 100;
  return static_cast<int32_t>(std::lround(percent));
}

int32_t GetColorIntensity(char const* key) {
  Colorant const* colorant = FindColorant(key);
  return colorant != nullptr ? colorant->color : -1;
}

void InitializeColorNames() { std::call_once(gColorNamesOnce, LoadColorNames); }

std::string GetLocalizedColorName(char const* key) {
  InitializeColorNames();
  Colorant const* colorant = FindColorant(key);
  if (colorant == nullptr) return kNotFound;
  return gColorNames[static_cast<std::size_t>(colorant - kColorants)];
}
