// HuevantaItem: one color option behind the uniform interface the color pane's data, view and dialogs share.
#pragma once

#include <cstdint>

#include "NUVItem.h"

// Beside the toolkit's item: the per-item data of the view and the dialogs, the keyword index, and option walks
// on the item's own cursor, so a walk survives look-ups made during it.
class HuevantaItem : public NUVItem {
 public:
  static constexpr int kRefConCount = 12;

  HuevantaItem();
  ~HuevantaItem() override;

  // Makes the default the current value and returns it.
  virtual long setDefaultValue();
  // Display names of the options, first and next, on the item's own cursor; null past the end.
  char const* getFirstItem() override;
  char const* getNextItem() override;
  // The position (from 1) of the first option with this keyword; 0 for none or null.
  virtual long getValueByKeyword(char const* keyword);

  // The pure forms stay visible beside the CFString forms.
  using NUVItem::getFeatureDisplayName;
  using NUVItem::getFeatureKeyword;
  // New CFStrings (caller releases) of the display name and the keyword; false when missing.
  bool getFeatureDisplayName(CFStringRef& name) { return getFeatureDisplayNameCFString(name); }
  bool getFeatureKeyword(CFStringRef& keyword) { return getFeatureKeywordCFString(keyword); }
  // The item's index in gHuevantaKeywords, -1 for pane items.
  void setIndex(int index) { mIndex = static_cast<int16_t>(index); }
  int getIndex() const { return mIndex; }
  // The view's and the dialogs' own per-item data, i from 0 to 11 (others: nothing / 0).
  void SetRefCon(int i, uintptr_t value);
  uintptr_t GetRefCon(int i) const;
  // Does nothing.
  void debugDump() {}

 private:
  uintptr_t mRefCon[kRefConCount] = {};
  // The position of the getFirstItem/getNextItem walk.
  long mItemCursor = 0;
  int16_t mIndex = -1;
};
