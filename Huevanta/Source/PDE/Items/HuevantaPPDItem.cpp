// HuevantaPPDItem and HuevantaBooleanItem: color items over a PPD pick-one and a boolean control.
#include "HuevantaPPDItem.h"
#include "PostScriptWriter.h"

#include "PPDXBooleanControl.h"
#include "PPDXPopupControl.h"

namespace {
// The popup's n-th (from 1) option; the popup's cursor is used only within this call.
_PopupItem* PopupOption(PPDXPopupControl* popup, long n) {
  if (popup == nullptr || n < 1 || n > popup->ItemCount()) return nullptr;
  _PopupItem* option = popup->FirstItem();
  for (long position = 1; option != nullptr && position < n; ++position) option = popup->NextItem();
  return option;
}

// Copies an option's keyword and display name into the caller's buffers; returns the keyword.
char const* CopyOption(char const* keyword, char const* name, char* keywordBuffer, size_t keywordSize, char* nameBuffer,
                       size_t nameSize) {
  if (keyword == nullptr) return nullptr;
  CopyHuevantaText(keywordBuffer, keywordSize, keyword);
  CopyHuevantaText(nameBuffer, nameSize, name);
  return keyword;
}
}  // namespace

long ControlFeaturePostScript(PPDXControl* control, unsigned char* buffer, long size) {
  return ItemPostScript(ControlWriter(control), buffer, size);
}

HuevantaPPDItem::HuevantaPPDItem(PPDXControl* control) : mControl(dynamic_cast<PPDXPopupControl*>(control)) {}

HuevantaPPDItem::~HuevantaPPDItem() = default;

long HuevantaPPDItem::getValue() { return mControl ? mControl->GetValue() : 0; }

long HuevantaPPDItem::getDefaultValue() { return mControl ? mControl->DefaultValue() : 0; }

char const* HuevantaPPDItem::getFeatureDisplayName() { return mControl ? mControl->UserName() : nullptr; }

char const* HuevantaPPDItem::getFeatureKeyword() { return mControl ? mControl->Keyword() : nullptr; }

void HuevantaPPDItem::setValue(long value) {
  if (mControl) mControl->SetValue(value);
}

long HuevantaPPDItem::getFeaturePostScript(unsigned char* buffer, long size) {
  return ControlFeaturePostScript(mControl, buffer, size);
}

PPDXControl* HuevantaPPDItem::getPPDXControl() { return mControl; }

char const* HuevantaPPDItem::getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) {
  mKeywordCursor = 1;
  return CopyOption(optionKeyword(1), optionName(1), keyword, keywordSize, name, nameSize);
}

char const* HuevantaPPDItem::getNextKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) {
  if (mKeywordCursor < 1) return nullptr;
  ++mKeywordCursor;
  char const* result =
      CopyOption(optionKeyword(mKeywordCursor), optionName(mKeywordCursor), keyword, keywordSize, name, nameSize);
  if (result == nullptr) mKeywordCursor = 0;
  return result;
}

long HuevantaPPDItem::itemCount() { return mControl ? mControl->ItemCount() : 0; }

char const* HuevantaPPDItem::optionName(long n) {
  _PopupItem* option = PopupOption(mControl, n);
  return option ? option->displayName() : nullptr;
}

char const* HuevantaPPDItem::optionKeyword(long n) {
  _PopupItem* option = PopupOption(mControl, n);
  return option ? option->Keyword() : nullptr;
}

HuevantaBooleanItem::HuevantaBooleanItem(PPDXControl* control) : mControl(dynamic_cast<PPDXBooleanControl*>(control)) {}

HuevantaBooleanItem::~HuevantaBooleanItem() = default;

long HuevantaBooleanItem::getValue() { return mControl && mControl->IsTrue() ? 1 : 0; }

long HuevantaBooleanItem::getDefaultValue() { return mControl && mControl->DefaultState() ? 1 : 0; }

char const* HuevantaBooleanItem::getFeatureDisplayName() { return mControl ? mControl->UserName() : nullptr; }

char const* HuevantaBooleanItem::getFeatureKeyword() { return mControl ? mControl->Keyword() : nullptr; }

void HuevantaBooleanItem::setValue(long value) {
  if (mControl) mControl->SetValue(value != 0);
}

long HuevantaBooleanItem::getFeaturePostScript(unsigned char* buffer, long size) {
  return ControlFeaturePostScript(mControl, buffer, size);
}

PPDXControl* HuevantaBooleanItem::getPPDXControl() { return mControl; }

char const* HuevantaBooleanItem::getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) {
  mKeywordCursor = 1;
  return CopyOption(optionKeyword(1), nullptr, keyword, keywordSize, name, nameSize);
}

char const* HuevantaBooleanItem::getNextKeyword(char*, size_t, char*, size_t) {
  mKeywordCursor = 0;
  return nullptr;
}

char const* HuevantaBooleanItem::getNthItemName(int n) {
  // Position 0 names the false state, as a boolean's value does.
  if (n == 0 || n == 1) return optionName(n + 1);
  return nullptr;
}

char const* HuevantaBooleanItem::optionName(long n) {
  if (mControl == nullptr) return nullptr;
  if (n == 1) return mControl->FalseDisplayText();
  if (n == 2) return mControl->TrueDisplayText();
  return nullptr;
}

char const* HuevantaBooleanItem::optionKeyword(long n) {
  return mControl != nullptr && n == 1 ? mControl->Keyword() : nullptr;
}
