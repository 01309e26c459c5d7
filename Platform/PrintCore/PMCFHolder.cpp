// Text helpers of the Printing Manager's Core Foundation holder.
#include "PMCFHolder.h"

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
