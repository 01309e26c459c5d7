// UTF-8 text and CFStrings: for texts kept or logged as UTF-8 and shown as CFStrings.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <string>

#include "CFRef.h"

// The UTF-8 text of a CFString; "" for null or text that does not convert.
std::string UTF8Of(CFStringRef text);
// A new CFString of UTF-8 text (null when it cannot be made).
CFRef<CFStringRef> CFStringOfUTF8(std::string const& text);
