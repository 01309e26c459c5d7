// Rewrites a standard PPD into the vendor's extended form, for benchmarks and the dump comparison.
#pragma once

#include <string>

// The PPD text with a page, a scroll pane and one roll-down per *OpenGroup (and one for options
// outside any group) declared after the first line, and every *OpenUI block preceded by its
// *%NUVFlags and *%NUVGroup lines. The original lines are kept byte for byte.
std::string ToVendorForm(std::string const& ppd);
