// CFDictionary and CFMutableDictionary: key-value collections with callbacks.
#pragma once
#include <CoreFoundation/CFBase.h>

// Retains a key or value as it goes in; returns what to store.
typedef const void* (*CFDictionaryRetainCallBack)(CFAllocatorRef allocator, const void* value);
// Releases a key or value as it leaves.
typedef void (*CFDictionaryReleaseCallBack)(CFAllocatorRef allocator, const void* value);
// Describes a key or value.
typedef CFStringRef (*CFDictionaryCopyDescriptionCallBack)(const void* value);
// Compares two keys or values for equality.
typedef Boolean (*CFDictionaryEqualCallBack)(const void* value1, const void* value2);
// Hashes a key, consistently with equal.
typedef CFHashCode (*CFDictionaryHashCallBack)(const void* value);
// Called for each pair by CFDictionaryApplyFunction.
typedef void (*CFDictionaryApplierFunction)(const void* key, const void* value, void* context);

// How a dictionary treats its keys; null members mean "do nothing" / pointer identity.
typedef struct {
  CFIndex version;
  CFDictionaryRetainCallBack retain;
  CFDictionaryReleaseCallBack release;
  CFDictionaryCopyDescriptionCallBack copyDescription;
  CFDictionaryEqualCallBack equal;
  CFDictionaryHashCallBack hash;
} CFDictionaryKeyCallBacks;

// How a dictionary treats its values.
typedef struct {
  CFIndex version;
  CFDictionaryRetainCallBack retain;
  CFDictionaryReleaseCallBack release;
  CFDictionaryCopyDescriptionCallBack copyDescription;
  CFDictionaryEqualCallBack equal;
} CFDictionaryValueCallBacks;

typedef const struct __CFDictionary* CFDictionaryRef;
typedef struct __CFDictionary* CFMutableDictionaryRef;

CF_EXTERN_C_BEGIN

// Key callbacks for CF object keys (CFRetain, CFRelease, CFEqual, CFHash).
CF_EXPORT const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
// Key callbacks that store an immutable copy of each string key.
CF_EXPORT const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks;
// Value callbacks for CF object values.
CF_EXPORT const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

// Returns the type ID of CFDictionary.
CF_EXPORT CFTypeID CFDictionaryGetTypeID(void);
// Makes a dictionary of numValues pairs (later duplicates of a key win).
CF_EXPORT CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys, const void** values,
                                             CFIndex numValues, const CFDictionaryKeyCallBacks* keyCallBacks,
                                             const CFDictionaryValueCallBacks* valueCallBacks);
// Makes an immutable copy with the same callbacks.
CF_EXPORT CFDictionaryRef CFDictionaryCreateCopy(CFAllocatorRef allocator, CFDictionaryRef theDict);
// Makes an empty mutable dictionary (capacity 0 means unlimited).
CF_EXPORT CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                           const CFDictionaryKeyCallBacks* keyCallBacks,
                                                           const CFDictionaryValueCallBacks* valueCallBacks);
// Makes a mutable copy with the same callbacks.
CF_EXPORT CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef allocator, CFIndex capacity,
                                                               CFDictionaryRef theDict);
// Returns the number of pairs.
CF_EXPORT CFIndex CFDictionaryGetCount(CFDictionaryRef theDict);
// Returns 1 when the key is present, else 0.
CF_EXPORT CFIndex CFDictionaryGetCountOfKey(CFDictionaryRef theDict, const void* key);
// Returns how many values equal value.
CF_EXPORT CFIndex CFDictionaryGetCountOfValue(CFDictionaryRef theDict, const void* value);
// Returns true when the key is present.
CF_EXPORT Boolean CFDictionaryContainsKey(CFDictionaryRef theDict, const void* key);
// Returns true when some value equals value.
CF_EXPORT Boolean CFDictionaryContainsValue(CFDictionaryRef theDict, const void* value);
// Returns the key's value (not retained for the caller), null when absent.
CF_EXPORT const void* CFDictionaryGetValue(CFDictionaryRef theDict, const void* key);
// Stores the key's value in *value when present; returns whether it was.
CF_EXPORT Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef theDict, const void* key, const void** value);
// Copies all keys and values into the buffers (either may be null).
CF_EXPORT void CFDictionaryGetKeysAndValues(CFDictionaryRef theDict, const void** keys, const void** values);
// Calls applier for each pair.
CF_EXPORT void CFDictionaryApplyFunction(CFDictionaryRef theDict, CFDictionaryApplierFunction applier, void* context);

// Adds the pair when the key is absent.
CF_EXPORT void CFDictionaryAddValue(CFMutableDictionaryRef theDict, const void* key, const void* value);
// Adds the pair, or replaces the value when the key is present.
CF_EXPORT void CFDictionarySetValue(CFMutableDictionaryRef theDict, const void* key, const void* value);
// Replaces the value when the key is present.
CF_EXPORT void CFDictionaryReplaceValue(CFMutableDictionaryRef theDict, const void* key, const void* value);
// Removes the key's pair.
CF_EXPORT void CFDictionaryRemoveValue(CFMutableDictionaryRef theDict, const void* key);
// Removes every pair.
CF_EXPORT void CFDictionaryRemoveAllValues(CFMutableDictionaryRef theDict);

CF_EXTERN_C_END
