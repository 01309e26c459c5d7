// Text helpers of the print server client.
#include "ParvanelText.h"

#include <CoreServices/CoreServices.h>

#include <cstdio>
#include <cstring>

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
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;  // stays saturated, never overflows
  }
  if (negative) return static_cast<int32_t>(-value);
  return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

CFStringRef CreateStringFromServerText(const char* text) {
  if (!text) return nullptr;
  return CFStringCreateWithCString(kCFAllocatorDefault, text, GetApplicationTextEncoding());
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
