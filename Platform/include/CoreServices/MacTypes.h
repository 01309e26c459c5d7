// Scalar types, Pascal strings and geometry shared by every platform framework.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Fixes the widths and layouts that the other platform headers build on. The sized integers come
// from stdint.h and keep their width on every target, while Size and the count types follow the
// width of long. Strings are byte arrays that start with a length byte, and results come in a
// 16-bit form, OSErr, and a 32-bit form, OSStatus.
typedef uint8_t UInt8;
typedef int8_t SInt8;
typedef uint16_t UInt16;
typedef int16_t SInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;
typedef uint64_t UInt64;
typedef int64_t SInt64;
typedef float Float32;
typedef double Float64;
typedef SInt32 Fixed;
// Conversion keeps the low eight bits, so a mask result of 0x100 becomes 0 unless it is compared
// with zero first.
typedef unsigned char Boolean;
typedef UInt8 Byte;
typedef SInt8 SignedByte;

typedef char* Ptr;
typedef Ptr* Handle;
typedef long Size;
typedef unsigned long ByteCount;
typedef unsigned long ItemCount;
typedef unsigned long ByteOffset;
typedef void* LogicalAddress;
typedef const void* ConstLogicalAddress;

typedef SInt16 OSErr;
typedef SInt32 OSStatus;
typedef UInt32 FourCharCode;
typedef FourCharCode OSType;
typedef FourCharCode ResType;
typedef OSType* OSTypePtr;

typedef UInt16 UniChar;
typedef UniChar* UniCharPtr;
typedef unsigned long UniCharCount;
typedef SInt16 ScriptCode;
typedef SInt16 LangCode;
typedef SInt16 RegionCode;
typedef UInt32 TextEncoding;

// Byte 0 holds the length, so 256 bytes leave room for 255 characters without a terminator.
typedef unsigned char Str255[256];
typedef unsigned char Str63[64];
typedef unsigned char Str32[33];
typedef unsigned char Str31[32];
typedef unsigned char Str27[28];
typedef unsigned char Str15[16];
typedef unsigned char* StringPtr;
typedef StringPtr* StringHandle;
typedef const unsigned char* ConstStringPtr;
typedef const unsigned char* ConstStr255Param;
typedef const unsigned char* ConstStr63Param;
typedef const unsigned char* ConstStr31Param;
typedef const unsigned char* ConstStr15Param;

// A point on screen: vertical first, as the Toolbox stores it.
struct Point {
  short v;
  short h;
};
typedef struct Point Point;
typedef Point* PointPtr;

// A rectangle in integer coordinates.
struct Rect {
  // Field order matters in initializers: {10, 20, 110, 220} is 100 high and 200 wide.
  short top;
  short left;
  short bottom;
  short right;
};
typedef struct Rect Rect;
typedef Rect* RectPtr;

typedef unsigned char Style;
typedef void* SRefCon;
typedef void* URefCon;

typedef void (*ProcPtr)(void);
typedef ProcPtr UniversalProcPtr;

// Status codes are typed constants in C++, so codes from different headers mix freely.
#ifdef __cplusplus
#define MAC_STATUS_CODE(name, value) constexpr OSStatus name = value;
#else
// The semicolon is part of the macro, so uses are written without one.
#define MAC_STATUS_CODE(name, value) enum { name = value };
#endif

MAC_STATUS_CODE(noErr, 0)
enum { kNilOptions = 0 };
enum { kVariableLengthArray = 1 };
enum { kUnknownType = 0x3F3F3F3F };
