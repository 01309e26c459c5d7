// HuevantaItem: the color items' own walks and per-item data over the toolkit's item.
#include "HuevantaItem.h"

// Gives an item its option walk and its numbered data slots. The walk keeps a position counted
// from 1 and asks optionName for the text at that position, with 0 meaning no walk is active.
HuevantaItem::HuevantaItem() = default;

HuevantaItem::~HuevantaItem() = default;

long HuevantaItem::setDefaultValue() {
  const long value = getDefaultValue();
  setValue(value);
  return value;
}

char const* HuevantaItem::getFirstItem() {
  mItemCursor = 1;
  return optionName(mItemCursor);
}

char const* HuevantaItem::getNextItem() {
  if (mItemCursor < 1) return nullptr;
  char const* name = optionName(++mItemCursor);
  // Past the last option the cursor drops to 0, so further calls return null until getFirstItem
  // starts again.
  if (name == nullptr) mItemCursor = 0;
  return name;
}

long HuevantaItem::getValueByKeyword(char const* keyword) { return keywordPosition(keyword); }

void HuevantaItem::SetRefCon(int i, uintptr_t value) {
  if (i >= 0 && i < kRefConCount) mRefCon[i] = value;
}

uintptr_t HuevantaItem::GetRefCon(int i) const { return i >= 0 && i < kRefConCount ? mRefCon[i] : 0; }
