// CFString conversions for the control kinds, in the platform's system encoding.
#include "ControlText.h"

#include <memory>
#include <vector>

#include "CString.h"

namespace ControlText {

// Turns CFStrings into 8-bit text and back in the system encoding, and empties CString objects
// into std::string.
std::optional<std::string> SystemText(CFStringRef text) {
  if (text == nullptr) return std::nullopt;
  CFStringEncoding const encoding = CFStringGetSystemEncoding();
  // The worst-case size leaves out the NUL, hence the + 1. A kCFNotFound (-1) result becomes 0 and
  // is turned down below.
  CFIndex const capacity = CFStringGetMaximumSizeForEncoding(CFStringGetLength(text), encoding) + 1;
  if (capacity <= 0) return std::nullopt;
  std::vector<char> buffer(static_cast<size_t>(capacity), '\0');
  if (!CFStringGetCString(text, buffer.data(), capacity, encoding)) return std::nullopt;
  return std::string(buffer.data());
}

CFStringRef NewString(char const* text) {
  return CFStringCreateWithCString(kCFAllocatorDefault, text ? text : "", CFStringGetSystemEncoding());
}

std::optional<std::string> AdoptText(CString* text) {
  // Owned from the first line, so the CString is deleted on both returns.
  std::unique_ptr<CString> owned(text);
  if (!owned || static_cast<char const*>(*owned) == nullptr) return std::nullopt;
  return std::string(static_cast<char const*>(*owned));
}

}  // namespace ControlText
