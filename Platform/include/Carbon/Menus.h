// Menu Manager: menus of items with texts, commands and enabled states (popup button menus).
#pragma once
#include <CoreServices/MacTypes.h>
#include <CoreServices/MacErrors.h>
#include <CoreFoundation/CFBase.h>
#include <Carbon/CarbonEvents.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef SInt16 MenuID;
typedef UInt32 MenuAttributes;
typedef UInt32 MenuItemAttributes;

enum { menuItemNotFoundErr = -5620 };

enum { kMenuItemAttrDisabled = 1u << 1, kMenuItemAttrSeparator = 1u << 6 };

// Creates an empty menu (+1 reference).
OSStatus CreateNewMenu(MenuID menuID, MenuAttributes attributes, MenuRef* outMenu);
// Drops a reference to a menu; the last one frees it.
void DisposeMenu(MenuRef menu);
// Adds a reference to a menu.
OSStatus RetainMenu(MenuRef menu);
// Drops a reference to a menu.
OSStatus ReleaseMenu(MenuRef menu);
// The menu's ID.
MenuID GetMenuID(MenuRef menu);
// The number of items.
UInt16 CountMenuItems(MenuRef menu);
// Appends an item; its index comes back in outNewItem when asked for.
OSStatus AppendMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemAttributes attributes,
                                        MenuCommand commandID, MenuItemIndex* outNewItem);
// Inserts an item after afterItem (0 inserts first).
OSStatus InsertMenuItemTextWithCFString(MenuRef menu, CFStringRef text, MenuItemIndex afterItem,
                                        MenuItemAttributes attributes, MenuCommand commandID);
// Replaces an item's text.
OSStatus SetMenuItemTextWithCFString(MenuRef menu, MenuItemIndex item, CFStringRef text);
// A copy of an item's text (+1 reference).
OSStatus CopyMenuItemTextAsCFString(MenuRef menu, MenuItemIndex item, CFStringRef* outString);
// Deletes an item; later items move up.
void DeleteMenuItem(MenuRef menu, MenuItemIndex item);
// Deletes count items from firstItem on.
OSStatus DeleteMenuItems(MenuRef menu, MenuItemIndex firstItem, ItemCount numItems);
// Enables an item; item 0 enables the menu itself.
void EnableMenuItem(MenuRef menu, MenuItemIndex item);
// Disables an item; item 0 disables the menu itself.
void DisableMenuItem(MenuRef menu, MenuItemIndex item);
// Disables every item.
void DisableAllMenuItems(MenuRef menu);
// Enables every item.
void EnableAllMenuItems(MenuRef menu);
// Whether an item is enabled (item 0: the menu itself).
Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item);
// Sets an item's command ID.
OSStatus SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand commandID);
// An item's command ID.
OSStatus GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand* outCommandID);
// Sets the check mark of an item.
void CheckMenuItem(MenuRef menu, MenuItemIndex item, Boolean checked);
// Computes the menu's width from its item texts.
void CalcMenuSize(MenuRef menu);
// The width computed by CalcMenuSize (0 before).
SInt16 GetMenuWidth(MenuRef menu);
// The height computed by CalcMenuSize.
SInt16 GetMenuHeight(MenuRef menu);

#ifdef __cplusplus
}
#endif
