// PPDXFloatRangeControl: the single-precision variant of the numeric PPD option.
#pragma once

#include "PPDXRangeControlBase.h"

// Single-precision numbers, taken and given as float.
template <>
struct RangeNumbers<float> {
  using Value = float;
  using Wide = float;
  // The PPD's integer as a float.
  static float FromLong(long value) { return static_cast<float>(value); }
  // Snaps a value within 0.01 increment above a multiple down to it (a negative one toward zero);
  // others, and any value when the quotient is not a finite 32-bit number, stay.
  static float Stepped(float value, float increment);
  // The text's floating-point value, saturated to the float range; NaN gives 0.
  static float FromText(CFStringRef text);
  // New CFString of the value with six decimals.
  static CFStringRef NewText(float value);
  // Truncated toward zero; saturated to 32 bits, NaN gives 0.
  static int32_t Whole(float value);
};

class PPDXFloatRangeControl : public PPDXRangeControlBase<float> {
 public:
  using PPDXRangeControlBase::PPDXRangeControlBase;
};
