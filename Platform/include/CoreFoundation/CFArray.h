// CFArray and CFMutableArray: ordered collections of values with callbacks.
#pragma once
#include <CoreFoundation/CFBase.h>

// Retains a value as it goes into the collection; returns the value to store.
typedef const void* (*CFArrayRetainCallBack)(CFAllocatorRef allocator, const void* value);
// Releases a value as it leaves the collection.
typedef void (*CFArrayReleaseCallBack)(CFAllocatorRef allocator, const void* value);
// Describes a value.
typedef CFStringRef (*CFArrayCopyDescriptionCallBack)(const void* value);
// Compares two values for equality.
typedef Boolean (*CFArrayEqualCallBack)(const void* value1, const void* value2);
// Called for each value by CFArrayApplyFunction.
typedef void (*CFArrayApplierFunction)(const void* value, void* context);

// How an array treats its values; null members mean "do nothing" / pointer equality.
typedef struct {
  CFIndex version;
  CFArrayRetainCallBack retain;
  CFArrayReleaseCallBack release;
  CFArrayCopyDescriptionCallBack copyDescription;
  CFArrayEqualCallBack equal;
} CFArrayCallBacks;

typedef const struct __CFArray* CFArrayRef;
typedef struct __CFArray* CFMutableArrayRef;

CF_EXTERN_C_BEGIN

// Callbacks for arrays of CF objects (CFRetain, CFRelease, CFEqual).
CF_EXPORT const CFArrayCallBacks kCFTypeArrayCallBacks;

// Returns the type ID of CFArray.
CF_EXPORT CFTypeID CFArrayGetTypeID(void);
// Makes an array of numValues values (callBacks null: plain pointers).
CF_EXPORT CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex numValues,
                                   const CFArrayCallBacks* callBacks);
// Makes an immutable copy with the same callbacks.
CF_EXPORT CFArrayRef CFArrayCreateCopy(CFAllocatorRef allocator, CFArrayRef theArray);
// Makes an empty mutable array (capacity 0 means unlimited).
CF_EXPORT CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                 const CFArrayCallBacks* callBacks);
// Makes a mutable copy with the same callbacks.
CF_EXPORT CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef allocator, CFIndex capacity, CFArrayRef theArray);
// Returns the number of values.
CF_EXPORT CFIndex CFArrayGetCount(CFArrayRef theArray);
// Returns the value at an index (not retained for the caller).
CF_EXPORT const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx);
// Copies the values of a range into the buffer.
CF_EXPORT void CFArrayGetValues(CFArrayRef theArray, CFRange range, const void** values);
// Returns true when the range holds a value equal to value.
CF_EXPORT Boolean CFArrayContainsValue(CFArrayRef theArray, CFRange range, const void* value);
// Returns the first index of an equal value in the range, or kCFNotFound.
CF_EXPORT CFIndex CFArrayGetFirstIndexOfValue(CFArrayRef theArray, CFRange range, const void* value);
// Returns the last index of an equal value in the range, or kCFNotFound.
CF_EXPORT CFIndex CFArrayGetLastIndexOfValue(CFArrayRef theArray, CFRange range, const void* value);
// Returns how many values in the range equal value.
CF_EXPORT CFIndex CFArrayGetCountOfValue(CFArrayRef theArray, CFRange range, const void* value);
// Calls applier for each value of the range.
CF_EXPORT void CFArrayApplyFunction(CFArrayRef theArray, CFRange range, CFArrayApplierFunction applier, void* context);
// Binary search in a sorted range; returns where value is or would go.
CF_EXPORT CFIndex CFArrayBSearchValues(CFArrayRef theArray, CFRange range, const void* value,
                                       CFComparatorFunction comparator, void* context);

// Appends a value.
CF_EXPORT void CFArrayAppendValue(CFMutableArrayRef theArray, const void* value);
// Inserts a value at an index.
CF_EXPORT void CFArrayInsertValueAtIndex(CFMutableArrayRef theArray, CFIndex idx, const void* value);
// Replaces the value at an index (idx == count appends).
CF_EXPORT void CFArraySetValueAtIndex(CFMutableArrayRef theArray, CFIndex idx, const void* value);
// Removes the value at an index.
CF_EXPORT void CFArrayRemoveValueAtIndex(CFMutableArrayRef theArray, CFIndex idx);
// Removes every value.
CF_EXPORT void CFArrayRemoveAllValues(CFMutableArrayRef theArray);
// Replaces a range with newCount values.
CF_EXPORT void CFArrayReplaceValues(CFMutableArrayRef theArray, CFRange range, const void** newValues,
                                    CFIndex newCount);
// Swaps two values.
CF_EXPORT void CFArrayExchangeValuesAtIndices(CFMutableArrayRef theArray, CFIndex idx1, CFIndex idx2);
// Appends a range of another array's values.
CF_EXPORT void CFArrayAppendArray(CFMutableArrayRef theArray, CFArrayRef otherArray, CFRange otherRange);
// Sorts a range with a comparator (stable).
CF_EXPORT void CFArraySortValues(CFMutableArrayRef theArray, CFRange range, CFComparatorFunction comparator,
                                 void* context);

CF_EXTERN_C_END
