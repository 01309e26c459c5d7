// CFArray and CFDictionary: contents, callbacks, copies and mutation.
#include <gtest/gtest.h>

#include <vector>

#include "CFText.h"

namespace {

// Counts the callbacks an untyped collection makes.
struct CallbackLog {
  int retains = 0;
  int releases = 0;
};
CallbackLog gLog;

const void* CountRetain(CFAllocatorRef, const void* value) {
  ++gLog.retains;
  return value;
}
void CountRelease(CFAllocatorRef, const void*) { ++gLog.releases; }

CFComparisonResult CompareStrings(const void* a, const void* b, void*) {
  return CFStringCompare(static_cast<CFStringRef>(a), static_cast<CFStringRef>(b), 0);
}

TEST(Array, HoldsRetainedValuesAndEditsInPlace) {
  CFRef<CFMutableArrayRef> array =
      CFRef<CFMutableArrayRef>::Adopt(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
  CFRef<CFStringRef> b = Str("b");
  CFArrayAppendValue(array.get(), b.get());
  EXPECT_EQ(CFGetRetainCount(b.get()), 2);
  CFArrayAppendValue(array.get(), CFSTR("c"));
  CFArrayInsertValueAtIndex(array.get(), 0, CFSTR("a"));
  CFArrayAppendValue(array.get(), Str("b").get());
  ASSERT_EQ(CFArrayGetCount(array.get()), 4);
  CFRange all = CFRangeMake(0, 4);
  EXPECT_EQ(CFArrayGetFirstIndexOfValue(array.get(), all, CFSTR("b")), 1);
  EXPECT_EQ(CFArrayGetLastIndexOfValue(array.get(), all, CFSTR("b")), 3);
  EXPECT_EQ(CFArrayGetCountOfValue(array.get(), all, CFSTR("b")), 2);
  EXPECT_FALSE(CFArrayContainsValue(array.get(), all, CFSTR("z")));

  CFArraySortValues(array.get(), all, CompareStrings, nullptr);
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array.get(), 3))), "c");
  EXPECT_EQ(CFArrayBSearchValues(array.get(), all, CFSTR("bb"), CompareStrings, nullptr), 3);
  CFArrayExchangeValuesAtIndices(array.get(), 0, 3);
  CFArraySetValueAtIndex(array.get(), 1, CFSTR("x"));
  CFArrayRemoveValueAtIndex(array.get(), 2);
  EXPECT_EQ(CFArrayGetCount(array.get()), 3);
  EXPECT_EQ(CFGetRetainCount(b.get()), 1);

  EXPECT_EQ(CFArrayGetValueAtIndex(array.get(), 3), nullptr);
  CFArrayRemoveValueAtIndex(array.get(), 7);
  CFArrayRemoveAllValues(array.get());
  EXPECT_EQ(CFArrayGetCount(array.get()), 0);
}

TEST(Array, CopiesAndEquality) {
  const void* values[] = {CFSTR("x"), CFSTR("y")};
  CFRef<CFArrayRef> array = CFRef<CFArrayRef>::Adopt(CFArrayCreate(nullptr, values, 2, &kCFTypeArrayCallBacks));
  CFRef<CFArrayRef> copy = CFRef<CFArrayRef>::Adopt(CFArrayCreateCopy(nullptr, array.get()));
  EXPECT_EQ(copy.get(), array.get());  // an immutable copy is the same object
  CFRef<CFMutableArrayRef> mutableCopy =
      CFRef<CFMutableArrayRef>::Adopt(CFArrayCreateMutableCopy(nullptr, 0, array.get()));
  EXPECT_TRUE(CFEqual(mutableCopy.get(), array.get()));
  CFArrayAppendArray(mutableCopy.get(), array.get(), CFRangeMake(1, 1));
  EXPECT_FALSE(CFEqual(mutableCopy.get(), array.get()));
  EXPECT_EQ(CFArrayGetCount(mutableCopy.get()), 3);
  CFArrayAppendValue(const_cast<CFMutableArrayRef>(array.get()), CFSTR("z"));
  EXPECT_EQ(CFArrayGetCount(array.get()), 2);
}

TEST(Array, CustomCallbacksSeeEveryValue) {
  gLog = {};
  CFArrayCallBacks callBacks = {0, CountRetain, CountRelease, nullptr, nullptr};
  int values[3];
  {
    CFRef<CFMutableArrayRef> array = CFRef<CFMutableArrayRef>::Adopt(CFArrayCreateMutable(nullptr, 0, &callBacks));
    for (int& value : values) CFArrayAppendValue(array.get(), &value);
    CFArraySetValueAtIndex(array.get(), 0, &values[2]);
    EXPECT_EQ(CFArrayGetFirstIndexOfValue(array.get(), CFRangeMake(0, 3), &values[2]), 0);
  }
  EXPECT_EQ(gLog.retains, 4);
  EXPECT_EQ(gLog.releases, 4);

  CFRef<CFMutableArrayRef> plain = CFRef<CFMutableArrayRef>::Adopt(CFArrayCreateMutable(nullptr, 0, nullptr));
  CFArrayAppendValue(plain.get(), &values[0]);
  EXPECT_EQ(CFArrayGetValueAtIndex(plain.get(), 0), &values[0]);
}

TEST(Dictionary, SetAddReplaceRemove) {
  CFRef<CFMutableDictionaryRef> dict = CFRef<CFMutableDictionaryRef>::Adopt(
      CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  CFDictionarySetValue(dict.get(), CFSTR("PageSize"), CFSTR("A4"));
  CFDictionaryAddValue(dict.get(), Str("PageSize").get(), CFSTR("Letter"));  // kept: key exists
  CFDictionaryReplaceValue(dict.get(), CFSTR("Missing"), CFSTR("x"));        // ignored: key absent
  EXPECT_EQ(CFDictionaryGetCount(dict.get()), 1);
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFDictionaryGetValue(dict.get(), Str("PageSize").get()))), "A4");
  CFDictionaryReplaceValue(dict.get(), CFSTR("PageSize"), CFSTR("Legal"));
  const void* value = nullptr;
  ASSERT_TRUE(CFDictionaryGetValueIfPresent(dict.get(), CFSTR("PageSize"), &value));
  EXPECT_EQ(Text(static_cast<CFStringRef>(value)), "Legal");
  EXPECT_FALSE(CFDictionaryGetValueIfPresent(dict.get(), CFSTR("pagesize"), &value));
  EXPECT_TRUE(CFDictionaryContainsValue(dict.get(), CFSTR("Legal")));

  for (int i = 0; i < 200; ++i) {
    CFRef<CFNumberRef> key = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberIntType, &i));
    CFDictionarySetValue(dict.get(), key.get(), key.get());
  }
  int probe = 150;
  CFRef<CFNumberRef> key = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberIntType, &probe));
  EXPECT_TRUE(CFEqual(CFDictionaryGetValue(dict.get(), key.get()), key.get()));
  CFDictionaryRemoveValue(dict.get(), key.get());
  EXPECT_FALSE(CFDictionaryContainsKey(dict.get(), key.get()));
  EXPECT_EQ(CFDictionaryGetCount(dict.get()), 200);

  std::vector<const void*> keys(200), values(200);
  CFDictionaryGetKeysAndValues(dict.get(), keys.data(), values.data());
  CFDictionaryRemoveAllValues(dict.get());
  EXPECT_EQ(CFDictionaryGetCount(dict.get()), 0);
}

TEST(Dictionary, CopyStringKeysAreCopiedAndEqualityIsByValue) {
  CFRef<CFMutableDictionaryRef> dict = CFRef<CFMutableDictionaryRef>::Adopt(
      CFDictionaryCreateMutable(nullptr, 0, &kCFCopyStringDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  CFRef<CFMutableStringRef> key = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutableCopy(nullptr, 0, CFSTR("Key")));
  CFDictionarySetValue(dict.get(), key.get(), kCFBooleanTrue);
  CFStringAppend(key.get(), CFSTR("Changed"));
  EXPECT_TRUE(CFDictionaryContainsKey(dict.get(), CFSTR("Key")));

  const void* keys[] = {CFSTR("Key")};
  const void* values[] = {kCFBooleanTrue};
  CFRef<CFDictionaryRef> other = CFRef<CFDictionaryRef>::Adopt(
      CFDictionaryCreate(nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  EXPECT_TRUE(CFEqual(dict.get(), other.get()));
  CFRef<CFMutableDictionaryRef> copy =
      CFRef<CFMutableDictionaryRef>::Adopt(CFDictionaryCreateMutableCopy(nullptr, 0, other.get()));
  CFDictionarySetValue(copy.get(), CFSTR("Key"), kCFBooleanFalse);
  EXPECT_FALSE(CFEqual(copy.get(), other.get()));
  EXPECT_TRUE(CFBooleanGetValue(static_cast<CFBooleanRef>(CFDictionaryGetValue(other.get(), CFSTR("Key")))));
}

}  // namespace
