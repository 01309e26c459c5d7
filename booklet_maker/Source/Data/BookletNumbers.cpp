// Number helpers of the booklet pane.
#include "BookletNumbers.h"

#include <algorithm>
#include <cmath>

#include "BookletMakerKeywords.h"

namespace {

// How close, relative to its size, a scaled value must lie to a whole number (or, rounding, to a half) to
// count as it: 0.29 * 100 is 28.999999999999996. Binary rounding is a few parts in 1e16; a value that
// really lies below the next hundredth (12.3499999) must still be cut.
constexpr double kRoundingSlack = 1e-9;

double Slack(double v) { return kRoundingSlack * std::max(1.0, std::fabs(v)); }

}  // namespace

double TruncateToWhole(double v) {
  if (!std::isfinite(v)) return v;
  const double nearest = std::round(v);
  if (std::fabs(v - nearest) <= Slack(v)) return nearest;
  return std::trunc(v);
}

double RoundToWhole(double v) {
  if (!std::isfinite(v)) return v;
  return std::round(v + std::copysign(Slack(v), v));
}

double RoundToHundredths(double v) {
  const double rounded = RoundToWhole(v * 100.0) / 100.0;
  return rounded == 0.0 ? 0.0 : rounded;  // no "-0.00"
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

double ShownValue(double millimetres, int32_t units) {
  return RoundToHundredths(units == kUnitsInches ? millimetres / kMillimetresPerInch : millimetres);
}

CFStringRef CreateShownText(double shown) {
  if (!std::isfinite(shown)) shown = 0.0;
  return CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, CFSTR("%5.2f"), shown);
}

double MillimetresFromEntry(double value, int32_t units) {
  if (units == kUnitsInches) return RoundToWhole(value * kMillimetresPerInch);
  return TruncateToWhole(value);
}
