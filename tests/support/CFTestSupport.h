// Helpers the platform tests share: owned CF references and UTF-8 text.
#pragma once
#include <CoreFoundation/CoreFoundation.h>

#include <memory>
#include <string>
#include <type_traits>

// Releases a CF reference when it goes.
struct CFReleaser {
  void operator()(const void* ref) const {
    if (ref != nullptr) CFRelease(ref);
  }
};
template <typename T>
using Owned = std::unique_ptr<std::remove_pointer_t<T>, CFReleaser>;

template <typename T>
Owned<T> Adopt(T ref) {
  return Owned<T>(const_cast<std::remove_const_t<std::remove_pointer_t<T>>*>(ref));
}

inline Owned<CFStringRef> Str(const char* text) {
  return Adopt(CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8));
}

inline std::string Text(CFStringRef string) {
  if (string == nullptr) return "(null)";
  char buffer[1024];
  return CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingUTF8) ? buffer : "(unconvertible)";
}
