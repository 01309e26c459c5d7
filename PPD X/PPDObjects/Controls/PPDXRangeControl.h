// PPDXRangeControl: a numeric PPD option with bounds, a step and an injected code.
#pragma once

#include <cstdint>

#include "PPDXRangeControlBase.h"

// Whole numbers: taken and given as long, stored in 32 bits.
template <>
struct RangeNumbers<int32_t> {
  using Value = long;
  // Clamping works in 64 bits, so a long beyond 32 bits clamps instead of wrapping.
  using Wide = long long;
  // The PPD's integer, saturated to 32 bits.
  static int32_t FromLong(long value);
  // Steps toward zero to a multiple of the increment (counted from 0, not from the minimum); an
  // increment of 0 leaves the value.
  static int32_t Stepped(Wide value, int32_t increment);
  // The text's leading integer.
  static int32_t FromText(CFStringRef text);
  // New CFString of the value in decimal.
  static CFStringRef NewText(int32_t value);
  // The value itself.
  static int32_t Whole(int32_t value) { return value; }
};

class PPDXRangeControl : public PPDXRangeControlBase<int32_t> {
 public:
  using PPDXRangeControlBase::PPDXRangeControlBase;
};
