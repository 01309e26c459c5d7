// CFData and CFMutableData: immutable and growable byte buffers.
#pragma once
#include <CoreFoundation/CFBase.h>

typedef const struct __CFData* CFDataRef;
typedef struct __CFData* CFMutableDataRef;

CF_EXTERN_C_BEGIN

// Returns the type ID of CFData.
CF_EXPORT CFTypeID CFDataGetTypeID(void);
// Makes data holding a copy of the bytes.
CF_EXPORT CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
// Makes data from bytes the caller gives away; they are freed with bytesDeallocator
// (kCFAllocatorNull: never freed).
CF_EXPORT CFDataRef CFDataCreateWithBytesNoCopy(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length,
                                                CFAllocatorRef bytesDeallocator);
// Makes an immutable copy.
CF_EXPORT CFDataRef CFDataCreateCopy(CFAllocatorRef allocator, CFDataRef theData);
// Makes empty mutable data (capacity 0 means unlimited).
CF_EXPORT CFMutableDataRef CFDataCreateMutable(CFAllocatorRef allocator, CFIndex capacity);
// Makes a mutable copy.
CF_EXPORT CFMutableDataRef CFDataCreateMutableCopy(CFAllocatorRef allocator, CFIndex capacity, CFDataRef theData);
// Returns the number of bytes.
CF_EXPORT CFIndex CFDataGetLength(CFDataRef theData);
// Returns a pointer to the bytes (valid until the data changes or goes).
CF_EXPORT const UInt8* CFDataGetBytePtr(CFDataRef theData);
// Returns a writable pointer to the bytes.
CF_EXPORT UInt8* CFDataGetMutableBytePtr(CFMutableDataRef theData);
// Copies a range of bytes into the buffer.
CF_EXPORT void CFDataGetBytes(CFDataRef theData, CFRange range, UInt8* buffer);
// Sets the length; new bytes are zero.
CF_EXPORT void CFDataSetLength(CFMutableDataRef theData, CFIndex length);
// Grows the length by extraLength zero bytes.
CF_EXPORT void CFDataIncreaseLength(CFMutableDataRef theData, CFIndex extraLength);
// Appends bytes.
CF_EXPORT void CFDataAppendBytes(CFMutableDataRef theData, const UInt8* bytes, CFIndex length);
// Replaces a range with other bytes.
CF_EXPORT void CFDataReplaceBytes(CFMutableDataRef theData, CFRange range, const UInt8* newBytes, CFIndex newLength);
// Deletes a range.
CF_EXPORT void CFDataDeleteBytes(CFMutableDataRef theData, CFRange range);

CF_EXTERN_C_END
