// Property list deep copies and validity checks.
#include <CoreFoundation/CFPropertyList.h>

#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFDate.h>
#include <CoreFoundation/CFDictionary.h>
#include <CoreFoundation/CFNumber.h>

#include <vector>

#include "CFPropertyListLimits.h"

namespace {

// Checks that a tree of Core Foundation values is built only from property list types, and makes
// deep copies of such trees. Both public functions start a recursive walk at depth 0 and go one
// deeper for each array item or dictionary value, so a value at depth 512 is still taken and one
// at 513 is refused. The two walks accept the same types, but only the check looks at the format.
// The first refused value ends the walk and makes the whole result false or null.
bool IsValid(CFTypeRef value, CFPropertyListFormat format, int depth) {
  if (value == nullptr || depth > cf::kMaxPropertyListDepth) return false;
  CFTypeID type = CFGetTypeID(value);
  if (type == CFStringGetTypeID() || type == CFDataGetTypeID()) return true;
  if (type == CFNumberGetTypeID() || type == CFBooleanGetTypeID() || type == CFDateGetTypeID()) {
    // OpenStep text can express only strings, data, arrays and dictionaries, so these three types
    // pass for the other formats alone.
    return format != kCFPropertyListOpenStepFormat;
  }
  if (type == CFArrayGetTypeID()) {
    CFArrayRef array = static_cast<CFArrayRef>(value);
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
      if (!IsValid(CFArrayGetValueAtIndex(array, i), format, depth + 1)) return false;
    }
    return true;
  }
  if (type == CFDictionaryGetTypeID()) {
    CFDictionaryRef dict = static_cast<CFDictionaryRef>(value);
    CFIndex count = CFDictionaryGetCount(dict);
    std::vector<const void*> keys(count), values(count);
    CFDictionaryGetKeysAndValues(dict, keys.data(), values.data());
    for (CFIndex i = 0; i < count; ++i) {
      if (!keys[i] || CFGetTypeID(keys[i]) != CFStringGetTypeID() || !IsValid(values[i], format, depth + 1)) {
        return false;
      }
    }
    return true;
  }
  return false;
}

// Returns a reference the caller must release, or null when some part of the tree cannot be
// copied. Any option but kCFPropertyListImmutable gives mutable containers at every level, while
// strings and data turn mutable only with the leaves option.
CFTypeRef DeepCopy(CFTypeRef value, CFOptionFlags mutability, int depth) {
  if (value == nullptr || depth > cf::kMaxPropertyListDepth) return nullptr;
  CFTypeID type = CFGetTypeID(value);
  bool mutableLeaves = mutability == kCFPropertyListMutableContainersAndLeaves;
  bool mutableContainers = mutability != kCFPropertyListImmutable;
  if (type == CFStringGetTypeID()) {
    CFStringRef string = static_cast<CFStringRef>(value);
    return mutableLeaves ? static_cast<CFTypeRef>(CFStringCreateMutableCopy(nullptr, 0, string))
                         : CFStringCreateCopy(nullptr, string);
  }
  if (type == CFDataGetTypeID()) {
    CFDataRef data = static_cast<CFDataRef>(value);
    return mutableLeaves ? static_cast<CFTypeRef>(CFDataCreateMutableCopy(nullptr, 0, data))
                         : CFDataCreateCopy(nullptr, data);
  }
  if (type == CFNumberGetTypeID() || type == CFBooleanGetTypeID() || type == CFDateGetTypeID()) {
    // Values of these types cannot change, so the copy shares them; the retain gives the caller a
    // reference to release, as the other branches do.
    return CFRetain(value);
  }
  if (type == CFArrayGetTypeID()) {
    CFArrayRef array = static_cast<CFArrayRef>(value);
    CFMutableArrayRef copy = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
      CFTypeRef item = DeepCopy(CFArrayGetValueAtIndex(array, i), mutability, depth + 1);
      if (!item) {
        CFRelease(copy);
        return nullptr;
      }
      CFArrayAppendValue(copy, item);
      // The array holds its own reference through its callbacks, so keeping the one from DeepCopy
      // would leak the item.
      CFRelease(item);
    }
    if (mutableContainers) return copy;
    CFArrayRef result = CFArrayCreateCopy(nullptr, copy);
    CFRelease(copy);
    return result;
  }
  if (type == CFDictionaryGetTypeID()) {
    CFDictionaryRef dict = static_cast<CFDictionaryRef>(value);
    CFIndex count = CFDictionaryGetCount(dict);
    std::vector<const void*> keys(count), values(count);
    CFDictionaryGetKeysAndValues(dict, keys.data(), values.data());
    CFMutableDictionaryRef copy =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    for (CFIndex i = 0; i < count; ++i) {
      // Keys stay immutable even with mutable leaves, since changing a key inside the dictionary
      // would break its lookup.
      CFTypeRef key = keys[i] && CFGetTypeID(keys[i]) == CFStringGetTypeID()
                          ? CFStringCreateCopy(nullptr, static_cast<CFStringRef>(keys[i]))
                          : nullptr;
      // A null item stands for a refused key or a failed value, so one cleanup path serves both.
      CFTypeRef item = key ? DeepCopy(values[i], mutability, depth + 1) : nullptr;
      if (!item) {
        if (key) CFRelease(key);
        CFRelease(copy);
        return nullptr;
      }
      CFDictionarySetValue(copy, key, item);
      CFRelease(key);
      CFRelease(item);
    }
    if (mutableContainers) return copy;
    CFDictionaryRef result = CFDictionaryCreateCopy(nullptr, copy);
    CFRelease(copy);
    return result;
  }
  return nullptr;
}

}  // namespace

CFPropertyListRef CFPropertyListCreateDeepCopy(CFAllocatorRef, CFPropertyListRef propertyList,
                                               CFOptionFlags mutabilityOption) {
  return DeepCopy(propertyList, mutabilityOption, 0);
}

Boolean CFPropertyListIsValid(CFPropertyListRef plist, CFPropertyListFormat format) {
  return IsValid(plist, format, 0);
}
