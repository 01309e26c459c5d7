// _PopupItem: one choice of a popup control with its keyword, local name and code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <CoreFoundation/CoreFoundation.h>

#include "CFRef.h"

struct _PopupItem {
  // All fields empty: no keyword, no local name, no code, not selected.
  _PopupItem() = default;
  // An item with a copy of keyword (null: none), a retained localName and a copy of code.
  _PopupItem(char const* keyword, CFStringRef localName, unsigned char const* code, long codeLength);
  ~_PopupItem();

  _PopupItem(_PopupItem const&) = delete;
  _PopupItem& operator=(_PopupItem const&) = delete;

  // The option keyword, or null.
  char const* Keyword() const { return keyword ? keyword->c_str() : nullptr; }
  // Replaces the keyword (null: none).
  void SetKeyword(char const* text);
  // The local name, not retained for the caller; may be null.
  CFStringRef LocalName() const { return localName.get(); }
  // Replaces the local name (retained; null: none) and drops the display name.
  void SetLocalName(CFStringRef name);
  // Replaces the code with a copy of the bytes.
  void SetCode(unsigned char const* bytes, long length);
  // The code bytes (null when none) and their length.
  unsigned char const* Code() const { return code.empty() ? nullptr : code.data(); }
  long CodeLength() const { return static_cast<long>(code.size()); }
  // True when the item's keyword equals text byte for byte (never for a missing one).
  bool HasKeyword(char const* text) const;
  // The local name in the system encoding, made on first use; null without local name.
  // The text stays valid while the item lives.
  char const* displayName();

  std::optional<std::string> keyword;
  CFRef<CFStringRef> localName;
  std::vector<unsigned char> code;
  bool selected = false;

 private:
  std::optional<std::string> mDisplayName;
};
