// Helpers shared by the Core Foundation tests: making and reading strings in UTF-8.
#pragma once
#include <CoreFoundation/CoreFoundation.h>

#include <string>

#include "CFRef.h"

// Makes a string from UTF-8 text.
inline CFRef<CFStringRef> Str(const std::string& utf8) {
  return CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(nullptr, utf8.c_str(), kCFStringEncodingUTF8));
}

// Returns a string's text as UTF-8 ("<null>" for null).
inline std::string Utf8(CFStringRef string) {
  if (!string) return "<null>";
  CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8) + 1;
  std::string text(static_cast<size_t>(size), '\0');
  if (!CFStringGetCString(string, &text[0], size, kCFStringEncodingUTF8)) return "<unconvertible>";
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}
