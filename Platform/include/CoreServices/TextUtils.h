// Pascal string helpers of the Text Utilities.
#pragma once
#include <CoreServices/MacTypes.h>

#ifdef __cplusplus
extern "C" {
#endif

// Compares two Pascal strings byte by byte: <0, 0 or >0.
short PLstrcmp(ConstStr255Param str1, ConstStr255Param str2);
// Compares at most num bytes of two Pascal strings: <0, 0 or >0.
short PLstrncmp(ConstStr255Param str1, ConstStr255Param str2, short num);
// Copies a Pascal string; returns dest.
StringPtr PLstrcpy(StringPtr dest, ConstStr255Param source);
// Copies at most num bytes of a Pascal string; returns dest.
StringPtr PLstrncpy(StringPtr dest, ConstStr255Param source, short num);
// Appends a Pascal string, stopping at 255 bytes; returns str.
StringPtr PLstrcat(StringPtr str, ConstStr255Param append);
// Returns the length byte of a Pascal string.
short PLstrlen(ConstStr255Param str);
// Converts a C string to a Pascal string in place (cut at 255 bytes).
void c2pstr(char* aStr);
// Converts a Pascal string to a C string in place.
void p2cstr(StringPtr aStr);
// Copies a C string into a Pascal string buffer of 256 bytes (cut at 255 bytes).
void CopyCStringToPascal(const char* src, Str255 dst);
// Copies a Pascal string into a C string buffer of 256 bytes.
void CopyPascalStringToC(ConstStr255Param src, char* dst);
// Converts a Pascal string of digits (optional sign) to a number.
void StringToNum(ConstStr255Param theString, long* theNum);
// Converts a number to its Pascal string form.
void NumToString(long theNum, Str255 theString);
// Returns true when the two Pascal strings are equal (caseSens, diacSens as named).
Boolean EqualString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive, Boolean diacSensitive);

#ifdef __cplusplus
}
#endif
