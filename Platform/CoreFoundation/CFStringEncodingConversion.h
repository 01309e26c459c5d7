// Conversion between UTF-16 and the encodings CFString knows, for the framework's own sources.
#pragma once
#include <CoreFoundation/CFString.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace cf {

// Returns true when strings can be converted to and from the encoding.
bool IsEncodingSupported(CFStringEncoding encoding);
// Decodes bytes into UTF-16; false when they are not valid in the encoding.
// With isExternal, a leading byte-order mark chooses the byte order and is dropped.
bool DecodeBytes(const uint8_t* bytes, size_t length, CFStringEncoding encoding, bool isExternal, std::u16string& out);
// True when the bytes are UTF-16 already in this machine's order, as DecodeBytes would read
// them: then units is where their code units start (past a byte-order mark) and count how many.
bool FindHostOrderUnits(const uint8_t* bytes, size_t length, CFStringEncoding encoding, bool isExternal,
                        const uint8_t*& units, size_t& count);

// Encodes code units into out, one character at a time, never beyond maxBytes, and returns
// how many code units were consumed. A character that cannot be converted becomes lossByte,
// or stops the conversion when lossByte is 0. With isExternal, UTF-16 and UTF-32 output
// starts with a byte-order mark.
size_t EncodeUnits(std::u16string_view units, CFStringEncoding encoding, uint8_t lossByte, bool isExternal,
                   size_t maxBytes, std::string& out);

}  // namespace cf
