// PPDXRangeControl: how a whole-number range converts, steps and writes its value.
#include "PPDXRangeControl.h"

#include <cstdio>

#include "ControlText.h"

int32_t RangeNumbers<int32_t>::FromLong(long value) {
  if (value < INT32_MIN) return INT32_MIN;
  if (value > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(value);
}

int32_t RangeNumbers<int32_t>::Stepped(Wide value, int32_t increment) {
  // 64-bit arithmetic keeps the most negative value from trapping.
  if (increment != 0 && value % increment != 0) value = static_cast<long long>(increment) * (value / increment);
  return static_cast<int32_t>(value);
}

int32_t RangeNumbers<int32_t>::FromText(CFStringRef text) { return static_cast<int32_t>(CFStringGetIntValue(text)); }

CFStringRef RangeNumbers<int32_t>::NewText(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  return ControlText::NewString(text);
}
