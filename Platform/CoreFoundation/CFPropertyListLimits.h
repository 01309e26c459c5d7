// Limits shared by the property list reader, writer and copier.
#pragma once

namespace cf {

// Containers nested deeper than this are refused, so hostile input cannot exhaust the stack
// (and a container that holds itself cannot loop forever).
constexpr int kMaxPropertyListDepth = 512;

// Dates are written as four-digit years that other readers take only from year 1:
// 0001-01-01T00:00:00Z to 9999-12-31T23:59:59Z, in seconds since 2001.
constexpr double kEarliestPropertyListDate = -63113904000.0;
constexpr double kLatestPropertyListDate = 252423993599.0;

}  // namespace cf
