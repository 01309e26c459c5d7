// PPDItem: the booklet items' option walks over the toolkit's item.
#include "PPDItem.h"

// Finds option names and keywords by position, restarting the first/next walk for each look-up.
int PPDItem::getValueByKeyword(char const* keyword) { return static_cast<int>(keywordPosition(keyword)); }

char const* PPDItem::optionName(long n) {
  long position = 1;
  for (char const* name = getFirstItem(); name != nullptr; name = getNextItem(), ++position)
    if (position == n) return name;
  return nullptr;
}

char const* PPDItem::optionKeyword(long n) {
  long position = 1;
  // Only the returned keyword matters here, so no buffers are passed. For n = 2 the second keyword
  // is returned.
  for (char const* k = getFirstKeyword(nullptr, 0, nullptr, 0); k != nullptr;
       k = getNextKeyword(nullptr, 0, nullptr, 0), ++position) {
    if (position == n) return k;
  }
  return nullptr;
}
