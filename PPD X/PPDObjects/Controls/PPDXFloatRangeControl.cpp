// PPDXFloatRangeControl: how a single-precision range converts, snaps and writes its value.
#include "PPDXFloatRangeControl.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "ControlText.h"

float RangeNumbers<float>::Stepped(float value, float increment) {
  // Only a finite quotient within 32 bits is stepped; an increment of 0 leaves the value.
  float const q = increment != 0.0f ? value / increment : NAN;
  if (std::isfinite(q) && q > -2147483648.0f && q < 2147483647.0f) {
    int32_t const n = static_cast<int32_t>(q);
    float const f = q - static_cast<float>(n);
    if (f <= 0.01f) return increment * static_cast<float>(n);
  }
  return value;
}

float RangeNumbers<float>::FromText(CFStringRef text) {
  double const value = CFStringGetDoubleValue(text);
  if (std::isnan(value)) return 0.0f;
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

CFStringRef RangeNumbers<float>::NewText(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  return ControlText::NewString(text);
}

int32_t RangeNumbers<float>::Whole(float value) {
  // No out-of-range float is ever converted to an integer.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}
