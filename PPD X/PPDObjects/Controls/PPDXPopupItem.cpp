// _PopupItem: ownership of an item's keyword, local name and code, and its display text.
#include "PPDXPopupItem.h"

#include <cstring>

#include "ControlText.h"

_PopupItem::_PopupItem(char const* keywordText, CFStringRef name, unsigned char const* bytes, long length) {
  SetKeyword(keywordText);
  SetLocalName(name);
  SetCode(bytes, length);
}

_PopupItem::~_PopupItem() = default;

void _PopupItem::SetKeyword(char const* text) { keyword = text ? std::optional<std::string>(text) : std::nullopt; }

void _PopupItem::SetLocalName(CFStringRef name) {
  localName = CFRef<CFStringRef>::Retain(name);
  mDisplayName.reset();
}

void _PopupItem::SetCode(unsigned char const* bytes, long length) {
  code.clear();
  if (bytes != nullptr && length > 0) code.assign(bytes, bytes + length);
}

bool _PopupItem::HasKeyword(char const* text) const {
  return text != nullptr && keyword && std::strcmp(keyword->c_str(), text) == 0;
}

char const* _PopupItem::displayName() {
  if (!localName) return nullptr;
  if (!mDisplayName) {
    // A name the system encoding cannot hold reads as the converter's own error text.
    mDisplayName = ControlText::SystemText(localName.get()).value_or("Translation Error");
  }
  return mDisplayName->c_str();
}
