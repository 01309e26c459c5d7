// Number helpers of the booklet pane: the one way a stored value is shown (in a field and in the summary
// alike) and an entry stored again, truncation and rounding robust to binary rounding, and safe narrowing.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>

// v with its decimals after the n-th cut off toward zero; a value that prints as exactly n decimals keeps them.
double truncDoubleNDecimalPlaces(double v, int n);
// v cut toward zero to a whole number, with the same tolerance for binary rounding.
double TruncateToWhole(double v);
// v rounded to the nearest whole number, halves away from zero, with the same tolerance (0.285 * 100 is
// 28.499999999999996, and is 29 hundredths).
double RoundToWhole(double v);
// v rounded to hundredths as RoundToWhole rounds.
double RoundToHundredths(double v);
// v cut toward zero and kept within 32 bits (0 for a value that is not a number).
int32_t ClampToInt32(double v);

// A value in millimetres as the pane shows it in units (1 millimetres, 2 inches; other units take it as it
// is), rounded to hundredths: a field and the summary show one number for one stored value.
double ShownValue(double millimetres, int32_t units);
// The text of a shown value, "%5.2f" (caller releases).
CFStringRef CreateShownText(double shown);
// The whole millimetres a value entered in units stands for: in millimetres its whole part (12.7 is 12); in
// inches the nearest millimetre, so that a value as shown stores the millimetres it was shown for.
double MillimetresFromEntry(double value, int32_t units);
