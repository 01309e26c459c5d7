// ExactStoredCount: the element count of a saved collection, when the store bears it out.
#pragma once

#include <cstdint>

#include "Settings.h"

// The stored count under (tag, id): 0 when there is none, -1 when it cannot be a true count
// (unreadable, negative, or more than the store has items).
inline long ExactStoredCount(Settings& store, unsigned long tag, long id) {
  int32_t count = 0;
  OSStatus const status = store.GetInt32(tag, id, count);
  if (status == Settings::kItemNotFound) return 0;
  if (status != noErr || count < 0 || static_cast<unsigned long>(count) > store.Count()) return -1;
  return count;
}
