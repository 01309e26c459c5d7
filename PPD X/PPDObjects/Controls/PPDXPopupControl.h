// PPDXPopupControl: a pick-one or pick-many PPD option with its list of choices.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PPDXControl.h"
#include "PPDXPopupItem.h"
#include "PopupItemList.h"

class CString;

class PPDXPopupControl : public PPDXControl {
 public:
  // Stored layout: item k of control id lives under id * 100 + k.
  static constexpr long kMaxStoredItems = 100;

  // No items, no default, single choice.
  PPDXPopupControl();
  // A popup from the PPD or the print server; takes the items and the default over.
  PPDXPopupControl(char const* keyword, CFStringRef translation, PointerList& flags, bool const& visible,
                   bool const& multiple, PointerList& items, CString* defaultKeyword);
  // Rebuilds the popup, its items and its selection from the store under id.
  PPDXPopupControl(Settings& store, long const& id);
  ~PPDXPopupControl() override;

  // Number of items.
  long ItemCount() const { return static_cast<long>(mItems.size()); }
  // The n-th (from 1) item, leaving the item cursor where it is; null outside.
  _PopupItem* ItemAt(long n) const { return n >= 1 && n <= ItemCount() ? mItems[static_cast<size_t>(n - 1)] : nullptr; }
  // Moves the item cursor to the first item; null for an empty list.
  _PopupItem* FirstItem();
  // Advances the item cursor; null at the end and after it.
  _PopupItem* NextItem();
  // Appends an item, which the popup then owns (null is ignored).
  void AppendPopupItem(_PopupItem* item);

  // 1-based number of the first selected item; 0 when none.
  long GetValue() const;
  // Item n (1-based) becomes the only selected item and current; outside: all unselected.
  void SetValue(long n);
  // 1-based number of the first item with the default keyword; 0 when none.
  long DefaultValue() const;
  // Selects by keyword (pick-one: only that item); true when an item has it.
  bool SetKeywordSelect(char const* keyword, bool const& select);
  // True when an item with this keyword is selected.
  bool IsKeywordSelected(char const* keyword) const;
  // True for a pick-many popup.
  bool CanSelectMultipleItems() const { return mMultiple; }
  // The default keyword, or null.
  char const* GetDefaultKeyword() const { return mDefault ? mDefault->c_str() : nullptr; }
  // The local name of the (last) item with this keyword as system text, owned by the item.
  char const* GetKeywordLocalName(char const* keyword);
  // The local name CFString of the (last) item with this keyword, not retained.
  CFStringRef GetKeywordCFLocalName(char const* keyword) const;
  // Feature block of the first item with this keyword (null buffer: size).
  long GetKeywordPSData(char const* keyword, unsigned char* buffer);
  // Replaces items and default from outside values, keeping the current choice if offered, else choosing
  // the default (also when there was no current choice). Takes the items and the default: always true.
  bool Rebuild(char const* translation, PointerList& items, CString* defaultKeyword);

  // SetValue(DefaultValue()).
  void ResetToDefaultValue() override;
  // The feature block of the current item; 0 without one.
  long PostScript(unsigned char* buffer) override;
  // Writes the base part, the popup items and every item; fails beyond 100 items.
  OSStatus Save(Settings& store, long const& id) override;
  // Reads the selection back; the first failing status or 0.
  OSStatus Restore(Settings& store, long const& id) override;
  // New CFString of the current item's keyword; null without current item.
  CFStringRef GetCurrentControlValueString() override;
  // Chooses the first item whose keyword equals the text.
  void SetCurrentControlWithCFString(CFStringRef text) override;

  // False when the popup was rebuilt from a store whose item count disagrees with its items.
  bool StoredItemsWhole() const { return mStoredItemsWhole; }

 private:
  _PopupItem* CurrentItem() const;
  void TakeItems(PointerList& items);
  void Adopt(_PopupItem* item);
  void DropItems();
  void ReadStoredItems(Settings& store, long const& id);

  bool mMultiple = false;
  std::optional<std::string> mDefault;
  // The items in order: those read from a store, made together in one block, then those handed
  // over by callers, owned one by one.
  PopupItemList mItems;
  size_t mItemCursor = 0;
  bool mStoredItemsWhole = true;
  std::optional<size_t> mCurrent;
};
