// Simple case mapping of UTF-16 code units (Latin, Greek, Cyrillic), for CFString's own sources.
#pragma once
#include <string>

namespace cf {

// Returns the lower-case form of a code unit, or the unit itself.
char16_t LowerCase(char16_t unit);
// Returns the upper-case form of a code unit, or the unit itself.
char16_t UpperCase(char16_t unit);
// Returns true for the blanks that CFStringTrimWhitespace and number parsing skip.
bool IsWhitespace(char16_t unit);

}  // namespace cf
