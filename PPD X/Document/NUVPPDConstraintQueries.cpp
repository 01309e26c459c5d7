// The document's constraint and requirement queries for one control and value.
#include <memory>

#include "CStringSoup.h"
#include "ConstraintForest.h"
#include "ItemConstraintList.h"
#include "KeywordTo_PPDControl.h"
#include "NUVPPD.h"
#include "PPDXBooleanControl.h"
#include "PPDXPopupControl.h"
#include "PPDXPopupItem.h"

namespace {

// This marks "no item" in a record's item field. ItemNumber stops counting before it, so a real
// position can never be mistaken for it.
uint16_t const kNoItem = 0xFFFF;

// The keyword of the popup's item number `value` (the first item for 1 or below), or null.
char const* ItemKeyword(PPDXPopupControl& popup, long value) {
  // Only the upper bound is refused here. Zero and negative values pass and end at the first item,
  // because the loop below then takes no step.
  if (value > popup.ItemCount()) return nullptr;
  _PopupItem* item = popup.FirstItem();
  // Value 3 takes two steps, for n = 1 and n = 2, and leaves the third item. If the items run out
  // early, item becomes null.
  for (long n = 1; item && n < value; ++n) item = popup.NextItem();
  return item ? item->Keyword() : nullptr;
}

// The 1-based position of the popup's first item with this keyword, kNoItem when none.
uint16_t ItemNumber(PPDXControl* control, char const* option) {
  // The cast gives null for a null control as well as for one that is not a popup, so callers may
  // pass a failed keyword lookup straight in.
  PPDXPopupControl* popup = dynamic_cast<PPDXPopupControl*>(control);
  if (!popup || !option) return kNoItem;
  long n = 1;
  // The bound on n keeps the cast below within 16 bits; the highest position returned is 65534.
  for (_PopupItem* item = popup->FirstItem(); item && n < kNoItem; item = popup->NextItem(), ++n)
    if (item->HasKeyword(option)) return static_cast<uint16_t>(n);
  return kNoItem;
}

}  // namespace

int32_t NUVPPD::GetConstraintList(void* control, long value, SharedConstraintRec** list) {
  return CommonGetForestList(control, value, list, mConstraints);
}

// No value is taken from the caller. The 0 passed on selects a popup's first item, or False for a
// boolean.
int32_t NUVPPD::GetRequiresList(void* control, SharedConstraintRec** list) {
  return CommonGetForestList(control, 0, list, mRequires);
}

// The array comes from new[] in CommonGetForestList, so it must be freed with delete[]. The
// caller's pointer is cleared, which makes a second release harmless.
void NUVPPD::ReleaseConstraintList(SharedConstraintRec*& list) {
  delete[] list;
  list = nullptr;
}

void NUVPPD::ReleaseRequiresList(SharedConstraintRec*& list) {
  delete[] list;
  list = nullptr;
}

// A rebuilt document has no keyword map, soup or forests: it answers 0 with a null list.
int32_t NUVPPD::CommonGetForestList(void* control, long value, SharedConstraintRec** list, ConstraintForest* forest) {
  // The result is cleared before any test, so every early return leaves the caller with a null
  // list to go with the count of 0.
  if (list) *list = nullptr;
  if (!control || !forest || !mKeywordMap || !mConstraintSoup) return 0;
  PPDXControl* const subject = static_cast<PPDXControl*>(control);
  char const* const keyword = mKeywordMap->Lookup(subject);
  if (!keyword) return 0;
  long const key = mConstraintSoup->Find(keyword);
  if (key < 0) return 0;

  char const* optionText = "";
  if (PPDXPopupControl* popup = dynamic_cast<PPDXPopupControl*>(subject))
    optionText = ItemKeyword(*popup, value);
  else if (dynamic_cast<PPDXBooleanControl*>(subject))
    optionText = value != 0 ? "True" : "False";
  // A popup value without an item gives a null text and so -1. The query then goes on with only
  // the constraints that hold for the control as a whole.
  long const option = optionText ? mConstraintSoup->Find(optionText) : -1;

  // A negative option must not reach the forest here: -1 is the key of the general list fetched
  // next, and its entries would be counted twice.
  std::unique_ptr<ItemConstraintList> specific(option >= 0 ? forest->GetConstraintList(key, option) : nullptr);
  std::unique_ptr<ItemConstraintList> all(forest->GetConstraintList(key, -1));
  std::size_t const specificCount = specific ? specific->size() : 0;
  std::size_t const count = specificCount + (all ? all->size() : 0);
  // A null list pointer is allowed and asks for the count alone.
  if (count == 0 || !list) return static_cast<int32_t>(count);

  SharedConstraintRec* records = new SharedConstraintRec[count];
  for (std::size_t i = 0; i < count; ++i) {
    // The specific pairs come first, then the general ones. With 2 specific and 3 general pairs, i
    // = 3 reads the general pair at index 1.
    ConstraintPair const pair = i < specificCount ? (*specific)[i] : (*all)[i - specificCount];
    char const* const secondKeyword = mConstraintSoup->Find(static_cast<long>(pair.first));
    char const* const secondOption = mConstraintSoup->Find(static_cast<long>(pair.second));
    // A pair whose keyword leads to no control still fills its record, with a null control and
    // kNoItem, so the array always matches the returned count.
    records[i].control = secondKeyword ? mKeywordMap->Lookup(secondKeyword) : nullptr;
    records[i].item = secondOption && secondOption[0] != '\0' ? ItemNumber(records[i].control, secondOption) : kNoItem;
  }
  *list = records;
  return static_cast<int32_t>(count);
}
