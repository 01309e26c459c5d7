// Free string helpers: Pascal/C conversion, numbers, ranges, searches.
#include "PPDStringUtils.h"

#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Converts between length-prefixed and NUL-terminated strings, and offers small scans, edits and
// number conversions on plain char buffers. The functions share no state, and only
// newInitalizedCString hands out memory; the others work in buffers of the caller. A null text is
// accepted throughout and counts as empty, zero or nothing to do.
unsigned char* ctoPStr(char const* text, unsigned char* out) {
  if (out == nullptr) return out;
  size_t length = text ? std::strlen(text) : 0;
  if (length > 255) length = 255;  // a length byte cannot say more
  if (length) std::memmove(out + 1, text, length);
  // Written after the bytes have moved up by one: with `out` equal to `text`, an earlier write
  // would destroy the first character.
  out[0] = static_cast<unsigned char>(length);
  return out;
}

char* ptoCStr(unsigned char const* pascalString, char* out) {
  if (out == nullptr) return out;
  size_t length = pascalString ? pascalString[0] : 0;
  if (length) std::memmove(out, pascalString + 1, length);
  out[length] = '\0';
  return out;
}

char* num2String(long number, char* out) {
  // 21 bytes fit the longest 64-bit value: "-9223372036854775808" has 20 characters, plus the NUL.
  if (out != nullptr) std::snprintf(out, 21, "%ld", number);
  return out;
}

long string2Number(char const* text) {
  if (text == nullptr) return 0;
  CFStringRef string = CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingMacRoman);
  if (string == nullptr) return 0;
  long value = CFStringGetIntValue(string);
  CFRelease(string);
  return value;
}

void deleteCharRangeInStr(char* text, short from, short to) {
  if (text == nullptr || from < 0 || from >= to) return;
  size_t length = std::strlen(text);
  if (static_cast<size_t>(from) > length) return;
  size_t end = static_cast<size_t>(to) < length ? static_cast<size_t>(to) : length;
  // The count includes the NUL. For "abcdef" with from 2 and to 4, the 3 bytes "ef" and NUL move
  // to index 2, giving "abef".
  std::memmove(text + from, text + end, length - end + 1);
}

char* findChar(char const* text, char c) {
  if (text == nullptr) return nullptr;
  for (char const* p = text; *p != '\0'; ++p)
    if (*p == c) return const_cast<char*>(p);
  return nullptr;
}

char* newInitalizedCString(unsigned long count, char c) {
  if (count >= SIZE_MAX) return nullptr;  // no room for the NUL: count + 1 would wrap to 0
  char* text = static_cast<char*>(std::malloc(count + 1));
  if (text == nullptr) return nullptr;
  std::memset(text, c, count);
  text[count] = '\0';
  return text;
}

bool validateRangeValues(char const* text, long maxDigits) {
  if (text == nullptr) return true;
  long run = 0;
  for (char const* p = text; *p != '\0'; ++p) {
    // Any other character restarts the count: with maxDigits 3, "12a345" passes and "1234" fails
    // at its fourth digit.
    run = (*p >= '0' && *p <= '9') ? run + 1 : 0;
    if (run > maxDigits) return false;
  }
  return true;
}

void DebugPrintf(char const*, ...) {}
