// CountArray: counts of the elements of one collection or kind, taken when they were added.
#pragma once

#include <cstdint>

#include "PPDXElement.h"

struct CountArray {
  int32_t all = 0;            // elements added
  int32_t orphans = 0;        // without parent
  int32_t hidden = 0;         // visible flag false
  int32_t hiddenOrphans = 0;  // both

  // Counts one element by its parent and visible flag as they are now.
  void Add(PPDXElement const& element) {
    bool const orphan = element.IsOrphan();
    bool const isHidden = !element.IsVisible();
    all += 1;
    if (orphan) orphans += 1;
    if (isHidden) hidden += 1;
    if (orphan && isHidden) hiddenOrphans += 1;
  }

  // How many of the counted elements the display filter admits; 0 for an unknown filter.
  long Admitted(_DISPLAY_OPTIONS_ filter) const {
    switch (filter) {
      case kDisplayVisibleWithParent:
        return all - orphans - hidden + hiddenOrphans;
      case kDisplayVisible:
        return all - hidden;
      case kDisplayWithParent:
        return all - orphans;
      case kDisplayAll:
        return all;
    }
    return 0;
  }
};
