// UTF-8 text of Core Foundation strings, for the Printing Manager's own objects.
#pragma once
#include <CoreFoundation/CoreFoundation.h>
#include <string>

namespace pm {

// The UTF-8 text of a string; empty for null or unconvertible text.
std::string UTF8Text(CFStringRef string);

}  // namespace pm
