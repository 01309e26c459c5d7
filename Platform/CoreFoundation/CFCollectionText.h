// Text helpers shared by the descriptions of the collections.
#pragma once
#include <CoreFoundation/CFBase.h>

#include <string>

namespace cf {

// Describes a value with its copyDescription callback, or by its address when there is none.
std::string DescribeValue(const void* value, CFStringRef (*copyDescription)(const void*));
// Indents every line after the first by four spaces.
std::string IndentLines(const std::string& text);

}  // namespace cf
