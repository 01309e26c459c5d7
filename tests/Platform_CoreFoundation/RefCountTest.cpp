// Reference counts of every type, freed by the last release (the sanitizer build checks leaks).
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "CFText.h"

namespace {

// Checks the reference counts of CF objects, first alone, then inside collections, then under
// several threads. The first test runs a table of makers through the same retain and release
// steps, and the next follows the counts as a dictionary and an array take and give back
// references. The threaded tests start four workers on shared objects and read the outcome only
// after joining them. Counts are compared exactly, so a reference that is lost or left over
// changes the result.
TEST(RefCount, EveryTypeStartsAtOneAndIsFreedByItsLastRelease) {
  SInt32 number = 5;
  const UInt8 bytes[] = {1, 2};
  // All callbacks are null, which is enough for a source that is created and released but never
  // added to a loop.
  CFRunLoopSourceContext context = {};
  // Each maker hands over one reference, which the loop below has to release. Some lambdas capture
  // bytes, number and context by reference, so those locals must stay declared ahead of the table
  // and in the same scope.
  const std::vector<std::pair<const char*, std::function<CFTypeRef()>>> makers = {
      {"string", [] { return CFStringCreateWithCString(nullptr, "x", kCFStringEncodingASCII); }},
      {"mutable string", [] { return CFStringCreateMutable(nullptr, 0); }},
      {"formatted string", [] { return CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%d"), 1); }},
      {"data", [&] { return CFDataCreate(nullptr, bytes, 2); }},
      {"mutable data", [] { return CFDataCreateMutable(nullptr, 0); }},
      {"number", [&] { return CFNumberCreate(nullptr, kCFNumberSInt32Type, &number); }},
      {"array", [] { return CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks); }},
      {"dictionary",
       [] {
         return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
       }},
      {"url", [] { return CFURLCreateWithString(nullptr, CFSTR("file:///tmp/"), nullptr); }},
      {"uuid", [] { return CFUUIDCreate(nullptr); }},
      {"date", [] { return CFDateCreate(nullptr, 0); }},
      {"run loop source", [&] { return CFRunLoopSourceCreate(nullptr, 0, &context); }},
      {"description", [] { return CFCopyDescription(kCFBooleanTrue); }},
      {"plist data", [] { return CFPropertyListCreateXMLData(nullptr, CFSTR("s")); }},
  };
  for (const auto& [name, make] : makers) {
    SCOPED_TRACE(name);
    CFTypeRef object = make();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(CFGetRetainCount(object), 1);
    // CFRetain returns its argument, which lets callers retain and store in one expression.
    EXPECT_EQ(CFRetain(object), object);
    EXPECT_EQ(CFGetRetainCount(object), 2);
    CFRelease(object);
    EXPECT_EQ(CFGetRetainCount(object), 1);
    // This drops the last reference, so the object must not be touched afterwards, not even to
    // read its count.
    CFRelease(object);
  }
}

TEST(RefCount, CollectionsRetainWhatTheyHoldAndReleaseItWhenFreed) {
  CFMutableStringRef value = CFStringCreateMutable(nullptr, 0);
  CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
  CFMutableDictionaryRef dict =
      CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
  CFArrayAppendValue(array, value);
  CFDictionarySetValue(dict, value, array);
  // Three holders: this function, the array, and the dictionary, which uses the string as a key.
  // The array has two, this function and the dictionary. The key is therefore retained and not
  // copied.
  EXPECT_EQ(CFGetRetainCount(value), 3);
  EXPECT_EQ(CFGetRetainCount(array), 2);
  CFRelease(dict);
  // Freeing the dictionary gives back one reference to its key and one to its value. The array
  // survives and still holds the string, which leaves 2 and 1.
  EXPECT_EQ(CFGetRetainCount(value), 2);
  EXPECT_EQ(CFGetRetainCount(array), 1);
  CFRelease(array);
  EXPECT_EQ(CFGetRetainCount(value), 1);
  CFRelease(value);
}

TEST(RefCount, ConstantsAreNeverFreed) {
  for (CFTypeRef constant : {static_cast<CFTypeRef>(CFSTR("constant")), static_cast<CFTypeRef>(kCFBooleanTrue),
                             static_cast<CFTypeRef>(kCFNull), static_cast<CFTypeRef>(CFRunLoopGetMain())}) {
    CFIndex before = CFGetRetainCount(constant);
    // Two releases without a matching retain would free an ordinary object or drive its count
    // down. For these constants the count must not move.
    CFRelease(constant);
    CFRelease(constant);
    EXPECT_EQ(CFGetRetainCount(constant), before);
  }
}

// The four threads make 80000 retain and release pairs in total. If the updates were not atomic,
// some would be lost and the final count would miss 1. This function keeps its own reference until
// after the join, so the string cannot be freed while the workers run.
TEST(RefCount, RetainAndReleaseAreAtomicAcrossThreads) {
  CFStringRef shared = CFStringCreateWithCString(nullptr, "shared", kCFStringEncodingASCII);
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([shared] {
      for (int i = 0; i < 20000; ++i) {
        CFRetain(shared);
        CFRef<CFStringRef> copy = CFRef<CFStringRef>::Adopt(CFStringCreateCopy(nullptr, shared));
        CFRelease(shared);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(CFGetRetainCount(shared), 1);
  CFRelease(shared);
}

TEST(RefCount, WorkersShareImmutableValuesAndConstants) {
  CFRef<CFURLRef> url = CFRef<CFURLRef>::Adopt(CFURLCreateWithString(nullptr, CFSTR("file:///shared/"), nullptr));
  std::vector<std::thread> workers;
  // One slot per worker, and each thread writes only its own, so plain ints need no lock. They are
  // read after the join.
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop variable changes while the workers
    // run.
    workers.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        if (!CFEqual(CFURLGetString(url.get()), CFSTR("file:///shared/"))) ++failures[t];
        // The remainder cycles from 0 to 6, so the workers keep building equal strings such as
        // 3-worker at the same time, each as its own object.
        CFRef<CFStringRef> made = CFRef<CFStringRef>::Adopt(
            CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%d-%@"), i % 7, CFSTR("worker")));
        CFRef<CFUUIDRef> uuid = CFRef<CFUUIDRef>::Adopt(CFUUIDCreate(nullptr));
        CFRef<CFDataRef> xml = CFRef<CFDataRef>::Adopt(CFPropertyListCreateXMLData(nullptr, made.get()));
        CFRef<CFTypeRef> back = CFRef<CFTypeRef>::Adopt(
            CFPropertyListCreateFromXMLData(nullptr, xml.get(), kCFPropertyListImmutable, nullptr));
        if (!CFEqual(back.get(), made.get())) ++failures[t];
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
