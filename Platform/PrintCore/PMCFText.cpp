// UTF-8 text of Core Foundation strings, for the Printing Manager.
#include "PMCFText.h"

namespace pm {

std::string UTF8Text(CFStringRef string) {
  if (string == nullptr) return std::string();
  const CFIndex length = CFStringGetLength(string);
  const CFIndex size = CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8) + 1;
  std::string text(static_cast<size_t>(size), '\0');
  if (!CFStringGetCString(string, &text[0], size, kCFStringEncodingUTF8)) return std::string();
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

}  // namespace pm
