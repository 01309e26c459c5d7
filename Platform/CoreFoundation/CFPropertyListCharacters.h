// The characters an XML property list can hold, shared by its reader and writer so that whatever
// one reads the other can write back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace cf {

// True for a code point that XML 1.0 can carry at all, raw or as a character reference.
inline bool XmlCanCarry(uint32_t cp) {
  if (cp < 0x20) return cp == '\t' || cp == '\n' || cp == '\r';
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  return cp != 0xFFFE && cp != 0xFFFF && cp <= 0x10FFFF;
}

// The code point at `i` of UTF-16 text (a surrogate pair taken whole, `i` left on its second half).
inline uint32_t CodePointAt(std::u16string_view text, size_t& i) {
  uint32_t cp = text[i];
  if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
    cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
  }
  return cp;
}

// False, with the first offending code point, when the text holds one that XML cannot carry.
inline bool XmlCanCarryAll(std::u16string_view text, uint32_t* refused) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t cp = CodePointAt(text, i);
    if (!XmlCanCarry(cp)) {
      *refused = cp;
      return false;
    }
  }
  return true;
}

// "U+0001": how messages name a code point.
inline std::string CodePointName(uint32_t cp) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
  return code;
}

}  // namespace cf
