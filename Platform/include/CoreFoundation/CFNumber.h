// CFNumber and CFBoolean: numeric and true/false values as CF objects.
#pragma once
#include <CoreFoundation/CFBase.h>

typedef const struct __CFBoolean* CFBooleanRef;
typedef const struct __CFNumber* CFNumberRef;

// The C types a CFNumber is made from and read into.
typedef enum {
  kCFNumberSInt8Type = 1,
  kCFNumberSInt16Type = 2,
  kCFNumberSInt32Type = 3,
  kCFNumberSInt64Type = 4,
  kCFNumberFloat32Type = 5,
  kCFNumberFloat64Type = 6,
  kCFNumberCharType = 7,
  kCFNumberShortType = 8,
  kCFNumberIntType = 9,
  kCFNumberLongType = 10,
  kCFNumberLongLongType = 11,
  kCFNumberFloatType = 12,
  kCFNumberDoubleType = 13,
  kCFNumberCFIndexType = 14,
  kCFNumberNSIntegerType = 15,
  kCFNumberCGFloatType = 16,
  kCFNumberMaxType = 16
} CFNumberType;

CF_EXTERN_C_BEGIN

// The two booleans.
CF_EXPORT const CFBooleanRef kCFBooleanTrue;
CF_EXPORT const CFBooleanRef kCFBooleanFalse;
// Returns the type ID of CFBoolean.
CF_EXPORT CFTypeID CFBooleanGetTypeID(void);
// Returns the boolean's value.
CF_EXPORT Boolean CFBooleanGetValue(CFBooleanRef boolean);

// Returns the type ID of CFNumber.
CF_EXPORT CFTypeID CFNumberGetTypeID(void);
// Makes a number from the value that valuePtr points to, of the given type.
CF_EXPORT CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType theType, const void* valuePtr);
// Returns the type the number was made from.
CF_EXPORT CFNumberType CFNumberGetType(CFNumberRef number);
// Returns the byte size of the number's type.
CF_EXPORT CFIndex CFNumberGetByteSize(CFNumberRef number);
// Returns true when the number holds a floating-point value.
CF_EXPORT Boolean CFNumberIsFloatType(CFNumberRef number);
// Reads the value as the given type; false when that loses information.
CF_EXPORT Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr);
// Compares two numbers by value.
CF_EXPORT CFComparisonResult CFNumberCompare(CFNumberRef number, CFNumberRef otherNumber, void* context);

CF_EXTERN_C_END
