// Text helpers of the print server client.
#include "ParvanelText.h"

#include <CoreServices/CoreServices.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

void CopyBounded(char* buffer, size_t size, const char* text) {
  if (!buffer || size == 0) return;
  size_t length = text ? strnlen(text, size - 1) : 0;
  if (length) std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}

int32_t ReadDecimalInteger(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') {
    negative = *text == '-';
    ++text;
  }
  if (*text < '0' || *text > '9') return 0;
  // The digits may go on with a fraction and an exponent ("1e300"): a number that large is saturated
  // like a long run of digits, never read as the digits before the "e".
  double magnitude = 0;
  const char* end = text + std::strlen(text);
  const std::from_chars_result read = std::from_chars(text, end, magnitude, std::chars_format::general);
  if (read.ec == std::errc::result_out_of_range) {
    const char* exponent = std::find_if(text, read.ptr, [](char c) { return c == 'e' || c == 'E'; });
    const bool tiny = exponent != read.ptr && exponent[1] == '-';
    magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  constexpr double kLimit = 2147483648.0;  // 2^31
  if (magnitude >= kLimit) return negative ? INT32_MIN : INT32_MAX;
  const int64_t whole = static_cast<int64_t>(magnitude);  // cut toward zero
  return static_cast<int32_t>(negative ? -whole : whole);
}

CFStringRef CreateMacRomanString(const char* text) {
  if (!text) return nullptr;
  return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingMacRoman);
}

std::string AttributeKey(const char* format, int number) {
  char key[64];
  std::snprintf(key, sizeof key, format, number);
  return key;
}

void CopyStringCut(CFStringRef string, char* buffer, size_t size) {
  if (!buffer || size == 0) return;
  buffer[0] = '\0';
  if (!string) return;
  CFIndex used = 0;
  // Converts whole characters only, as many as fit.
  CFStringGetBytes(string, CFRangeMake(0, CFStringGetLength(string)), CFStringGetSystemEncoding(), '?', false,
                   reinterpret_cast<UInt8*>(buffer), static_cast<CFIndex>(size - 1), &used);
  if (used < 0 || static_cast<size_t>(used) > size - 1) used = 0;
  buffer[used] = '\0';
}
