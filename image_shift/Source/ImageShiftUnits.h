// Units of the image shift offsets, their conversion factors and the rounding the pane uses.
#pragma once

#include <cmath>
#include <cstdint>

// The units a user shows the offsets in (the values the print settings keep).
enum ImageShiftUnits : int32_t { kUnitsNone = 0, kUnitsPoints = 1, kUnitsInches = 2, kUnitsMillimetres = 3 };

constexpr double kPointsToInches = 0.013888889;
constexpr double kPointsToMillimetres = 0.352777778;
constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kInchStep = 0.01;
constexpr double kMillimetreStep = 0.1;
// Marks an exact working value that no text has set yet.
constexpr double kEmptyOffsetValue = -99999.999;

// Offsets and ranges by index: front X, front Y, back X, back Y.
enum OffsetIndex : int { kFrontX = 0, kFrontY = 1, kBackX = 2, kBackY = 3, kOffsetCount = 4 };

// The factor that turns a value in points into a value in `units`.
inline double UnitsFactor(int32_t units) {
  if (units == kUnitsInches) return kPointsToInches;
  if (units == kUnitsMillimetres) return kPointsToMillimetres;
  return 1.0;
}

// True for the three units a user can pick.
inline bool IsKnownUnits(int32_t units) { return units >= kUnitsPoints && units <= kUnitsMillimetres; }

// Rounds half away from zero to an integer value.
inline double RoundAway(double value) { return value >= 0 ? std::floor(value + 0.5) : std::ceil(value - 0.5); }

// The value in hundredths, rounded half away from zero (what the fields compare).
inline double Hundredths(double value) { return RoundAway(value * 100.0); }

// The value rounded to two decimals the way the fields show it.
inline double RoundToHundredths(double value) { return RoundAway(value * 10.0 * 10.0) / 10.0 / 10.0; }
