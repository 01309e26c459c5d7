// Flat functions of the controls: flags, PostScript, boolean, popup and range values.
#include "PPDXFlat.h"

#include "PPDXBooleanControl.h"
#include "PPDXPopupControl.h"
#include "PPDXPopupItem.h"
#include "PPDXRangeControl.h"

namespace {

// Gives flat access to single controls: their flags, their PostScript and the values of boolean,
// popup and range controls. Each function tests its object pointer and then forwards, so a null
// control reads as 0, false or nullptr and a setter on it does nothing. Popup items take a longer
// path: FirstItem and NextItem clear the caller's struct, fetch an item from the control and let
// this helper fill in the keyword and local name. The helper's false result, given for a null
// item, is what ends such a walk.
bool FillItem(_PopupItem* source, PPDXFlatPopupItem* item) {
  if (!source) return false;
  item->keyword = source->Keyword();
  item->localName = source->LocalName();
  return true;
}

}  // namespace

long GetControlFlagCount(PPDXControl* c) { return c ? c->ControlFlagCount() : 0; }
char const* GetFirstControlFlag(PPDXControl* c) { return c ? c->FirstControlFlag() : nullptr; }
char const* GetNextControlFlag(PPDXControl* c) { return c ? c->NextControlFlag() : nullptr; }
bool IsCommandControl(PPDXControl* c) { return c && c->IsCommand(); }
bool IsSpoolerControl(PPDXControl* c) { return c && c->IsSpooler(); }
bool IsSetupControl(PPDXControl* c) { return c && c->IsSetup(); }
bool IsMacTJNControl(PPDXControl* c) { return c && c->IsMacTJN(); }
bool IsMacImgShiftControl(PPDXControl* c) { return c && c->IsMacImgShift(); }
// The check is a static function of the class, so c is only tested for null and the answer does
// not depend on which control is passed.
bool IsValidControlKeyword(PPDXControl* c, char const* keyword) { return c && PPDXControl::ValidKeyword(keyword); }
// The buffer goes through without a size or a null test, so its room is a matter between the
// caller and the control's PostScript method.
long GetPostScript(PPDXControl* c, unsigned char* buffer) { return c ? c->PostScript(buffer) : 0; }
void ResetControlToDefault(PPDXControl* c) {
  if (c) c->ResetToDefaultValue();
}

bool IsTrue(PPDXBooleanControl* c) { return c && c->IsTrue(); }
void SetValue(PPDXBooleanControl* c, bool const* value) {
  // A null value leaves the control as it is; it is not read as false.
  if (c && value) c->SetValue(*value);
}
long BooleanPostScript(PPDXBooleanControl* c, unsigned char* buffer) { return c ? c->PostScript(buffer) : 0; }
char const* TrueDisplayText(PPDXBooleanControl* c) { return c ? c->TrueDisplayText() : nullptr; }
char const* FalseDisplayText(PPDXBooleanControl* c) { return c ? c->FalseDisplayText() : nullptr; }
bool DefaultState(PPDXBooleanControl* c) { return c && c->DefaultState(); }

bool CanSelectMultipleItems(PPDXPopupControl* p) { return p && p->CanSelectMultipleItems(); }
char const* GetDefaultKeyword(PPDXPopupControl* p) { return p ? p->GetDefaultKeyword() : nullptr; }
char const* GetKeywordLocalName(PPDXPopupControl* p, char const* keyword) {
  return p ? p->GetKeywordLocalName(keyword) : nullptr;
}
long GetKeywordPSData(PPDXPopupControl* p, char const* keyword, unsigned char* buffer) {
  return p ? p->GetKeywordPSData(keyword, buffer) : 0;
}
bool IsKeywordSelected(PPDXPopupControl* p, char const* keyword) { return p && p->IsKeywordSelected(keyword); }
bool SetKeywordSelect(PPDXPopupControl* p, char const* keyword, bool const* select) {
  // False is also the answer when the control or select is null, in which case no selection was
  // attempted.
  return p && select && p->SetKeywordSelect(keyword, *select);
}
long PopupItemCount(PPDXPopupControl* p) { return p ? p->ItemCount() : 0; }
bool FirstItem(PPDXPopupControl* p, PPDXFlatPopupItem* item) {
  // Without a struct to fill, the control is not asked at all, so the walk is neither started nor
  // moved.
  if (!p || !item) return false;
  *item = PPDXFlatPopupItem{nullptr, nullptr};
  // The struct was cleared before this call, so when there is no item the caller finds two null
  // pointers and not the previous item's texts.
  return FillItem(p->FirstItem(), item);
}
bool NextItem(PPDXPopupControl* p, PPDXFlatPopupItem* item) {
  if (!p || !item) return false;
  *item = PPDXFlatPopupItem{nullptr, nullptr};
  return FillItem(p->NextItem(), item);
}
long PopupPostScript(PPDXPopupControl* p, unsigned char* buffer) { return p ? p->PostScript(buffer) : 0; }
// A null control gives 0 too, so a caller for whom 0 is a meaningful value must test the pointer
// itself.
long GetPopupValue(PPDXPopupControl* p) { return p ? p->GetValue() : 0; }
void SetPopupValue(PPDXPopupControl* p, long value) {
  if (p) p->SetValue(value);
}
long GetPopupDefaultValue(PPDXPopupControl* p) { return p ? p->DefaultValue() : 0; }

long GetRangeValue(PPDXRangeControl* r) { return r ? r->GetValue() : 0; }
void SetRangeValue(PPDXRangeControl* r, long const* value) {
  if (r && value) r->SetValue(*value);
}
long GetRangeMinimum(PPDXRangeControl* r) { return r ? r->MinVal() : 0; }
long GetRangeMaximum(PPDXRangeControl* r) { return r ? r->MaxVal() : 0; }
// For a null control this is 0, and a loop that steps by it would not advance.
long GetRangeIncrement(PPDXRangeControl* r) { return r ? r->Increment() : 0; }
long GetRangeDefaultVal(PPDXRangeControl* r) { return r ? r->DefaultValue() : 0; }
long RangePostScript(PPDXRangeControl* r, unsigned char* buffer) { return r ? r->PostScript(buffer) : 0; }
