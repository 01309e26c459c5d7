// Number helpers of the booklet fields.
#include "BookletNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

// How close, relative to its size, a scaled value must lie to a whole number to count as that number:
// 0.29 * 100 is 28.999999999999996. Binary rounding is a few parts in 1e16; a value that really lies
// below the next hundredth (12.3499999) must still be cut.
constexpr double kRoundingSlack = 1e-9;

}  // namespace

double TruncateToWhole(double v) {
  if (!std::isfinite(v)) return v;
  const double nearest = std::round(v);
  if (std::fabs(v - nearest) <= kRoundingSlack * std::max(1.0, std::fabs(v))) return nearest;
  return std::trunc(v);
}

double truncDoubleNDecimalPlaces(double v, int n) {
  double scale = 1.0;
  for (int i = 0; i < n; ++i) scale *= 10.0;
  return TruncateToWhole(v * scale) / scale;
}

int32_t ClampToInt32(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(v), double(INT32_MIN), double(INT32_MAX)));
}
