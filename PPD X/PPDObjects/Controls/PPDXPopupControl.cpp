// PPDXPopupControl: item ownership, selection rules, feature block, store items and Rebuild.
#include "PPDXPopupControl.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "CString.h"
#include "ControlStoreItems.h"
#include "ControlText.h"
#include "PointerList.h"
#include "Settings.h"
#include "StoredCount.h"
#include "SettingsStrings.h"

namespace {

// Holds a list of choices and writes the feature block of the current one. Items come from a
// caller's list or from a store, and both ways end by selecting a keyword through
// SetKeywordSelect. The choice is kept twice: as selected flags in the items, read by GetValue and
// Save, and as the index mCurrent, read through CurrentItem by PostScript and Rebuild. SetValue
// and SetKeywordSelect update both, so a new choice should go through one of them. Save and the
// store constructor share one numbering of items, and Restore reads selected flags into the items
// already present.
std::optional<std::string> TakeKeyword(CString* keyword) {
  // Owned from the first line, so the caller's object is deleted on the empty path too.
  std::unique_ptr<CString> owned(keyword);
  if (!owned || owned->Empty()) return std::nullopt;
  return std::string(static_cast<char const*>(*owned));
}

// Store identifier of item k of the popup saved under id; nothing when out of range.
std::optional<long> ItemId(long id, size_t k) {
  // Computed as long long so that, where long has 32 bits, a large id reaches the range check
  // unwrapped. Item 3 of popup 12 gets 12 * 100 + 3 = 1203.
  long long const itemId = static_cast<long long>(id) * PPDXPopupControl::kMaxStoredItems + static_cast<long long>(k);
  if (!ControlStore::ValidId(itemId)) return std::nullopt;
  return static_cast<long>(itemId);
}

}  // namespace

PPDXPopupControl::PPDXPopupControl() { mType = kCntlPopup; }

PPDXPopupControl::PPDXPopupControl(char const* keyword, CFStringRef translation, PointerList& flags,
                                   bool const& visible, bool const& multiple, PointerList& items,
                                   CString* defaultKeyword)
    : PPDXControl(keyword, translation, flags, nullptr, 0, visible),
      mMultiple(multiple),
      mDefault(TakeKeyword(defaultKeyword)) {
  mType = kCntlPopup;
  TakeItems(items);
  // Runs after TakeItems because it searches mItems.
  if (mDefault) SetKeywordSelect(mDefault->c_str(), true);
}

PPDXPopupControl::PPDXPopupControl(Settings& store, long const& id) : PPDXControl(store, id) {
  mType = kCntlPopup;
  int32_t multiple = 0;
  if (store.GetInt32('PCMS', id, multiple) == noErr) mMultiple = multiple != 0;
  // Must be read before the items: ReadStoredItems falls back on it when no stored item with a
  // keyword is selected.
  mDefault = ControlStore::ReadText(store, 'PCDK', id);
  ReadStoredItems(store, id);
}

PPDXPopupControl::~PPDXPopupControl() = default;

void PPDXPopupControl::TakeItems(PointerList& items) {
  mItems.Reserve(items.Size());
  for (PointerListItr it = items.Begin(); it != items.End(); ++it) Adopt(static_cast<_PopupItem*>(*it));
}

void PPDXPopupControl::Adopt(_PopupItem* item) {
  if (item == nullptr) return;
  mItems.Adopt(item);
}

void PPDXPopupControl::DropItems() { mItems.Clear(); }

// Works in two passes: the first views each item's bytes and adds up their sizes, the second
// copies them into one block. Selection comes last, since SetKeywordSelect needs the items in
// mItems.
void PPDXPopupControl::ReadStoredItems(Settings& store, long const& id) {
  // A damaged count cannot make more items than the layout or the store holds. Every saved
  // item has its 'PCIS' value, so a count that disagrees with them is told apart.
  long count = store.StoredCount('PCIC', id);
  // A stored count of 150 is cut to 100; index 100 would already be the first identifier of the
  // next id.
  if (count > kMaxStoredItems) count = kMaxStoredItems;
  mStoredItemsWhole = ExactStoredCount(store, 'PCIC', id) == count;
  // Identifiers grow with k, so those in range come first.
  size_t readable = 0;
  while (readable < static_cast<size_t>(count) && ItemId(id, readable)) ++readable;
  if (readable < static_cast<size_t>(count)) mStoredItemsWhole = false;

  char const* toSelect = mDefault ? mDefault->c_str() : nullptr;
  std::unique_ptr<_PopupItem[]> items;
  if (readable > 0) items.reset(new _PopupItem[readable]);
  // Keywords and codes are viewed where the store holds them (reading does not change it),
  // then copied into one block for all the items.
  struct Bytes {
    std::optional<std::string_view> keyword;
    std::string_view code;
  };
  // A popup's usual few items are viewed from the stack.
  constexpr size_t kOnStack = 16;
  // Up to 16 items use this array; with 17 or more the vector below holds the views instead.
  Bytes local[kOnStack];
  std::vector<Bytes> large(readable > kOnStack ? readable : 0);
  Bytes* const bytes = readable > kOnStack ? large.data() : local;
  size_t total = 0;
  std::optional<size_t> selectedWithKeyword;
  for (size_t k = 0; k < readable; ++k) {
    long const itemId = *ItemId(id, k);
    _PopupItem& item = items[k];
    bytes[k].keyword = ControlStore::ViewText(store, 'PCIK', itemId);
    CFRef<CFStringRef> name = CFRef<CFStringRef>::Adopt(GetSettingsCFString(store, 'PCFN', itemId));
    // Save writes names as 'PCFN'; the plain text in 'PCIN' is read only when that gives no name.
    if (!name) {
      if (auto text = ControlStore::ReadText(store, 'PCIN', itemId)) {
        name = CFRef<CFStringRef>::Adopt(ControlText::NewString(text->c_str()));
      }
    }
    item.SetLocalName(std::move(name));
    bytes[k].code = ControlStore::ViewText(store, 'PCIP', itemId).value_or(std::string_view());
    // Must match the step taken in the second loop, or items would overlap. Keyword "A4" with 10
    // bytes of code adds 2 + 1 + 10 = 13.
    total += _PopupItem::PlaceSize(bytes[k].keyword, bytes[k].code.size());
    int32_t selected = 0;
    OSStatus const status = store.GetInt32('PCIS', itemId, selected);
    if (status == noErr) {
      item.selected = selected != 0;
      // Later items overwrite this, so the last selected item with a keyword decides the choice.
      if (item.selected && bytes[k].keyword) selectedWithKeyword = k;
    } else if (status == Settings::kItemNotFound) {
      mStoredItemsWhole = false;
    }
  }
  std::unique_ptr<char[]> room;
  // With nothing to store, room stays null and Place is given null for items that need no bytes.
  if (total > 0) room.reset(new char[total]);
  char* at = room.get();
  for (size_t k = 0; k < readable; ++k) {
    items[k].Place(at, bytes[k].keyword, bytes[k].code);
    at += _PopupItem::PlaceSize(bytes[k].keyword, bytes[k].code.size());
  }
  // Possible only after Place has laid the keywords out. The pointer leads into room, which mItems
  // takes over below and must still hold when SetKeywordSelect runs.
  if (selectedWithKeyword) toSelect = items[*selectedWithKeyword].Keyword();
  mItems.TakeStored(std::move(items), readable, std::move(room));
  // An item just behind the counted ones shows that the count is too small: for id 12 and count 3,
  // identifier 1203 is probed. A full popup is not probed, because the next identifier belongs to
  // the next id.
  auto const beyond = ItemId(id, static_cast<size_t>(count));
  if (count < kMaxStoredItems && beyond && store.Exists('PCIS', *beyond)) mStoredItemsWhole = false;
  // In a pick-one popup this also clears the flags of items with other keywords, so several stored
  // selections shrink to the last. In a pick-many popup the flags read above stay, and the call
  // sets mCurrent.
  if (toSelect) SetKeywordSelect(toSelect, true);
}

_PopupItem* PPDXPopupControl::FirstItem() {
  mItemCursor = 0;
  return mItems.empty() ? nullptr : mItems.front();
}

_PopupItem* PPDXPopupControl::NextItem() {
  // The cursor stops at the size, so repeated calls at the end keep giving null. It starts at 0,
  // so a walk has to begin with FirstItem or the first item is skipped.
  if (mItemCursor < mItems.size()) ++mItemCursor;
  return mItemCursor < mItems.size() ? mItems[mItemCursor] : nullptr;
}

void PPDXPopupControl::AppendPopupItem(_PopupItem* item) { Adopt(item); }

_PopupItem* PPDXPopupControl::CurrentItem() const {
  return mCurrent && *mCurrent < mItems.size() ? mItems[*mCurrent] : nullptr;
}

// Goes by the flags and not by mCurrent, so in a pick-many popup the result can differ from the
// item PostScript writes.
long PPDXPopupControl::GetValue() const {
  for (size_t i = 0; i < mItems.size(); ++i) {
    if (mItems[i]->selected) return static_cast<long>(i) + 1;
  }
  return 0;
}

void PPDXPopupControl::SetValue(long n) {
  bool const inRange = n >= 1 && n <= ItemCount();
  for (size_t i = 0; i < mItems.size(); ++i) {
    mItems[i]->selected = inRange && static_cast<long>(i) + 1 == n;
  }
  // An n out of range clears the flags above but leaves mCurrent as it was.
  if (inRange) mCurrent = static_cast<size_t>(n - 1);
}

long PPDXPopupControl::DefaultValue() const {
  if (!mDefault) return 0;
  for (size_t i = 0; i < mItems.size(); ++i) {
    if (mItems[i]->HasKeyword(mDefault->c_str())) return static_cast<long>(i) + 1;
  }
  return 0;
}

// A pick-many popup stops at the first match and leaves other items alone. A pick-one popup visits
// the whole list to clear the rest: with keywords A, B, A, selecting A flags items 1 and 3, and
// mCurrent ends on the third. A keyword that no item has clears every flag there and returns false
// with mCurrent unchanged.
bool PPDXPopupControl::SetKeywordSelect(char const* keyword, bool const& select) {
  if (keyword == nullptr || mItems.empty()) return false;
  bool found = false;
  for (size_t i = 0; i < mItems.size(); ++i) {
    _PopupItem& item = *mItems[i];
    if (item.HasKeyword(keyword)) {
      item.selected = select;
      mCurrent = i;
      found = true;
      if (mMultiple) return true;
    } else if (!mMultiple) {
      item.selected = false;
    }
  }
  return found;
}

bool PPDXPopupControl::IsKeywordSelected(char const* keyword) const {
  for (auto const& item : mItems) {
    if (item->selected && item->HasKeyword(keyword)) return true;
  }
  return false;
}

char const* PPDXPopupControl::GetKeywordLocalName(char const* keyword) {
  _PopupItem* last = nullptr;
  for (auto const& item : mItems) {
    if (item->HasKeyword(keyword)) last = item;
  }
  // Not const, because displayName makes and keeps the text on first use.
  return last ? last->displayName() : nullptr;
}

CFStringRef PPDXPopupControl::GetKeywordCFLocalName(char const* keyword) const {
  CFStringRef name = nullptr;
  bool found = false;
  for (auto const& item : mItems) {
    if (item->HasKeyword(keyword)) {
      name = item->LocalName();
      found = true;
    }
  }
  return found ? name : nullptr;
}

long PPDXPopupControl::GetKeywordPSData(char const* keyword, unsigned char* buffer) {
  for (auto const& item : mItems) {
    if (item->HasKeyword(keyword)) {
      return GeneratePSOutputData(buffer, item->Code(), item->CodeLength(), keyword, true);
    }
  }
  return 0;
}

bool PPDXPopupControl::Rebuild(char const* translation, PointerList& items, CString* defaultKeyword) {
  mDefault = TakeKeyword(defaultKeyword);
  // A popup without a choice (a server reply that gave it none) takes the new default like a new one.
  _PopupItem const* const current = CurrentItem();
  // A copy of the keyword, because the item that owns it goes away in DropItems.
  std::optional<std::string> const remembered =
      current && current->Keyword() ? std::optional<std::string>(current->Keyword()) : std::nullopt;

  if (translation != nullptr) SetUserName(translation);

  DropItems();
  // The old index would otherwise pick whatever new item stands at that position.
  mCurrent.reset();
  mItemCursor = 0;
  TakeItems(items);

  if (mDefault) SetKeywordSelect(mDefault->c_str(), true);
  // The previous choice wins when the new items still offer it; otherwise the default stays.
  if (remembered) {
    for (auto const& item : mItems) {
      // Looked up first because SetKeywordSelect with an unknown keyword would clear the default
      // just chosen in a pick-one popup. In a pick-many popup the default stays selected beside
      // the previous choice, which becomes current.
      if (item->HasKeyword(remembered->c_str())) {
        SetKeywordSelect(remembered->c_str(), true);
        break;
      }
    }
  }
  return true;
}

// Without a default, or when no item has its keyword, the number is 0 and all items end
// unselected.
void PPDXPopupControl::ResetToDefaultValue() { SetValue(DefaultValue()); }

long PPDXPopupControl::PostScript(unsigned char* buffer) {
  _PopupItem const* const current = CurrentItem();
  // Looks the block up by keyword, so among items sharing a keyword the first supplies the code.
  return current ? GetKeywordPSData(current->Keyword(), buffer) : 0;
}

OSStatus PPDXPopupControl::Save(Settings& store, long const& id) {
  // Item identifiers of a larger popup would run into the next control's.
  if (ItemCount() > kMaxStoredItems || !ItemId(id, mItems.size())) return paramErr;
  OSStatus status = PPDXControl::Save(store, id);
  if (status == noErr) status = ControlStore::AddMarker(store, 'PopC', id);
  if (status == noErr) status = store.AddInt32('PCMS', id, mMultiple ? 1 : 0);
  if (status == noErr && mDefault) status = ControlStore::AddText(store, 'PCDK', id, *mDefault);
  // An empty popup ends here without a 'PCIC' item.
  if (status != noErr || mItems.empty()) return status;
  status = store.AddInt32('PCIC', id, static_cast<int32_t>(mItems.size()));
  for (size_t k = 0; status == noErr && k < mItems.size(); ++k) {
    _PopupItem const& item = *mItems[k];
    // Relies on the check at the start: index size() had an identifier in range, and the indexes
    // before it give lower ones.
    long const itemId = *ItemId(id, k);
    if (auto const keyword = item.KeywordBytes())
      status = store.Add('PCIK', itemId, keyword->data(), static_cast<long>(keyword->size()));
    if (status == noErr && item.LocalName()) {
      long length = 0;
      std::unique_ptr<uint8_t[]> external(CFStringToExternal(item.LocalName(), &length));
      // A name that could not be converted is reported as memFullErr and ends the loop.
      status = external ? store.Add('PCFN', itemId, external.get(), length) : memFullErr;
    }
    if (status == noErr && item.CodeLength() > 0) status = store.Add('PCIP', itemId, item.Code(), item.CodeLength());
    // Written for unselected items too, since ReadStoredItems tells a whole list by these values.
    if (status == noErr) status = store.AddInt32('PCIS', itemId, item.selected ? 1 : 0);
  }
  return status;
}

// Matches stored values to the present items by position, so the items must be in the order they
// were saved in. A failing status returns at once, with earlier items already changed.
OSStatus PPDXPopupControl::Restore(Settings& store, long const& id) {
  char const* toSelect = nullptr;
  for (size_t k = 0; k < mItems.size(); ++k) {
    auto const itemId = ItemId(id, k);
    if (!itemId) return paramErr;
    long size = 0;
    OSStatus status = store.ItemSize('PCIS', *itemId, size);
    if (status != noErr) return status;
    // A value of another size is passed over and the item keeps its flag.
    if (size != 4) continue;
    int32_t selected = 0;
    status = store.GetInt32('PCIS', *itemId, selected);
    if (status != noErr) return status;
    _PopupItem& item = *mItems[k];
    item.selected = selected != 0;
    if (item.selected && item.Keyword()) toSelect = item.Keyword();
  }
  // Sets mCurrent to match the flags; with no selected item that has a keyword, mCurrent stays.
  if (toSelect) SetKeywordSelect(toSelect, true);
  return noErr;
}

CFStringRef PPDXPopupControl::GetCurrentControlValueString() {
  _PopupItem const* const current = CurrentItem();
  if (current == nullptr) return nullptr;
  return ControlText::NewString(current->Keyword());
}

void PPDXPopupControl::SetCurrentControlWithCFString(CFStringRef text) {
  auto const keyword = ControlText::SystemText(text);
  if (!keyword) return;
  for (size_t i = 0; i < mItems.size(); ++i) {
    if (mItems[i]->HasKeyword(keyword->c_str())) {
      // Selects by number, so exactly one item ends up selected even in a pick-many popup or among
      // items that share a keyword.
      SetValue(static_cast<long>(i) + 1);
      return;
    }
  }
}
