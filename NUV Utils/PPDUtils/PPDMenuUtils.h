// PPD helpers for the user interface: popup menus filled from PPD options, look-ups in the document.
#pragma once

#include <Carbon/Carbon.h>

class NUVPPD;
class PPDXPopupControl;
class PPDXScrollPane;

// Names the menu's items after the popup's items; the item count plus one, or 0 when a name is missing.
long SetupMenuFromPPDControl(PPDXPopupControl* popup, MenuRef menu);
// Deletes every item of the menu, last first.
void resetMenu(MenuRef menu);
// Disables all items, then enables the given one.
void EnableOnly1MenuItem(MenuRef menu, MenuItemIndex item);
// The scroll pane of the property page with that keyword; false and null when there is none.
bool GetScrollPane(NUVPPD* document, char const* propertyKeyword, PPDXScrollPane*& pane);
// Puts the display name of the popup's n-th item (1-based) into the string; false and "" outside.
bool GetPPDPopupItemDisplayNameAsCFString(PPDXPopupControl* popup, long n, CFMutableStringRef name);
