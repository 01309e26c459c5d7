// UTF-8 text and CFStrings: for texts kept or logged as UTF-8 and shown as CFStrings.
#include "UTF8Text.h"

#include <cstring>

std::string UTF8Of(CFStringRef text) {
  if (text == nullptr) return std::string();
  CFIndex const length = CFStringGetLength(text);
  CFIndex const capacity = CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8) + 1;
  std::string buffer(static_cast<std::size_t>(capacity), '\0');
  if (!CFStringGetCString(text, &buffer[0], capacity, kCFStringEncodingUTF8)) return std::string();
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

CFRef<CFStringRef> CFStringOfUTF8(std::string const& text) {
  return CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8));
}
