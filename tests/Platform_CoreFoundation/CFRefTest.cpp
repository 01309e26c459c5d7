// CFRef: adopting, retaining, moving, releasing and out parameters.
#include <gtest/gtest.h>

#include <utility>

#include "CFText.h"

namespace {

TEST(CFRefHolder, OwnsExactlyOneReference) {
  CFStringRef raw = CFStringCreateWithCString(nullptr, "held", kCFStringEncodingASCII);
  CFRetain(raw);  // our own reference, to watch the count
  {
    CFRef<CFStringRef> adopted = CFRef<CFStringRef>::Adopt(raw);
    EXPECT_EQ(CFGetRetainCount(raw), 2);
    CFRef<CFStringRef> retained = CFRef<CFStringRef>::Retain(raw);
    EXPECT_EQ(CFGetRetainCount(raw), 3);
    CFRef<CFStringRef> moved = std::move(retained);
    EXPECT_FALSE(retained);
    EXPECT_EQ(moved.get(), raw);
    EXPECT_EQ(CFGetRetainCount(raw), 3);
    moved = std::move(adopted);
    EXPECT_EQ(CFGetRetainCount(raw), 2);
  }
  EXPECT_EQ(CFGetRetainCount(raw), 1);

  CFRef<CFStringRef> holder = CFRef<CFStringRef>::Retain(raw);
  CFStringRef given = holder.release();
  EXPECT_FALSE(holder);
  EXPECT_EQ(CFGetRetainCount(raw), 2);
  CFRelease(given);
  holder.reset(CFStringCreateCopy(nullptr, raw));
  EXPECT_EQ(CFGetRetainCount(raw), 2);  // an immutable copy is the same object
  holder.reset();
  EXPECT_EQ(CFGetRetainCount(raw), 1);
  CFRelease(raw);

  CFRef<CFDataRef> empty = CFRef<CFDataRef>::Retain(nullptr);
  EXPECT_FALSE(empty);
}

TEST(CFRefHolder, OutPtrTakesACreatedReference) {
  CFRef<CFDataRef> data = CFRef<CFDataRef>::Adopt(CFDataCreate(nullptr, nullptr, 0));
  CFRef<CFStringRef> error;
  CFRef<CFTypeRef> plist = CFRef<CFTypeRef>::Adopt(
      CFPropertyListCreateFromXMLData(nullptr, data.get(), kCFPropertyListImmutable, error.OutPtr()));
  EXPECT_FALSE(plist);
  ASSERT_TRUE(error);
  EXPECT_EQ(CFGetRetainCount(error.get()), 1);
}

}  // namespace
