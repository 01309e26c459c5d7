// Number helpers of the booklet fields: truncation that is robust to binary rounding, and safe narrowing.
#pragma once

#include <cstdint>

// v with its decimals after the n-th cut off toward zero; a value that prints as exactly n decimals keeps them.
double truncDoubleNDecimalPlaces(double v, int n);
// v cut toward zero to a whole number, with the same tolerance for binary rounding.
double TruncateToWhole(double v);
// v cut toward zero and kept within 32 bits (0 for a value that is not a number).
int32_t ClampToInt32(double v);
