// The three item kinds: each answers the item interface from its own kind of PPD control.
#include "PPDControlItems.h"

namespace {

// Adapts boolean, range and popup controls to the item interface. Each constructor passes its
// control through one kind check, so a null control or one of another kind leaves mControl null,
// and the calls here then answer null or 0 instead of dereferencing it. Popup walks move the
// cursor of the popup itself, so two walks over one popup must not interleave.
template <typename Kind>
Kind* ControlOfKind(PPDXControl* control, CNTL_TYPE type) {
  // The type tag is compared first because static_cast checks nothing at run time.
  return control != nullptr && control->Type() == type ? static_cast<Kind*>(control) : nullptr;
}

// The item's keyword and display name into the caller's buffers; the keyword.
char const* ReportItem(_PopupItem* item, char* keyword, size_t keywordSize, char* name, size_t nameSize) {
  // A null item marks the end of the walk, and the caller's buffers stay as they were.
  if (item == nullptr) return nullptr;
  CopyItemText(keyword, keywordSize, item->Keyword());
  CopyItemText(name, nameSize, item->displayName());
  // Returns the item's own string rather than the caller's copy, so PPDItem::optionKeyword can
  // pass null buffers and still get the keyword.
  return item->Keyword();
}

}  // namespace

BooleanControlItem::BooleanControlItem(PPDXControl* control)
    : NUVBooleanItem(ControlOfKind<PPDXBooleanControl>(control, kCntlBoolean)) {}

char const* BooleanControlItem::getFirstItem() { return mControl ? mControl->FalseDisplayText() : nullptr; }

char const* BooleanControlItem::getNextItem() { return mControl ? mControl->TrueDisplayText() : nullptr; }

RangeControlItem::RangeControlItem(PPDXControl* control)
    : NUVControlItem(ControlOfKind<PPDXRangeControl>(control, kCntlRange)) {}

// A result of 0 can mean a stored 0 or no control at all.
long RangeControlItem::getValue() { return mControl ? mControl->GetValue() : 0; }

long RangeControlItem::getDefaultValue() { return mControl ? mControl->DefaultValue() : 0; }

void RangeControlItem::setValue(long value) {
  if (mControl != nullptr) mControl->SetValue(value);
}

// Null on the first call ends a walk before it starts.
char const* RangeControlItem::getFirstItem() { return nullptr; }

char const* RangeControlItem::getNextItem() { return nullptr; }

char const* RangeControlItem::getFirstKeyword(char*, size_t, char*, size_t) { return nullptr; }

char const* RangeControlItem::getNextKeyword(char*, size_t, char*, size_t) { return nullptr; }

PopupControlItem::PopupControlItem(PPDXControl* control)
    : NUVPopupItem(ControlOfKind<PPDXPopupControl>(control, kCntlPopup)) {}

char const* PopupControlItem::getFirstItem() {
  _PopupItem* item = mControl ? mControl->FirstItem() : nullptr;
  return item ? item->displayName() : nullptr;
}

char const* PopupControlItem::getNextItem() {
  // Continues from wherever the popup's cursor stands, so getFirstItem has to start the walk.
  _PopupItem* item = mControl ? mControl->NextItem() : nullptr;
  return item ? item->displayName() : nullptr;
}

char const* PopupControlItem::getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) {
  return ReportItem(mControl ? mControl->FirstItem() : nullptr, keyword, keywordSize, name, nameSize);
}

char const* PopupControlItem::getNextKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) {
  return ReportItem(mControl ? mControl->NextItem() : nullptr, keyword, keywordSize, name, nameSize);
}
