// Test helpers between UTF-8 (or another 8-bit encoding) and Core Foundation strings.
#pragma once
#include <CoreFoundation/CoreFoundation.h>

#include <string>

#include "CFRef.h"

// What Text shows for a null string, so a missing string never passes for an empty one.
inline constexpr char kNoString[] = "<none>";

// A new CFString of the text in the encoding (UTF-8 unless told); null when it does not decode.
CFRef<CFStringRef> Str(std::string const& text, CFStringEncoding encoding = kCFStringEncodingUTF8);

// The text of a CFString in the encoding (UTF-8 unless told); kNoString for null,
// "<unconvertible>" when the encoding cannot hold it.
std::string Text(CFStringRef string, CFStringEncoding encoding = kCFStringEncodingUTF8);
