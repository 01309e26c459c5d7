// Text Utilities: Pascal string comparison, copying and number conversion.
#include <CoreServices/TextUtils.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Works on strings whose first byte holds the length, 0 to 255, with the text behind it and no
// terminator. Comparing, copying and appending take their bounds from that byte instead of looking
// for a zero. The number conversions pass through a C string made or read by the copy routines
// here. Case folding changes ASCII a to z only, so accented letters in either case stay distinct
// even when case is ignored.
unsigned char FoldCase(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

}  // namespace

short PLstrcmp(ConstStr255Param str1, ConstStr255Param str2) { return PLstrncmp(str1, str2, 255); }

short PLstrncmp(ConstStr255Param str1, ConstStr255Param str2, short num) {
  if (!str1 || !str2) return str1 == str2 ? 0 : (str1 ? 1 : -1);
  // A prefix sorts before the longer string, so "ab" against "abc" gives -1, but with num 2 both
  // lengths become 2 and the result is 0.
  int length1 = std::min<int>(str1[0], num);
  int length2 = std::min<int>(str2[0], num);
  int common = std::min(length1, length2);
  for (int i = 1; i <= common; ++i) {
    if (str1[i] != str2[i]) return str1[i] < str2[i] ? -1 : 1;
  }
  return length1 == length2 ? 0 : (length1 < length2 ? -1 : 1);
}

StringPtr PLstrcpy(StringPtr dest, ConstStr255Param source) {
  if (dest && source) std::memmove(dest, source, static_cast<size_t>(source[0]) + 1);
  return dest;
}

StringPtr PLstrncpy(StringPtr dest, ConstStr255Param source, short num) {
  if (!dest || !source || num < 0) return dest;
  unsigned char length = static_cast<unsigned char>(std::min<int>(source[0], num));
  std::memmove(dest + 1, source + 1, length);
  dest[0] = length;
  return dest;
}

StringPtr PLstrcat(StringPtr str, ConstStr255Param append) {
  if (!str || !append) return str;
  int room = 255 - str[0];
  // Appending stops at the largest length one byte can hold: 10 characters added to 250 copy only
  // 5 and leave 255.
  int count = std::min<int>(room, append[0]);
  std::memmove(str + 1 + str[0], append + 1, count);
  str[0] = static_cast<unsigned char>(str[0] + count);
  return str;
}

short PLstrlen(ConstStr255Param str) { return str ? str[0] : 0; }

void c2pstr(char* aStr) {
  if (!aStr) return;
  size_t length = std::min<size_t>(std::strlen(aStr), 255);
  // The text shifts up one byte over its own terminator, so "abc" still takes 4 bytes. The length
  // goes in last because it overwrites the first character.
  std::memmove(aStr + 1, aStr, length);
  aStr[0] = static_cast<char>(length);
}

void p2cstr(StringPtr aStr) {
  if (!aStr) return;
  unsigned char length = aStr[0];
  std::memmove(aStr, aStr + 1, length);
  aStr[length] = 0;
}

void CopyCStringToPascal(const char* src, Str255 dst) {
  if (!dst) return;
  if (!src) {
    dst[0] = 0;
    return;
  }
  size_t length = std::min<size_t>(std::strlen(src), 255);
  std::memmove(dst + 1, src, length);
  dst[0] = static_cast<unsigned char>(length);
}

void CopyPascalStringToC(ConstStr255Param src, char* dst) {
  if (!dst) return;
  if (!src) {
    dst[0] = 0;
    return;
  }
  unsigned char length = src[0];
  std::memmove(dst, src + 1, length);
  dst[length] = 0;
}

void StringToNum(ConstStr255Param theString, long* theNum) {
  if (!theNum) return;
  // Room for 255 characters and a terminator; zeroed, so a null string converts to 0.
  char text[256] = {};
  if (theString) CopyPascalStringToC(theString, text);
  *theNum = std::strtol(text, nullptr, 10);
}

void NumToString(long theNum, Str255 theString) {
  if (!theString) return;
  char text[32];
  std::snprintf(text, sizeof text, "%ld", theNum);
  CopyCStringToPascal(text, theString);
}

Boolean EqualString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive, Boolean) {
  if (!str1 || !str2) return str1 == str2;
  if (str1[0] != str2[0]) return false;
  for (int i = 1; i <= str1[0]; ++i) {
    unsigned char a = caseSensitive ? str1[i] : FoldCase(str1[i]);
    unsigned char b = caseSensitive ? str2[i] : FoldCase(str2[i]);
    if (a != b) return false;
  }
  return true;
}
