// The CFString object and UTF-8/UTF-16 helpers for the framework's own sources.
#pragma once
#include <CoreFoundation/CFString.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "CFRuntime.h"

struct __CFString : cf::Object {
  // A mutable string holding the text.
  explicit __CFString(std::u16string text)
      : cf::Object(cf::kTypeString), isMutable(true), mEditable(std::make_unique<std::u16string>(std::move(text))) {}
  bool Equals(const cf::Object& other) const override { return Text() == static_cast<const __CFString&>(other).Text(); }
  CFHashCode Hash() const override;
  std::string Describe() const override;

  // Frees what MakeImmutable or new allocated: an immutable string's characters share its block.
  static void operator delete(void* block) { ::operator delete(block); }

  // Makes an immutable string in one block with its characters.
  static __CFString* MakeImmutable(std::u16string_view text);
  // The same from count code units held in this machine's order at any alignment.
  static __CFString* MakeImmutable(const void* units, size_t count);

  // The characters.
  std::u16string_view Text() const {
    return mEditable ? std::u16string_view(*mEditable) : std::u16string_view(Characters(), mLength);
  }
  // The text of a mutable string; null for an immutable one.
  std::u16string* Editable() { return mEditable.get(); }

  const bool isMutable;

 private:
  explicit __CFString(size_t length) : cf::Object(cf::kTypeString), isMutable(false), mLength(length) {}
  const char16_t* Characters() const { return reinterpret_cast<const char16_t*>(this + 1); }

  // Only a mutable string has its text apart: an immutable one is a single block.
  const std::unique_ptr<std::u16string> mEditable;
  const size_t mLength = 0;
};

namespace cf {

// Returns the string's code units; empty for null or a non-string. The view lasts while the
// string lives unchanged.
std::u16string_view TextOf(CFStringRef string);
// Returns the string as UTF-8 (lone surrogates become U+FFFD).
std::string Utf8Of(CFStringRef string);
std::string Utf8FromUtf16(std::u16string_view text);
// Appends one code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(uint32_t cp, std::string& out);
// Appends one code point as one code unit, or as a surrogate pair above U+FFFF.
void AppendCodePoint(uint32_t cp, std::u16string& out);
// Decodes strict UTF-8; false when the bytes are not valid UTF-8.
bool Utf16FromUtf8(std::string_view bytes, std::u16string& out);
// Makes a new immutable string holding a copy of the text.
CFStringRef NewString(std::u16string_view text);
// Makes a new immutable string holding a copy of count code units stored at any alignment.
CFStringRef NewStringFromUnits(const void* units, size_t count);
// Makes a new mutable string holding the text.
CFMutableStringRef NewMutableString(std::u16string text);
// Makes a new string from UTF-8, replacing invalid bytes by U+FFFD.
CFStringRef NewStringFromUtf8Lossy(std::string_view bytes);
// Returns the string object when ref is a string, else null.
inline __CFString* StringOf(CFTypeRef ref) { return Cast<__CFString>(ref, kTypeString); }

}  // namespace cf
