// CountArray: counts of the controls of one kind, taken when they were added.
#pragma once

#include <cstdint>

struct CountArray {
  int32_t all = 0;           // controls added
  int32_t orphans = 0;       // without parent
  int32_t hidden = 0;        // visible flag false
  int32_t hiddenOrphans = 0; // both
};
