// Text helpers of the print server client: bounded copies, numbers and CFStrings from server text.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Copies at most size - 1 bytes of text (null: "") into buffer, always NUL-terminated.
void CopyBounded(char* buffer, size_t size, const char* text);

// Reads an optionally signed decimal number after leading blanks, cut toward zero; 0 without a digit
// first, saturated at the 32-bit limits. A fraction and an exponent count ("2.5e3" is 2500).
int32_t ReadDecimalInteger(const char* text);

// A new CFString of text in the Mac Roman encoding; null for null text.
CFStringRef CreateMacRomanString(const char* text);

// The attribute key made from a format holding one %d and the 1-based number.
std::string AttributeKey(const char* format, int number);

// Writes string in the system encoding into buffer (at most size - 1 bytes),
// cut on a character boundary when it is longer; "" for null.
void CopyStringCut(CFStringRef string, char* buffer, size_t size);
