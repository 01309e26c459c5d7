// Calendar parts of a CFAbsoluteTime in UTC, for the framework's own sources.
#pragma once
#include <CoreFoundation/CFDate.h>

#include <ctime>

namespace cf {

// Returns the UTC calendar parts of the whole second at or before time; times beyond
// any calendar (and NaN) are held to the nearest one that can be shown.
struct tm UtcPartsOf(CFAbsoluteTime time);

// Days in a month (1-12) of a year of the proleptic Gregorian calendar.
int DaysInMonth(int year, int month);

}  // namespace cf
