// Menus: reference-counted lists of items with texts, command IDs, enabled and checked states, and a size.
#include "HIObjects.h"
#include <Carbon/Appearance.h>

#include <algorithm>

namespace {

// Space a menu item takes around its text: the mark column on the left and a margin on the right.
const SInt16 kMenuItemMargins = 32;
const SInt16 kMenuItemHeight = 18;

// Turns a one-based item number into a record, or null for a null menu, item 0 or a number past
// the end. The pointer goes stale once items are inserted or deleted, so callers use it at once.
MenuItemRecord* ItemAt(MenuRef menu, MenuItemIndex item) {
  if (!menu || item < 1 || item > menu->items.size()) return nullptr;
  return &menu->items[item - 1];
}

}  // namespace

OSStatus CreateNewMenu(MenuID menuID, MenuAttributes, MenuRef* outMenu) {
  if (!outMenu) return paramErr;
  auto menu = new OpaqueMenuRef;
  menu->menuID = menuID;
  // The target is given the menu's address, so the menu must exist first; ReleaseMenu takes the
  // two apart in the opposite order.
  menu->target = hi::NewEventTarget(hi::TargetKind::kMenu, menu);
  *outMenu = menu;
  return noErr;
}

OSStatus RetainMenu(MenuRef menu) {
  if (!menu) return paramErr;
  ++menu->refCount;
  return noErr;
}

OSStatus ReleaseMenu(MenuRef menu) {
  if (!menu) return paramErr;
  // The target goes before the menu it refers to. After the last release the caller's MenuRef
  // dangles.
  if (--menu->refCount == 0) {
    hi::DisposeEventTarget(menu->target);
    delete menu;
  }
  return noErr;
}

void DisposeMenu(MenuRef menu) { ReleaseMenu(menu); }

MenuID GetMenuID(MenuRef menu) { return menu ? menu->menuID : 0; }

EventTargetRef GetMenuEventTarget(MenuRef menu) { return menu ? menu->target : nullptr; }

UInt16 CountMenuItems(MenuRef menu) { return menu ? static_cast<UInt16>(menu->items.size()) : 0; }

OSStatus InsertMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemIndex afterItem,
                                        MenuItemAttributes attributes, MenuCommand commandID) {
  if (!menu || !text) return paramErr;
  // Capping the list at 65535 items keeps the cast to UInt16 in CountMenuItems exact.
  if (menu->items.size() >= UINT16_MAX) return memFullErr;
  MenuItemRecord item;
  item.text = hi::TextFromCFString(text);
  // Only the disabled bit of the attributes is read here.
  item.enabled = (attributes & kMenuItemAttrDisabled) == 0;
  item.command = commandID;
  // afterItem counts the items that stay in front: 0 inserts at the top, 2 makes the new item
  // number 3, and a number past the end appends.
  const size_t at = std::min<size_t>(afterItem, menu->items.size());
  menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), item);
  return noErr;
}

OSStatus AppendMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemAttributes attributes,
                                        MenuCommand commandID, MenuItemIndex* outNewItem) {
  // A null menu counts as 0 items here and is then refused by the insert, so no separate check is
  // needed.
  const OSStatus status = InsertMenuItemTextWithCFString(menu, text, CountMenuItems(menu), attributes, commandID);
  // The new item is last, so the count after the insert is its one-based number.
  if (status == noErr && outNewItem) *outNewItem = CountMenuItems(menu);
  return status;
}

OSStatus SetMenuItemTextWithCFString(MenuRef menu, MenuItemIndex item, CFStringRef text) {
  MenuItemRecord* record = ItemAt(menu, item);
  // The item is judged first: a bad item number gives menuItemNotFoundErr even if text is null as
  // well.
  if (!record || !text) return record ? paramErr : menuItemNotFoundErr;
  record->text = hi::TextFromCFString(text);
  return noErr;
}

// On success the caller owns the string and must release it; on a bad item the output is null.
OSStatus CopyMenuItemTextAsCFString(MenuRef menu, MenuItemIndex item, CFStringRef* outString) {
  if (!outString) return paramErr;
  *outString = nullptr;
  const MenuItemRecord* record = ItemAt(menu, item);
  if (!record) return menuItemNotFoundErr;
  *outString = hi::CreateCFStringFromText(record->text);
  return *outString ? noErr : memFullErr;
}

void DeleteMenuItem(MenuRef menu, MenuItemIndex item) {
  // Deleting moves later items down by one, so their numbers change. An invalid item is ignored.
  if (ItemAt(menu, item)) menu->items.erase(menu->items.begin() + (item - 1));
}

OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex firstItem, ItemCount numItems) {
  if (!ItemAt(menu, firstItem)) return menuItemNotFoundErr;
  const size_t first = firstItem - 1u;
  // Clamping to what is left lets callers pass a large count to clear the tail: with 5 items,
  // firstItem 4 and numItems 10, first is 3 and count is 2.
  const size_t count = std::min<size_t>(numItems, menu->items.size() - first);
  menu->items.erase(menu->items.begin() + static_cast<std::ptrdiff_t>(first),
                    menu->items.begin() + static_cast<std::ptrdiff_t>(first + count));
  return noErr;
}

void EnableMenuItem(MenuRef menu, MenuItemIndex item) {
  // Item 0 stands for the menu itself. ItemAt returns null for 0, so the next line then does
  // nothing, and the items keep their own flags.
  if (menu && item == 0) menu->enabled = true;
  if (MenuItemRecord* record = ItemAt(menu, item)) record->enabled = true;
}

void DisableMenuItem(MenuRef menu, MenuItemIndex item) {
  if (menu && item == 0) menu->enabled = false;
  if (MenuItemRecord* record = ItemAt(menu, item)) record->enabled = false;
}

// Changes the items only; the menu's own flag, reached through item 0, stays as it was.
void DisableAllMenuItems(MenuRef menu) {
  if (!menu) return;
  for (MenuItemRecord& item : menu->items) item.enabled = false;
}

void EnableAllMenuItems(MenuRef menu) {
  if (!menu) return;
  for (MenuItemRecord& item : menu->items) item.enabled = true;
}

Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item) {
  // The two flags are not combined: an enabled item in a disabled menu still reports true.
  if (menu && item == 0) return menu->enabled;
  const MenuItemRecord* record = ItemAt(menu, item);
  return record && record->enabled;
}

OSStatus SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand commandID) {
  MenuItemRecord* record = ItemAt(menu, item);
  if (!record) return menuItemNotFoundErr;
  record->command = commandID;
  return noErr;
}

OSStatus GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand* outCommandID) {
  if (!outCommandID) return paramErr;
  *outCommandID = 0;
  const MenuItemRecord* record = ItemAt(menu, item);
  if (!record) return menuItemNotFoundErr;
  *outCommandID = record->command;
  return noErr;
}

void CheckMenuItem(MenuRef menu, MenuItemIndex item, Boolean checked) {
  if (MenuItemRecord* record = ItemAt(menu, item)) record->checked = checked;
}

// Width and height are stored, not kept current: after items or texts change, GetMenuWidth and
// GetMenuHeight return the old figures until this runs again.
void CalcMenuSize(MenuRef menu) {
  if (!menu) return;
  SInt16 widest = 0;
  for (const MenuItemRecord& item : menu->items) {
    CFStringRef text = hi::CreateCFStringFromText(item.text);
    Point size = {0, 0};
    SInt16 baseline = 0;
    // An item whose text cannot be created or measured adds nothing to the width but still counts
    // towards the height.
    if (text && GetThemeTextDimensions(text, kThemeMenuItemFont, kThemeStateActive, false, &size, &baseline) == noErr)
      widest = std::max(widest, size.h);
    if (text) CFRelease(text);
  }
  menu->width = static_cast<SInt16>(widest + kMenuItemMargins);
  // The product is clamped before the cast: 1820 items give 32760, while 1821 would give 32778 and
  // are held at 32767.
  menu->height = static_cast<SInt16>(std::min<size_t>(menu->items.size() * kMenuItemHeight, INT16_MAX));
}

SInt16 GetMenuWidth(MenuRef menu) { return menu ? menu->width : 0; }
SInt16 GetMenuHeight(MenuRef menu) { return menu ? menu->height : 0; }
