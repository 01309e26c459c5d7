// Descriptions of collection members.
#include "CFCollectionText.h"

#include <cstdio>

#include "CFStringObject.h"

namespace cf {

// Turns collection members into text, using a callback's string or the bare address, and indents
// the further lines of nested descriptions.
std::string DescribeValue(const void* value, CFStringRef (*copyDescription)(const void*)) {
  if (copyDescription) {
    CFStringRef description = copyDescription(value);
    std::string text = Utf8Of(description);
    // The callback's string is owned here, and CFRelease must not be given null.
    if (description) CFRelease(description);
    return text;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%p", value);
  return text;
}

std::string IndentLines(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    // A final line break gets the spaces too.
    if (c == '\n') out += "    ";
  }
  return out;
}

}  // namespace cf
