// Conversions between the toolbox's UTF-16 text and CFStrings, UTF-8 and Mac Roman bytes.
#include "HIObjects.h"

#include <CoreFoundation/CFString.h>

namespace hi {

// Converts between UTF-16 text and CFStrings, UTF-8 and Mac Roman, with a CFString as the middle
// step for both byte encodings. The public byte functions only choose an encoding for the two
// static helpers. Null, empty or undecodable input gives an empty result, so a caller can't tell a
// failed conversion from empty text.
std::u16string TextFromCFString(CFStringRef string) {
  if (!string) return {};
  const CFIndex length = CFStringGetLength(string);
  if (length <= 0) return {};
  std::u16string text(static_cast<size_t>(length), u'\0');
  CFStringGetCharacters(string, CFRangeMake(0, length), reinterpret_cast<UniChar*>(&text[0]));
  return text;
}

// The caller owns the result and must release it.
CFStringRef CreateCFStringFromText(const std::u16string& text) {
  return CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(text.data()),
                                      static_cast<CFIndex>(text.size()));
}

static std::u16string TextFromEncodedBytes(const void* bytes, size_t length, CFStringEncoding encoding) {
  if (!bytes || length == 0) return {};
  // The last argument says the bytes are not an external representation, so no byte order mark is
  // expected.
  CFStringRef string =
      CFStringCreateWithBytes(nullptr, static_cast<const UInt8*>(bytes), static_cast<CFIndex>(length), encoding, false);
  if (!string) return {};
  std::u16string text = TextFromCFString(string);
  CFRelease(string);
  return text;
}

static std::string EncodedBytesFromText(const std::u16string& text, CFStringEncoding encoding) {
  if (text.empty()) return {};
  CFStringRef string = CreateCFStringFromText(text);
  if (!string) return {};
  const CFRange range = CFRangeMake(0, static_cast<CFIndex>(text.size()));
  CFIndex needed = 0;
  // With no buffer this call only measures. One "é" needs two bytes in UTF-8 but one in Mac Roman;
  // a character the encoding lacks becomes '?'.
  CFStringGetBytes(string, range, encoding, '?', false, nullptr, 0, &needed);
  std::string bytes(static_cast<size_t>(needed), '\0');
  if (needed > 0) {
    CFStringGetBytes(string, range, encoding, '?', false, reinterpret_cast<UInt8*>(&bytes[0]), needed, &needed);
    // Trims to the count the second call reports as written.
    bytes.resize(static_cast<size_t>(needed));
  }
  CFRelease(string);
  return bytes;
}

std::u16string TextFromUTF8(const std::string& utf8) {
  return TextFromEncodedBytes(utf8.data(), utf8.size(), kCFStringEncodingUTF8);
}

std::string UTF8FromText(const std::u16string& text) { return EncodedBytesFromText(text, kCFStringEncodingUTF8); }

std::u16string TextFromMacRoman(const void* bytes, size_t length) {
  return TextFromEncodedBytes(bytes, length, kCFStringEncodingMacRoman);
}

std::string MacRomanFromText(const std::u16string& text) {
  return EncodedBytesFromText(text, kCFStringEncodingMacRoman);
}

}  // namespace hi
