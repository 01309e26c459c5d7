// _PopupItem: one choice of a popup control with its keyword, local name and code.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
  char const* Keyword() const { return mKeywordLength == kNoKeyword ? nullptr : mBytes; }
  // Every byte of the keyword (it may hold a NUL when read from a store); nothing without one.
  std::optional<std::string_view> KeywordBytes() const;
  // Replaces the keyword (null: none).
  void SetKeyword(char const* text);
  // The local name, not retained for the caller; may be null.
  CFStringRef LocalName() const { return mLocalName.get(); }
  // Replaces the local name (retained; null: none) and drops the display name.
  void SetLocalName(CFStringRef name);
  // The same, taking over the caller's reference.
  void SetLocalName(CFRef<CFStringRef> name);
  // Replaces the code with a copy of the bytes.
  void SetCode(unsigned char const* bytes, long length);
  // Replaces keyword and code at once: the keyword's bytes are copied and room is made for
  // codeLength code bytes, which the caller fills through the pointer returned (null for none).
  unsigned char* Assign(std::optional<std::string_view> keyword, size_t codeLength);
  // Bytes Place needs for such a keyword and code.
  static size_t PlaceSize(std::optional<std::string_view> keyword, size_t codeLength);
  // The same as Assign with keyword and code laid out in `room` (PlaceSize bytes) that the caller
  // owns and keeps while the item lives; a later change gives the item its own buffer.
  void Place(char* room, std::optional<std::string_view> keyword, std::string_view code);
  // The code bytes (null when none) and their length.
  unsigned char const* Code() const { return mCodeLength == 0 ? nullptr : CodeStart(); }
  long CodeLength() const { return static_cast<long>(mCodeLength); }
  // True when the item's keyword equals text byte for byte (never for a missing one).
  bool HasKeyword(char const* text) const {
    char const* const own = Keyword();
    // Most items of a popup differ in their first byte: those are told apart without a call.
    return text != nullptr && own != nullptr && own[0] == text[0] && std::strcmp(own, text) == 0;
  }
  // The local name in the system encoding, made on first use; null without local name.
  // The text stays valid while the item lives.
  char const* displayName();

  bool selected = false;

 private:
  static constexpr size_t kNoKeyword = static_cast<size_t>(-1);

  unsigned char* CodeStart() const;
  // Lays the keyword out in room (null when nothing is to be held) and returns where the code goes.
  unsigned char* Lay(char* room, std::optional<std::string_view> keyword, size_t codeLength);
  // Assign with a copy of the code; both may lie in the buffer replaced.
  void Replace(std::optional<std::string_view> keyword, unsigned char const* code, size_t codeLength);

  // One buffer for both: the keyword's bytes, a NUL, then the code; mOwned when the item owns it.
  char* mBytes = nullptr;
  std::unique_ptr<char[]> mOwned;
  size_t mKeywordLength = kNoKeyword;
  size_t mCodeLength = 0;
  CFRef<CFStringRef> mLocalName;
  std::optional<std::string> mDisplayName;
};
