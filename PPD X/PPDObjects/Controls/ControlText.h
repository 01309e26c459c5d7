// Conversions between CFStrings and the 8-bit texts that controls keep.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <optional>
#include <string>

namespace ControlText {

// The CFString in the system encoding; nothing for null or when it cannot be converted.
std::optional<std::string> SystemText(CFStringRef text);
// A new CFString (caller releases) of 8-bit text read as ASCII-compatible system text.
CFStringRef NewString(char const* text);

}  // namespace ControlText
