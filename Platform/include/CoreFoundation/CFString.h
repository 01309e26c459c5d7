// CFString and CFMutableString: UTF-16 text and its conversion to the platform's encodings.
#pragma once
#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFData.h>
#include <CoreFoundation/CFDictionary.h>

typedef UInt32 CFStringEncoding;
typedef const struct __CFLocale* CFLocaleRef;

// The encodings every CFString converts to and from.
typedef enum {
  kCFStringEncodingMacRoman = 0,
  kCFStringEncodingWindowsLatin1 = 0x0500,
  kCFStringEncodingISOLatin1 = 0x0201,
  kCFStringEncodingNextStepLatin = 0x0B01,
  kCFStringEncodingASCII = 0x0600,
  kCFStringEncodingUnicode = 0x0100,
  kCFStringEncodingUTF8 = 0x08000100,
  kCFStringEncodingNonLossyASCII = 0x0BFF,
  kCFStringEncodingUTF16 = 0x0100,
  kCFStringEncodingUTF16BE = 0x10000100,
  kCFStringEncodingUTF16LE = 0x14000100,
  kCFStringEncodingUTF32 = 0x0c000100,
  kCFStringEncodingUTF32BE = 0x18000100,
  kCFStringEncodingUTF32LE = 0x1c000100
} CFStringBuiltInEncodings;

// Further encodings known by number.
enum {
  kCFStringEncodingMacJapanese = 1,
  kCFStringEncodingISOLatin2 = 0x0202,
  kCFStringEncodingISOLatin5 = 0x0209,
  kCFStringEncodingShiftJIS = 0x0A01,
  kCFStringEncodingDOSJapanese = 0x0420
};

#define kCFStringEncodingInvalidId (0xffffffffU)

// Options of the compare and find functions, combined with |.
typedef CFOptionFlags CFStringCompareFlags;
enum {
  kCFCompareCaseInsensitive = 1,
  kCFCompareBackwards = 4,
  kCFCompareAnchored = 8,
  kCFCompareNonliteral = 16,
  kCFCompareLocalized = 32,
  kCFCompareNumerically = 64
};

CF_EXTERN_C_BEGIN

// Returns an immortal string for a literal; used through CFSTR.
CF_EXPORT CFStringRef __CFStringMakeConstantString(const char* cStr);
#define CFSTR(cStr) __CFStringMakeConstantString("" cStr "")

// Returns the type ID of CFString.
CF_EXPORT CFTypeID CFStringGetTypeID(void);

// Makes a string from NUL-terminated bytes; null when they are invalid in the encoding.
CF_EXPORT CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr, CFStringEncoding encoding);
// As CFStringCreateWithCString; the bytes are copied and freed with the deallocator.
CF_EXPORT CFStringRef CFStringCreateWithCStringNoCopy(CFAllocatorRef alloc, const char* cStr, CFStringEncoding encoding,
                                                      CFAllocatorRef contentsDeallocator);
// Makes a string from bytes; a byte-order mark is honoured for UTF-16 when isExternal.
CF_EXPORT CFStringRef CFStringCreateWithBytes(CFAllocatorRef alloc, const UInt8* bytes, CFIndex numBytes,
                                              CFStringEncoding encoding, Boolean isExternalRepresentation);
// Makes a string from UTF-16 code units.
CF_EXPORT CFStringRef CFStringCreateWithCharacters(CFAllocatorRef alloc, const UniChar* chars, CFIndex numChars);
// Makes a string from a Pascal string; null when its bytes are invalid in the encoding.
CF_EXPORT CFStringRef CFStringCreateWithPascalString(CFAllocatorRef alloc, ConstStr255Param pStr,
                                                     CFStringEncoding encoding);
// Makes a string from a printf-style format (%d %ld %u %x %f %s %c %@ ...).
CF_EXPORT CFStringRef CFStringCreateWithFormat(CFAllocatorRef alloc, CFDictionaryRef formatOptions, CFStringRef format,
                                               ...);
// Same as CFStringCreateWithFormat with a va_list.
CF_EXPORT CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef alloc, CFDictionaryRef formatOptions,
                                                           CFStringRef format, va_list arguments);
// Makes a string from a range of another.
CF_EXPORT CFStringRef CFStringCreateWithSubstring(CFAllocatorRef alloc, CFStringRef str, CFRange range);
// Makes an immutable copy.
CF_EXPORT CFStringRef CFStringCreateCopy(CFAllocatorRef alloc, CFStringRef theString);
// Makes an empty mutable string (maxLength 0 means unlimited).
CF_EXPORT CFMutableStringRef CFStringCreateMutable(CFAllocatorRef alloc, CFIndex maxLength);
// Makes a mutable copy.
CF_EXPORT CFMutableStringRef CFStringCreateMutableCopy(CFAllocatorRef alloc, CFIndex maxLength, CFStringRef theString);
// Returns the string's bytes in an encoding; UTF-16 gets a byte-order mark.
CF_EXPORT CFDataRef CFStringCreateExternalRepresentation(CFAllocatorRef alloc, CFStringRef theString,
                                                         CFStringEncoding encoding, UInt8 lossByte);
// Makes a string from an external representation.
CF_EXPORT CFStringRef CFStringCreateFromExternalRepresentation(CFAllocatorRef alloc, CFDataRef data,
                                                               CFStringEncoding encoding);
// Splits a string at each occurrence of a separator; returns an array of strings.
CF_EXPORT CFArrayRef CFStringCreateArrayBySeparatingStrings(CFAllocatorRef alloc, CFStringRef theString,
                                                            CFStringRef separatorString);
// Joins an array of strings with a separator.
CF_EXPORT CFStringRef CFStringCreateByCombiningStrings(CFAllocatorRef alloc, CFArrayRef theArray,
                                                       CFStringRef separatorString);

// Returns the number of UTF-16 code units.
CF_EXPORT CFIndex CFStringGetLength(CFStringRef theString);
// Returns the code unit at an index.
CF_EXPORT UniChar CFStringGetCharacterAtIndex(CFStringRef theString, CFIndex idx);
// Copies the code units of a range into the buffer.
CF_EXPORT void CFStringGetCharacters(CFStringRef theString, CFRange range, UniChar* buffer);
// Writes the string NUL-terminated into the buffer; false when it does not fit or convert.
CF_EXPORT Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize,
                                     CFStringEncoding encoding);
// Returns an inner C string pointer when one is at hand; always null here.
CF_EXPORT const char* CFStringGetCStringPtr(CFStringRef theString, CFStringEncoding encoding);
// Writes the string as a Pascal string; false when it does not fit or convert.
CF_EXPORT Boolean CFStringGetPascalString(CFStringRef theString, StringPtr buffer, CFIndex bufferSize,
                                          CFStringEncoding encoding);
// Converts a range into bytes; returns the characters converted (lossByte 0 stops at the first
// character that cannot be converted). A null buffer only measures.
CF_EXPORT CFIndex CFStringGetBytes(CFStringRef theString, CFRange range, CFStringEncoding encoding, UInt8 lossByte,
                                   Boolean isExternalRepresentation, UInt8* buffer, CFIndex maxBufLen,
                                   CFIndex* usedBufLen);
// Returns the most bytes that length code units may need in the encoding.
CF_EXPORT CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
// Returns the system encoding (Mac Roman).
CF_EXPORT CFStringEncoding CFStringGetSystemEncoding(void);
// Returns an encoding in which the string converts quickest without loss.
CF_EXPORT CFStringEncoding CFStringGetFastestEncoding(CFStringRef theString);
// Returns the smallest encoding that holds the string without loss.
CF_EXPORT CFStringEncoding CFStringGetSmallestEncoding(CFStringRef theString);
// Returns the Mac encoding closest to the given one.
CF_EXPORT CFStringEncoding CFStringGetMostCompatibleMacStringEncoding(CFStringEncoding encoding);
// Returns true when strings can be converted to and from the encoding.
CF_EXPORT Boolean CFStringIsEncodingAvailable(CFStringEncoding encoding);
// Returns the encoding's display name.
CF_EXPORT CFStringRef CFStringGetNameOfEncoding(CFStringEncoding encoding);
// Returns the encoding's IANA character set name, null when it has none.
CF_EXPORT CFStringRef CFStringConvertEncodingToIANACharSetName(CFStringEncoding encoding);

// Compares two strings.
CF_EXPORT CFComparisonResult CFStringCompare(CFStringRef theString1, CFStringRef theString2,
                                             CFStringCompareFlags compareOptions);
// Compares a range of the first string with the whole second one.
CF_EXPORT CFComparisonResult CFStringCompareWithOptions(CFStringRef theString1, CFStringRef theString2,
                                                        CFRange rangeToCompare, CFStringCompareFlags compareOptions);
// Finds a substring; {kCFNotFound, 0} when absent.
CF_EXPORT CFRange CFStringFind(CFStringRef theString, CFStringRef stringToFind, CFStringCompareFlags compareOptions);
// Finds a substring within a range; the range found goes to *result.
CF_EXPORT Boolean CFStringFindWithOptions(CFStringRef theString, CFStringRef stringToFind, CFRange rangeToSearch,
                                          CFStringCompareFlags searchOptions, CFRange* result);
// Returns true when the string starts with the prefix.
CF_EXPORT Boolean CFStringHasPrefix(CFStringRef theString, CFStringRef prefix);
// Returns true when the string ends with the suffix.
CF_EXPORT Boolean CFStringHasSuffix(CFStringRef theString, CFStringRef suffix);
// Reads a decimal integer after leading blanks; 0 when there is none.
CF_EXPORT SInt32 CFStringGetIntValue(CFStringRef str);
// Reads a decimal number after leading blanks; 0.0 when there is none.
CF_EXPORT double CFStringGetDoubleValue(CFStringRef str);

// Appends a string.
CF_EXPORT void CFStringAppend(CFMutableStringRef theString, CFStringRef appendedString);
// Appends UTF-16 code units.
CF_EXPORT void CFStringAppendCharacters(CFMutableStringRef theString, const UniChar* chars, CFIndex numChars);
// Appends a C string in an encoding (nothing when its bytes are invalid).
CF_EXPORT void CFStringAppendCString(CFMutableStringRef theString, const char* cStr, CFStringEncoding encoding);
// Appends a Pascal string in an encoding.
CF_EXPORT void CFStringAppendPascalString(CFMutableStringRef theString, ConstStr255Param pStr,
                                          CFStringEncoding encoding);
// Appends formatted text.
CF_EXPORT void CFStringAppendFormat(CFMutableStringRef theString, CFDictionaryRef formatOptions, CFStringRef format,
                                    ...);
// Appends formatted text from a va_list.
CF_EXPORT void CFStringAppendFormatAndArguments(CFMutableStringRef theString, CFDictionaryRef formatOptions,
                                                CFStringRef format, va_list arguments);
// Inserts a string at an index.
CF_EXPORT void CFStringInsert(CFMutableStringRef str, CFIndex idx, CFStringRef insertedStr);
// Deletes a range.
CF_EXPORT void CFStringDelete(CFMutableStringRef theString, CFRange range);
// Replaces a range with a string.
CF_EXPORT void CFStringReplace(CFMutableStringRef theString, CFRange range, CFStringRef replacement);
// Replaces the whole contents.
CF_EXPORT void CFStringReplaceAll(CFMutableStringRef theString, CFStringRef replacement);
// Replaces every occurrence within a range; returns how many were replaced.
CF_EXPORT CFIndex CFStringFindAndReplace(CFMutableStringRef theString, CFStringRef stringToFind,
                                         CFStringRef replacementString, CFRange rangeToSearch,
                                         CFStringCompareFlags compareOptions);
// Removes leading and trailing occurrences of trimString.
CF_EXPORT void CFStringTrim(CFMutableStringRef theString, CFStringRef trimString);
// Removes leading and trailing white space.
CF_EXPORT void CFStringTrimWhitespace(CFMutableStringRef theString);
// Converts the string to upper case.
CF_EXPORT void CFStringUppercase(CFMutableStringRef theString, CFLocaleRef locale);
// Converts the string to lower case.
CF_EXPORT void CFStringLowercase(CFMutableStringRef theString, CFLocaleRef locale);
// Cuts the string to length, or pads it with padString from indexIntoPad.
CF_EXPORT void CFStringPad(CFMutableStringRef theString, CFStringRef padString, CFIndex length, CFIndex indexIntoPad);

// Writes the string itself to standard error.
CF_EXPORT void CFShowStr(CFStringRef str);

CF_EXTERN_C_END
