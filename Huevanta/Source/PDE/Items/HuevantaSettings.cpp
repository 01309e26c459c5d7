// HuevantaSettings: the snapshot of the expert items' values with which the expert dialog reverts.
#include "HuevantaSettings.h"

#include "HuevantaItemList.h"
#include "HuevantaKeywords.h"

namespace {
// Index 0 means no expert option here, so items with it are passed over both in saving and in
// restoring.
bool IsExpertIndex(int index) { return index >= 1 && index <= kLastExpertKeywordIdx; }
}  // namespace

HuevantaSettings::HuevantaSettings(HuevantaItemList* list) { mValid = save(list); }

HuevantaSettings::~HuevantaSettings() = default;

bool HuevantaSettings::save(HuevantaItemList* list) {
  if (list == nullptr || !list->isValid()) return false;
  // One slot more than the last index, so that an expert index addresses its entry directly and
  // slot 0 stays blank: indexes 1 to 18 need 19 entries. Assigning afresh also drops what an
  // earlier save recorded.
  mEntries.assign(kLastExpertKeywordIdx + 1, Entry{});
  mCount = static_cast<int32_t>(mEntries.size());
  for (HuevantaItem* item = list->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item)) {
    if (!IsExpertIndex(item->getIndex())) continue;
    Entry& entry = mEntries[item->getIndex()];
    entry.item = item;
    entry.value = static_cast<int32_t>(item->getValue());
    char const* keyword = item->getNthKeyword(static_cast<int>(entry.value));
    // An item whose value has no keyword gets an empty entry, which restore() skips.
    entry.keyword = keyword ? std::optional<std::string>(keyword) : std::nullopt;
  }
  mSaved = true;
  return true;
}

bool HuevantaSettings::restore(HuevantaItemList* list) {
  if (!mValid || list == nullptr) return false;
  for (HuevantaItem* item = list->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item)) {
    if (!IsExpertIndex(item->getIndex())) continue;
    // Only the very item object that was saved is set again. A list with newly made items keeps
    // its values, and the answer is still true.
    Entry const& entry = mEntries[item->getIndex()];
    // The option is found again by keyword: a rebuilt popup may list it elsewhere.
    if (entry.item != item || !entry.keyword) continue;
    item->setValue(item->getValueByKeyword(entry.keyword->c_str()));
  }
  mSaved = false;
  return true;
}
