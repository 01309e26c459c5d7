// PPD helpers for the user interface: popup menus filled from PPD options, look-ups in the document.
#include "PPDMenuUtils.h"

#include "NUVPPD.h"
#include "PPDXPopupControl.h"
#include "PPDXProperties.h"
#include "PPDXProperty.h"

// Fills menus from a popup control's choices and looks up choices and scroll panes in a document.
// Choices are walked with FirstItem and NextItem and matched to menu positions counted from 1:
// existing menu items are renamed, further ones appended. Three choices make the set-up answer 4;
// a failure answers 0 and leaves the items already written.
long SetupMenuFromPPDControl(PPDXPopupControl* popup, MenuRef menu) {
  if (popup == nullptr || menu == nullptr) return 0;
  UInt16 existing = CountMenuItems(menu);
  long position = 1;
  for (_PopupItem* item = popup->FirstItem(); item != nullptr; item = popup->NextItem(), ++position) {
    CFStringRef name = item->LocalName();
    if (name == nullptr || CFStringGetLength(name) == 0) return 0;
    if (position > existing) {
      if (AppendMenuItemTextWithCFString(menu, name, 0, 0, nullptr) != noErr) return 0;
    } else {
      SetMenuItemTextWithCFString(menu, static_cast<MenuItemIndex>(position), name);
    }
  }
  return popup->ItemCount() + 1;
}

void resetMenu(MenuRef menu) {
  if (menu == nullptr) return;
  // Deleting from the end keeps the remaining indexes right, as each deletion moves later items
  // down.
  for (UInt16 item = CountMenuItems(menu); item > 0; --item) DeleteMenuItem(menu, item);
}

void EnableOnly1MenuItem(MenuRef menu, MenuItemIndex item) {
  if (menu == nullptr) return;
  DisableAllMenuItems(menu);
  EnableMenuItem(menu, item);
}

bool GetScrollPane(NUVPPD* document, char const* propertyKeyword, PPDXScrollPane*& pane) {
  // Cleared first, so each false answer leaves the caller a null pane.
  pane = nullptr;
  if (document == nullptr || propertyKeyword == nullptr) return false;
  PPDXProperties* pages = document->GetProperties();
  if (pages == nullptr || pages->Empty()) return false;
  PPDXProperty* page = pages->Find(propertyKeyword, true);
  if (page == nullptr) return false;
  pane = page->GetScrollDown();
  return pane != nullptr;
}

bool GetPPDPopupItemDisplayNameAsCFString(PPDXPopupControl* popup, long n, CFMutableStringRef name) {
  if (name == nullptr) return false;
  CFStringReplaceAll(name, CFSTR(""));
  if (popup == nullptr || n < 1 || n > popup->ItemCount()) return false;
  _PopupItem* item = popup->FirstItem();
  // For n = 3 this steps twice past the first item; a list that ends early leaves null.
  for (long i = 1; i < n && item != nullptr; ++i) item = popup->NextItem();
  if (item == nullptr) return false;
  // An item without a local name still counts as found.
  if (item->LocalName() != nullptr) CFStringReplaceAll(name, item->LocalName());
  return true;
}
