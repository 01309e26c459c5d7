// The CFString object and UTF-8/UTF-16 helpers for the framework's own sources.
#pragma once
#include <CoreFoundation/CFString.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "CFRuntime.h"

struct __CFString : cf::Object {
  __CFString(std::u16string text, bool isMutable)
      : cf::Object(cf::kTypeString), text(std::move(text)), isMutable(isMutable) {}
  bool Equals(const cf::Object& other) const override { return text == static_cast<const __CFString&>(other).text; }
  CFHashCode Hash() const override;
  std::string Describe() const override;

  std::u16string text;
  const bool isMutable;
};

namespace cf {

// Returns the string's code units; empty for null or a non-string.
const std::u16string& TextOf(CFStringRef string);
// Returns the string as UTF-8 (lone surrogates become U+FFFD).
std::string Utf8Of(CFStringRef string);
std::string Utf8FromUtf16(std::u16string_view text);
// Appends one code point (at most U+10FFFF) as UTF-8.
void AppendUtf8(uint32_t cp, std::string& out);
// Appends one code point as one code unit, or as a surrogate pair above U+FFFF.
void AppendCodePoint(uint32_t cp, std::u16string& out);
// Decodes strict UTF-8; false when the bytes are not valid UTF-8.
bool Utf16FromUtf8(std::string_view bytes, std::u16string& out);
// Makes a new immutable string holding the text.
CFStringRef NewString(std::u16string text);
// Makes a new mutable string holding the text.
CFMutableStringRef NewMutableString(std::u16string text);
// Makes a new string from UTF-8, replacing invalid bytes by U+FFFD.
CFStringRef NewStringFromUtf8Lossy(std::string_view bytes);
// Returns the string object when ref is a string, else null.
inline __CFString* StringOf(CFTypeRef ref) { return Cast<__CFString>(ref, kTypeString); }

}  // namespace cf
