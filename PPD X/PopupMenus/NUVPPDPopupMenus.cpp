// Popups built from outside values: adding one to a group, and rebuilding an existing one.
#include <new>

#include "CString.h"
#include "NUVPPD.h"
#include "OwnedPointerList.h"
#include "PPDXControls.h"
#include "PPDXGroups.h"
#include "PPDXPopupControl.h"

// Ownership of the items and the default keyword: on success the document's popup owns them
// and `items` is emptied; on failure (null) both stay the caller's, untouched.
PPDXPopupControl* NUVPPD::PPDCreatePopupMenu(char const* groupKeyword, char const* keyword, char const* translation,
                                             PointerList& items, CString* defaultKeyword) {
  if (!groupKeyword || !translation || !mTextConverter || !mControls) return nullptr;
  PPDXGroup* group = FindGroupElement(groupKeyword);
  CFRef<CFStringRef> name = Translate(translation);
  OwnedPointerList<CString> noFlags;
  PPDXPopupControl* popup =
      new (std::nothrow) PPDXPopupControl(keyword, name.get(), noFlags.List(), true, false, items, defaultKeyword);
  if (!popup) return nullptr;
  items.MakeEmpty();
  SetupControl(group, popup, true);
  return popup;
}

// The same ownership rule: true means the popup took the items and the default keyword.
bool NUVPPD::PPDReconcilePopupMenu(char const* keyword, char const* translation, PointerList& items,
                                   CString* defaultKeyword) {
  if (!mControls) return false;
  CNTL_TYPE type;
  PPDXPopupControl* popup = dynamic_cast<PPDXPopupControl*>(mControls->Find(keyword, type, true));
  if (!popup) return false;
  // Rebuild takes the items and the default whatever the popup held, a choice or none.
  popup->Rebuild(translation, items, defaultKeyword);
  items.MakeEmpty();
  return true;
}
