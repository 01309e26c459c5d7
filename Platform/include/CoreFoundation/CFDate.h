// CFDate: points in time as seconds since 1 January 2001 00:00 GMT.
#pragma once
#include <CoreFoundation/CFBase.h>

typedef double CFTimeInterval;
typedef CFTimeInterval CFAbsoluteTime;
typedef const struct __CFDate* CFDateRef;

CF_EXTERN_C_BEGIN

// Seconds between 1 January 1970 and 1 January 2001.
CF_EXPORT const CFTimeInterval kCFAbsoluteTimeIntervalSince1970;

// Returns the current time.
CF_EXPORT CFAbsoluteTime CFAbsoluteTimeGetCurrent(void);
// Returns the type ID of CFDate.
CF_EXPORT CFTypeID CFDateGetTypeID(void);
// Makes a date.
CF_EXPORT CFDateRef CFDateCreate(CFAllocatorRef allocator, CFAbsoluteTime at);
// Returns the date's time.
CF_EXPORT CFAbsoluteTime CFDateGetAbsoluteTime(CFDateRef theDate);
// Compares two dates.
CF_EXPORT CFComparisonResult CFDateCompare(CFDateRef theDate, CFDateRef otherDate, void* context);

CF_EXTERN_C_END
