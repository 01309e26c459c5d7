// HuevantaPPDItem and HuevantaBooleanItem: color items over a PPD pick-one and a boolean control.
#include "HuevantaPPDItem.h"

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
  CopyItemText(keywordBuffer, keywordSize, keyword);
  CopyItemText(nameBuffer, nameSize, name);
  return keyword;
}
}  // namespace

HuevantaPPDItem::HuevantaPPDItem(PPDXControl* control) : NUVPopupItem(dynamic_cast<PPDXPopupControl*>(control)) {}

HuevantaPPDItem::~HuevantaPPDItem() = default;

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

char const* HuevantaPPDItem::optionName(long n) {
  _PopupItem* option = PopupOption(optionsPopup(), n);
  return option ? option->displayName() : nullptr;
}

char const* HuevantaPPDItem::optionKeyword(long n) {
  _PopupItem* option = PopupOption(optionsPopup(), n);
  return option ? option->Keyword() : nullptr;
}

HuevantaBooleanItem::HuevantaBooleanItem(PPDXControl* control)
    : NUVBooleanItem(dynamic_cast<PPDXBooleanControl*>(control)) {}

HuevantaBooleanItem::~HuevantaBooleanItem() = default;
