// Free helpers over NUL-terminated and length-prefixed strings, and the silent debug print.
#pragma once

#include <cstddef>

// Writes the text as a length-prefixed string (at most 255 bytes kept); returns `out`.
unsigned char* ctoPStr(char const* text, unsigned char* out);
// Writes a length-prefixed string as NUL-terminated text (out holds 256 bytes); returns `out`.
char* ptoCStr(unsigned char const* pascalString, char* out);
// The number in decimal into `out` (room for 21 bytes); returns `out`.
char* num2String(long number, char* out);
// The integer value of the text; 0 when it cannot be read.
long string2Number(char const* text);
// Removes the bytes [from, to) of the text; nothing when from >= to or from lies past the end.
void deleteCharRangeInStr(char* text, short from, short to);
// The first occurrence of `c` before the NUL, or null.
char* findChar(char const* text, char c);
// A new malloc'ed text of `count` copies of `c` (release with free), or null.
char* newInitalizedCString(unsigned long count, char c);
// False when the text holds a run of more than `maxDigits` decimal digits.
bool validateRangeValues(char const* text, long maxDigits);
// Diagnostics are off in this system: does nothing.
void DebugPrintf(char const* format, ...);
