// Base64 as the property list <data> element writes and reads it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cf {

// Encodes bytes as base64 with padding, no line breaks.
std::string Base64Encode(const uint8_t* bytes, size_t length);
// Decodes base64, skipping white space; false on any other character or bad padding.
bool Base64Decode(std::string_view text, std::vector<uint8_t>& out);

}  // namespace cf
