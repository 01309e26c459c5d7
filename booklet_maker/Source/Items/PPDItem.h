// PPDItem: one PPD control behind a common interface, as an element of the pane's item lists.
#pragma once

#include "NUVItem.h"

// Beside the toolkit's item: the kinds walk their options with the control's own cursor, so the look-ups by
// position walk from the first option each time.
class PPDItem : public NUVItem {
 public:
  PPDItem() = default;
  ~PPDItem() override = default;

  // The position (from 1) of the first option with this keyword; 0 for none or null.
  virtual int getValueByKeyword(char const* keyword);

 protected:
  // The n-th (from 1) option along getFirstItem/getNextItem and getFirstKeyword/getNextKeyword; null when they end.
  char const* optionName(long n) override;
  char const* optionKeyword(long n) override;
};
