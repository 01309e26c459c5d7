// Test helpers between UTF-8 (or another 8-bit encoding) and Core Foundation strings.
#include "CFText.h"

// Converts both ways between C++ strings and Core Foundation strings, copying the text each time.
CFRef<CFStringRef> Str(std::string const& text, CFStringEncoding encoding) {
  return CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), encoding));
}

std::string Text(CFStringRef string, CFStringEncoding encoding) {
  if (string == nullptr) return kNoString;
  // One byte beyond the encoding's worst case leaves room for the terminating null.
  CFIndex const size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), encoding) + 1;
  std::string text(static_cast<size_t>(size), '\0');
  if (!CFStringGetCString(string, &text[0], size, encoding)) return "<unconvertible>";
  // Cuts the worst-case buffer back to the bytes before the first null.
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}
