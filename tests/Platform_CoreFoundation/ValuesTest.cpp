// CFNumber, CFBoolean, CFData, CFUUID and CFDate.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "CFText.h"

namespace {

// Covers the Core Foundation value types: numbers, booleans, raw data, UUIDs and dates. The number
// test reads values back in other types and relies on the return value to tell exact conversions
// from lossy ones. The data test chains edits on one buffer, so its offsets depend on the edits
// before them. The UUID tests compare values generated on both sides of a fork, then check text
// and byte forms against each other, and the date test pins the zero point of absolute time.
TEST(Number, ValuesConvertAndReportLoss) {
  SInt32 big = 70000;
  CFRef<CFNumberRef> number = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberSInt32Type, &big));
  SInt16 small = 0;
  // 70000 is above the SInt16 maximum of 32767, so the call reports the loss by returning false.
  EXPECT_FALSE(CFNumberGetValue(number.get(), kCFNumberSInt16Type, &small));
  SInt64 wide = 0;
  EXPECT_TRUE(CFNumberGetValue(number.get(), kCFNumberSInt64Type, &wide));
  EXPECT_EQ(wide, 70000);
  double real = 0;
  EXPECT_TRUE(CFNumberGetValue(number.get(), kCFNumberDoubleType, &real));
  EXPECT_EQ(real, 70000.0);
  EXPECT_FALSE(CFNumberIsFloatType(number.get()));
  SInt64 largest = INT64_MAX;
  CFRef<CFNumberRef> largestNumber = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberSInt64Type, &largest));
  EXPECT_FALSE(CFNumberGetValue(largestNumber.get(), kCFNumberDoubleType, &real));  // 2^63 is not exact
  EXPECT_EQ(CFNumberGetType(number.get()), kCFNumberSInt32Type);

  int plain = 1;
  CFRef<CFNumberRef> fromInt = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberIntType, &plain));
  // The type reported is the fixed-width one, so a number created with the C int type comes back
  // as SInt32.
  EXPECT_EQ(CFNumberGetType(fromInt.get()), kCFNumberSInt32Type);

  double fraction = 2.75;
  CFRef<CFNumberRef> floating = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberDoubleType, &fraction));
  int truncated = 0;
  // A false result does not mean the output is untouched: the fraction is cut off and 2 is still
  // stored. Likewise 1e300 below is clamped to INT_MAX.
  EXPECT_FALSE(CFNumberGetValue(floating.get(), kCFNumberIntType, &truncated));
  EXPECT_EQ(truncated, 2);
  double huge = 1e300;
  CFRef<CFNumberRef> hugeNumber = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberDoubleType, &huge));
  EXPECT_FALSE(CFNumberGetValue(hugeNumber.get(), kCFNumberSInt32Type, &truncated));
  EXPECT_EQ(truncated, INT_MAX);

  // Equality goes by value, not by storage type: the double 2.0 equals the 8-bit 2. The hashes
  // therefore have to match too, or equal numbers would be missed as dictionary keys.
  double two = 2.0;
  SInt8 twoInt = 2;
  CFRef<CFNumberRef> a = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberFloat64Type, &two));
  CFRef<CFNumberRef> b = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberSInt8Type, &twoInt));
  EXPECT_TRUE(CFEqual(a.get(), b.get()));
  EXPECT_EQ(CFHash(a.get()), CFHash(b.get()));
  EXPECT_EQ(CFNumberCompare(a.get(), floating.get(), nullptr), kCFCompareLessThan);
}

TEST(Boolean, TwoConstants) {
  EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
  EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse));
  EXPECT_EQ(CFGetTypeID(kCFBooleanTrue), CFBooleanGetTypeID());
  // CFRetain returns its argument, so this pair is balanced, and the constant must still be usable
  // on the next line.
  CFRelease(CFRetain(kCFBooleanTrue));
  EXPECT_FALSE(CFEqual(kCFBooleanTrue, kCFBooleanFalse));
}

TEST(Data, MutableDataEdits) {
  const UInt8 bytes[] = {1, 2, 3, 4, 5};
  CFRef<CFMutableDataRef> data = CFRef<CFMutableDataRef>::Adopt(CFDataCreateMutable(nullptr, 0));
  CFDataAppendBytes(data.get(), bytes, 5);
  // Replacing the two bytes at 1 with a single 1 turns {1, 2, 3, 4, 5} into {1, 1, 4, 5}; deleting
  // the first byte then leaves {1, 4, 5}.
  CFDataReplaceBytes(data.get(), CFRangeMake(1, 2), bytes, 1);
  CFDataDeleteBytes(data.get(), CFRangeMake(0, 1));
  const UInt8 expected[] = {1, 4, 5};
  ASSERT_EQ(CFDataGetLength(data.get()), 3);
  EXPECT_EQ(std::memcmp(CFDataGetBytePtr(data.get()), expected, 3), 0);
  // The added bytes have to read as zero, giving {1, 4, 5, 0, 0}.
  CFDataIncreaseLength(data.get(), 2);
  EXPECT_EQ(CFDataGetBytePtr(data.get())[4], 0);
  // Growing the buffer may move it while the source pointer still refers to the old place, so the
  // bytes must survive that. The second copy starts at 5, which puts its 4 at index 6.
  CFDataAppendBytes(data.get(), CFDataGetBytePtr(data.get()), 5);  // from itself
  EXPECT_EQ(CFDataGetLength(data.get()), 10);
  EXPECT_EQ(CFDataGetBytePtr(data.get())[6], 4);
  CFDataReplaceBytes(data.get(), CFRangeMake(8, 9), bytes, 1);  // out of range: unchanged
  EXPECT_EQ(CFDataGetLength(data.get()), 10);
  CFRef<CFDataRef> copy = CFRef<CFDataRef>::Adopt(CFDataCreateCopy(nullptr, data.get()));
  EXPECT_TRUE(CFEqual(copy.get(), data.get()));
  // The copy is immutable, so it gives out no writable pointer even when cast to the mutable type.
  EXPECT_EQ(CFDataGetMutableBytePtr(const_cast<CFMutableDataRef>(copy.get())), nullptr);
}

// A generator seeded once would hand a forked child the parent's next UUIDs.
TEST(UUID, EveryOneIsFreshEvenAfterAFork) {
  // Creating one UUID before the fork makes sure that any generator state already exists and is
  // inherited by the child.
  CFRef<CFUUIDRef> first = CFRef<CFUUIDRef>::Adopt(CFUUIDCreate(nullptr));
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CFUUIDBytes bytes = CFUUIDGetUUIDBytes(CFUUIDCreate(nullptr));
    // _exit ends the child without running exit handlers or flushing buffers inherited from the
    // parent, so the test run is not finished or printed twice.
    _exit(write(pipeEnds[1], &bytes, sizeof bytes) == sizeof bytes ? 0 : 1);
  }
  // The parent must close its own write end before reading. Otherwise a child that died without
  // writing would leave the read waiting forever instead of seeing end of file.
  close(pipeEnds[1]);
  CFUUIDBytes theirs{};
  EXPECT_EQ(read(pipeEnds[0], &theirs, sizeof theirs), static_cast<ssize_t>(sizeof theirs));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  CFUUIDBytes ours = CFUUIDGetUUIDBytes(CFRef<CFUUIDRef>::Adopt(CFUUIDCreate(nullptr)).get());
  EXPECT_NE(std::memcmp(&ours, &theirs, sizeof ours), 0);
  EXPECT_EQ(theirs.byte6 >> 4, 4);       // version 4: random
  EXPECT_EQ(theirs.byte8 & 0xC0, 0x80);  // RFC 4122 variant
}

TEST(UUID, StringFormsBytesAndConstants) {
  CFRef<CFUUIDRef> random = CFRef<CFUUIDRef>::Adopt(CFUUIDCreate(nullptr));
  CFRef<CFUUIDRef> other = CFRef<CFUUIDRef>::Adopt(CFUUIDCreate(nullptr));
  EXPECT_FALSE(CFEqual(random.get(), other.get()));
  CFRef<CFStringRef> text = CFRef<CFStringRef>::Adopt(CFUUIDCreateString(nullptr, random.get()));
  std::string form = Text(text.get());
  // 32 hex digits and 4 hyphens make 36. The assertion also guards form[14], the first digit of
  // the third group, which holds the version.
  ASSERT_EQ(form.size(), 36u);
  EXPECT_EQ(form.find_first_of("abcdef"), std::string::npos);
  EXPECT_EQ(form[14], '4');

  // Lowercase input is accepted, while the text created from it further down comes out in
  // uppercase.
  CFRef<CFUUIDRef> parsed =
      CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(nullptr, CFSTR("dd6a5c2c-5bd3-11d8-a8d9-000a95891e7a")));
  ASSERT_TRUE(parsed);
  CFUUIDRef constant = CFUUIDGetConstantUUIDWithBytes(nullptr, 0xDD, 0x6A, 0x5C, 0x2C, 0x5B, 0xD3, 0x11, 0xD8, 0xA8,
                                                      0xD9, 0x00, 0x0A, 0x95, 0x89, 0x1E, 0x7A);
  EXPECT_TRUE(CFEqual(parsed.get(), constant));
  // Asking again with the same bytes must return the same object, so this compares pointers.
  EXPECT_EQ(constant, CFUUIDGetConstantUUIDWithBytes(nullptr, 0xDD, 0x6A, 0x5C, 0x2C, 0x5B, 0xD3, 0x11, 0xD8, 0xA8,
                                                     0xD9, 0x00, 0x0A, 0x95, 0x89, 0x1E, 0x7A));
  CFUUIDBytes bytes = CFUUIDGetUUIDBytes(constant);
  EXPECT_EQ(bytes.byte0, 0xDD);
  EXPECT_EQ(bytes.byte15, 0x7A);
  CFRef<CFUUIDRef> fromBytes = CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromUUIDBytes(nullptr, bytes));
  EXPECT_TRUE(CFEqual(fromBytes.get(), constant));
  CFRef<CFStringRef> upper = CFRef<CFStringRef>::Adopt(CFUUIDCreateString(nullptr, parsed.get()));
  EXPECT_EQ(Text(upper.get()), "DD6A5C2C-5BD3-11D8-A8D9-000A95891E7A");

  // In order: no text, missing hyphens, a final G that is not a hex digit, and an underscore where
  // the last hyphen belongs.
  for (const char* bad : {"", "DD6A5C2C5BD311D8A8D9000A95891E7A", "DD6A5C2C-5BD3-11D8-A8D9-000A95891E7G",
                          "DD6A5C2C-5BD3-11D8-A8D9_000A95891E7A"}) {
    EXPECT_EQ(CFUUIDCreateFromString(nullptr, Str(bad).get()), nullptr) << bad;
  }
}

TEST(Date, TimesAndComparison) {
  // Absolute time counts seconds from the start of 2001 in UTC, as the description below confirms
  // for 0.
  CFRef<CFDateRef> epoch = CFRef<CFDateRef>::Adopt(CFDateCreate(nullptr, 0));
  CFRef<CFDateRef> now = CFRef<CFDateRef>::Adopt(CFDateCreate(nullptr, CFAbsoluteTimeGetCurrent()));
  EXPECT_EQ(CFDateCompare(epoch.get(), now.get(), nullptr), kCFCompareLessThan);
  CFRef<CFStringRef> description = CFRef<CFStringRef>::Adopt(CFCopyDescription(epoch.get()));
  EXPECT_EQ(Text(description.get()), "2001-01-01 00:00:00 +0000");
}

}  // namespace
