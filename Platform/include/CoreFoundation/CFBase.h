// Core Foundation base: references, sizes, ranges, allocators and the common object functions.
#pragma once
#include <MacTypes.h>
#include <stdarg.h>
#include <stdbool.h>

#ifdef __cplusplus
#define CF_EXTERN_C_BEGIN extern "C" {
#define CF_EXTERN_C_END }
#else
#define CF_EXTERN_C_BEGIN
#define CF_EXTERN_C_END
#endif
#define CF_EXPORT extern __attribute__((visibility("default")))
#define CF_INLINE static inline

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef unsigned long CFTypeID;
typedef unsigned long CFOptionFlags;
typedef unsigned long CFHashCode;
typedef signed long CFIndex;

typedef const void* CFTypeRef;
typedef const struct __CFString* CFStringRef;
typedef struct __CFString* CFMutableStringRef;
typedef CFTypeRef CFPropertyListRef;
typedef const struct __CFAllocator* CFAllocatorRef;
typedef const struct __CFNull* CFNullRef;

typedef enum { kCFCompareLessThan = -1, kCFCompareEqualTo = 0, kCFCompareGreaterThan = 1 } CFComparisonResult;

// Orders two values for sorting.
typedef CFComparisonResult (*CFComparatorFunction)(const void* val1, const void* val2, void* context);

enum { kCFNotFound = -1 };

// A run of items: first index and count.
typedef struct {
  CFIndex location;
  CFIndex length;
} CFRange;

// Makes a CFRange.
CF_INLINE CFRange CFRangeMake(CFIndex loc, CFIndex len) {
  CFRange range;
  range.location = loc;
  range.length = len;
  return range;
}

CF_EXTERN_C_BEGIN

// The allocators: every one uses the process heap; kCFAllocatorNull frees nothing.
CF_EXPORT const CFAllocatorRef kCFAllocatorDefault;
CF_EXPORT const CFAllocatorRef kCFAllocatorSystemDefault;
CF_EXPORT const CFAllocatorRef kCFAllocatorMalloc;
CF_EXPORT const CFAllocatorRef kCFAllocatorNull;
CF_EXPORT const CFAllocatorRef kCFAllocatorUseContext;

// The null singleton for collections that must hold "nothing".
CF_EXPORT const CFNullRef kCFNull;
// Returns the type ID of CFNull.
CF_EXPORT CFTypeID CFNullGetTypeID(void);

// Adds a reference to the object and returns it; the object must not be null.
CF_EXPORT CFTypeRef CFRetain(CFTypeRef cf);
// Drops a reference; the object is freed with its last reference. Null must not be passed.
CF_EXPORT void CFRelease(CFTypeRef cf);
// Returns the object's reference count.
CF_EXPORT CFIndex CFGetRetainCount(CFTypeRef cf);
// Returns the type ID of the object.
CF_EXPORT CFTypeID CFGetTypeID(CFTypeRef cf);
// Returns the allocator the object was made with (always the default here).
CF_EXPORT CFAllocatorRef CFGetAllocator(CFTypeRef cf);
// Returns true when both objects are of the same type and hold equal values.
CF_EXPORT Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2);
// Returns a hash code consistent with CFEqual.
CF_EXPORT CFHashCode CFHash(CFTypeRef cf);
// Returns a new string describing the object (the %@ text of formats).
CF_EXPORT CFStringRef CFCopyDescription(CFTypeRef cf);
// Returns a new string naming the type of a type ID.
CF_EXPORT CFStringRef CFCopyTypeIDDescription(CFTypeID typeID);
// Writes the object's description to standard error.
CF_EXPORT void CFShow(CFTypeRef obj);

CF_EXTERN_C_END
