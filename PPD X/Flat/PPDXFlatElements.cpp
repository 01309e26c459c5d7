// Flat functions of groups, roll-downs, scroll panes, property pages, elements and parse errors.
#include "PPDXFlat.h"

#include "PPDXErrors.h"
#include "PPDXGroup.h"
#include "PPDXGroups.h"
#include "PPDXProperties.h"
#include "PPDXProperty.h"
#include "PPDXRollDown.h"
#include "PPDXScrollPane.h"

// Gives flat access to the element tree of groups, roll-downs, scroll panes and property pages,
// and to the list of parse errors. A caller can go down from a property to its scroll pane, from
// there to the roll-downs as a group list, and from a roll-down to its controls, while GetParent
// leads back up. The type tests tell which kind a general group or element pointer really is. Null
// objects are answered here, without a call.
PPDXGroup* FirstGroup(PPDXGroups* g) { return g ? g->First() : nullptr; }
PPDXGroup* NextGroup(PPDXGroups* g) { return g ? g->Next() : nullptr; }
PPDXGroup* FindGroup(PPDXGroups* g, char const* keyword, bool const* exact) {
  return g && exact ? g->Find(keyword, *exact) : nullptr;
}
bool IsGrouPointerListEmpty(PPDXGroups* g) { return !g || g->Empty(); }
unsigned long GroupCount(PPDXGroups* g) { return g ? g->Count() : 0; }
PPDXControls* GetRollDownControlList(PPDXRollDown* r) { return r ? r->Controls() : nullptr; }
// The cast of a null pointer is null, so no separate test is needed. Classes derived from
// PPDXRollDown also answer true.
bool IsRollDown(PPDXGroup* g) { return dynamic_cast<PPDXRollDown*>(g) != nullptr; }
PPDXGroups* GetScrollPaneRollDowns(PPDXScrollPane* s) { return s ? s->RollDowns() : nullptr; }
bool IsScrollPane(PPDXGroup* g) { return dynamic_cast<PPDXScrollPane*>(g) != nullptr; }

PPDXProperty* FirstProperty(PPDXProperties* p) { return p ? p->First() : nullptr; }
PPDXProperty* NextProperty(PPDXProperties* p) { return p ? p->Next() : nullptr; }
PPDXProperty* FindProperty(PPDXProperties* p, char const* keyword, bool const* exact) {
  return p && exact ? p->Find(keyword, *exact) : nullptr;
}
bool IsPropertyListEmpty(PPDXProperties* p) { return !p || p->Empty(); }
unsigned long PropertyCount(PPDXProperties* p) { return p ? p->Count() : 0; }
bool ShowPropInPrintProp(PPDXProperty* p) { return p && p->ShowInPrintProp(); }
bool ShowPropInApp(PPDXProperty* p) { return p && p->ShowInApp(); }
PPDXScrollPane* GetPropertyScrollDown(PPDXProperty* p) { return p ? p->GetScrollDown() : nullptr; }
void SetPropertyScrollDown(PPDXProperty* p, PPDXScrollPane* s) {
  // A null pane is ignored, so this call can replace a property's scroll pane but cannot remove
  // it.
  if (p && s) p->SetScrollDown(s);
}
bool IsPropertyPage(PPDXElement* e) { return dynamic_cast<PPDXProperty*>(e) != nullptr; }

char const* Keyword(PPDXElement* e) { return e ? e->Keyword() : nullptr; }
char const* UserName(PPDXElement* e) { return e ? e->UserName() : nullptr; }
bool IsVisible(PPDXElement* e) { return e && e->IsVisible(); }
// Null counts as an orphan, unlike IsVisible just above, which answers false for it.
bool IsOrphan(PPDXElement* e) { return !e || e->IsOrphan(); }
PPDXElement* GetParent(PPDXElement* e) { return e ? e->GetParent() : nullptr; }
// The elements are compared through their own operator== and not by address. Two null pointers are
// not equal here.
bool EqualsElement(PPDXElement* e, PPDXElement* other) { return e && other && *e == *other; }
// Only the element is tested; a null keyword reaches the comparison operator.
bool EqualsKeyWord(PPDXElement* e, char const* keyword) { return e && *e == keyword; }

PPDXErrorObj* FirstError(PPDXErrors* list) { return list ? list->First() : nullptr; }
PPDXErrorObj* NextError(PPDXErrors* list) { return list ? list->Next() : nullptr; }
bool ErrorListIsEmpty(PPDXErrors* list) { return !list || list->Empty(); }
unsigned long ErrorCount(PPDXErrors* list) { return list ? list->Count() : 0; }
char const* GetErrorKeyword(PPDXErrorObj* error) { return error ? error->Keyword() : nullptr; }
char const* GetErrorDescription(PPDXErrorObj* error) { return error ? error->Description() : nullptr; }
bool IsErrorFatal(PPDXErrorObj* error) { return error && error->IsFatal(); }
