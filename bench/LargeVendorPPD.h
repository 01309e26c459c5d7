// A large PPD in the vendor's extended form, generated for the benchmarks.
#pragma once

#include <string>

// The text of a vendor-form PPD with `rollDowns` roll-downs of `optionsPerRollDown` options each.
std::string LargeVendorPPD(int rollDowns, int optionsPerRollDown);
