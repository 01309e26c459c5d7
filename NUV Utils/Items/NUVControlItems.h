// NUVControlItem, NUVPopupItem and NUVBooleanItem: what an item answers from its control, over any item base.
#pragma once

#include "NUVItem.h"
#include "PPDXBooleanControl.h"
#include "PPDXPopupControl.h"

// Each pane derives its items from its own base (an NUVItem with the pane's additions); these templates add a
// control kind's answers on top of that base, so every pane's pick-one item reads its popup the same way. The
// pane's class gives the control (null when the PPD's control is of another kind) and what its walks add.

// Any control kind: the names, the control and its PostScript; without a control, null and nothing to write.
template <class ItemBase, class Control>
class NUVControlItem : public ItemBase {
 public:
  // The base's other forms of these names stay visible beside the overrides.
  using ItemBase::getFeatureDisplayName;
  using ItemBase::getFeatureKeyword;

  char const* getFeatureDisplayName() override { return mControl ? mControl->UserName() : nullptr; }
  // The control's own translation, which may hold characters its 8-bit name lacks.
  bool getFeatureDisplayNameCFString(CFStringRef& name) override {
    if (mControl == nullptr || mControl->CFStringUserName() == nullptr)
      return ItemBase::getFeatureDisplayNameCFString(name);
    name = static_cast<CFStringRef>(CFRetain(mControl->CFStringUserName()));
    return true;
  }
  char const* getFeatureKeyword() override { return mControl ? mControl->Keyword() : nullptr; }
  PPDXControl* getPPDXControl() override { return mControl; }
  PostScriptWriter postScriptWriter() override { return ControlWriter(mControl); }

 protected:
  explicit NUVControlItem(Control* control) : mControl(control) {}

  // The control, or null; fixed for the item's life.
  Control* const mControl;
};

// A pick-one control: values count its options from 1; without a control the value is 0 and setting does nothing.
template <class ItemBase>
class NUVPopupItem : public NUVControlItem<ItemBase, PPDXPopupControl> {
 public:
  long getValue() override { return mControl ? mControl->GetValue() : 0; }
  long getDefaultValue() override { return mControl ? mControl->DefaultValue() : 0; }
  void setValue(long value) override {
    if (mControl) mControl->SetValue(value);
  }
  long itemCount() override { return mControl ? mControl->ItemCount() : 0; }
  // The option's own local name, which may hold characters its 8-bit display name lacks.
  CFStringRef createNthItemNameCFString(int n) override {
    PPDXPopupControl* popup = optionsPopup();
    _PopupItem* option = popup ? popup->ItemAt(n) : nullptr;
    if (option == nullptr || option->LocalName() == nullptr) return ItemBase::createNthItemNameCFString(n);
    return static_cast<CFStringRef>(CFRetain(option->LocalName()));
  }

  // The popup, or null.
  PPDXPopupControl* getPopupControl() const { return mControl; }

 protected:
  using NUVControlItem<ItemBase, PPDXPopupControl>::mControl;

  explicit NUVPopupItem(PPDXPopupControl* control) : NUVControlItem<ItemBase, PPDXPopupControl>(control) {}

  // The popup whose options the item offers: its own, unless a kind stands another in.
  virtual PPDXPopupControl* optionsPopup() { return mControl; }
};

// A boolean control: value 0 or 1; options its false text, then its true text; one keyword, the control's own,
// so the value keyword is the control's keyword when the value is 1 and null when it is 0.
template <class ItemBase>
class NUVBooleanItem : public NUVControlItem<ItemBase, PPDXBooleanControl> {
 public:
  long getValue() override { return mControl && mControl->IsTrue() ? 1 : 0; }
  long getDefaultValue() override { return mControl && mControl->DefaultState() ? 1 : 0; }
  void setValue(long value) override {
    if (mControl) mControl->SetValue(value != 0);
  }
  // The control's own keyword, copied into keyword when given (name stays as it is); then null.
  char const* getFirstKeyword(char* keyword, size_t keywordSize, char*, size_t) override {
    char const* own = optionKeyword(1);
    CopyItemText(keyword, keywordSize, own);
    return own;
  }
  char const* getNextKeyword(char*, size_t, char*, size_t) override { return nullptr; }
  // Named by value: 0 the false text, 1 the true text, else null.
  char const* getNthItemName(int n) override { return n == 0 || n == 1 ? optionName(n + 1) : nullptr; }

 protected:
  using NUVControlItem<ItemBase, PPDXBooleanControl>::mControl;

  explicit NUVBooleanItem(PPDXBooleanControl* control) : NUVControlItem<ItemBase, PPDXBooleanControl>(control) {}

  char const* optionName(long n) override {
    if (mControl == nullptr) return nullptr;
    if (n == 1) return mControl->FalseDisplayText();
    if (n == 2) return mControl->TrueDisplayText();
    return nullptr;
  }
  char const* optionKeyword(long n) override { return mControl != nullptr && n == 1 ? mControl->Keyword() : nullptr; }
};
