// The PPD keywords the booklet maker bundle knows, and the units it shows values in.
#pragma once

#include <cstdint>

// Units of the pane's values: the print-settings item and the units popup use the same numbers.
enum BookletUnits : int32_t { kUnitsMillimetres = 1, kUnitsInches = 2, kUnitsPoints = 3 };

// Millimetres per inch.
constexpr double kMillimetresPerInch = 25.4;

// The booklet margin option, bound in preference to the flagged ones.
extern char const kBookletMarginKeyword[];

// The control flag that marks a range option as shown with units.
extern char const kWithConvUnitsFlag[];
// The popup whose default names the PPD's preferred units.
extern char const kImageUnitKeyword[];
