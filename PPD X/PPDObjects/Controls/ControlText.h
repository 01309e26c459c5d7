// Conversions between CFStrings and the 8-bit texts that controls keep.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <optional>
#include <string>

class CString;

namespace ControlText {

// The CFString in the system encoding; nothing for null or when it cannot be converted.
std::optional<std::string> SystemText(CFStringRef text);
// A new CFString (caller releases) of 8-bit text read as ASCII-compatible system text.
CFStringRef NewString(char const* text);
// Takes a CString over (deletes it) and returns its text; nothing for null or one without buffer.
std::optional<std::string> AdoptText(CString* text);

}  // namespace ControlText
