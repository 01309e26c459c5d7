// Memory Manager handles and pointers.
#include <gtest/gtest.h>

#include <CoreServices/CoreServices.h>

#include <cstring>
#include <thread>

namespace {

// Exercises handles and pointer blocks through their sizes, their contents and the error left
// behind. SetHandleSize returns nothing and a failed NewHandle gives only null, so the reason is
// read through MemError straight after the call, before another call can replace it.
TEST(Memory, HandlesGrowShrinkAndKeepTheirContents) {
  Handle h = NewHandle(4);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(MemError(), noErr);
  EXPECT_EQ(GetHandleSize(h), 4);
  std::memcpy(*h, "abcd", 4);
  HLock(h);
  SetHandleSize(h, 1 << 20);
  EXPECT_EQ(MemError(), noErr);
  HUnlock(h);
  EXPECT_EQ(GetHandleSize(h), 1 << 20);
  EXPECT_EQ(std::memcmp(*h, "abcd", 4), 0);
  // The last byte of the grown megabyte is checked because the added part must read as zero.
  EXPECT_EQ((*h)[(1 << 20) - 1], 0);
  SetHandleSize(h, 2);
  EXPECT_EQ(GetHandleSize(h), 2);
  EXPECT_EQ(std::memcmp(*h, "ab", 2), 0);
  SetHandleSize(h, -1);
  EXPECT_EQ(MemError(), paramErr);
  EXPECT_EQ(GetHandleSize(h), 2);
  DisposeHandle(h);
}

TEST(Memory, HandleCopiesAndErrors) {
  Handle copy = nullptr;
  EXPECT_EQ(PtrToHand("hello", &copy, 5), noErr);
  ASSERT_NE(copy, nullptr);
  // The source lies inside the handle being grown, so the append has to survive the block moving.
  EXPECT_EQ(PtrAndHand(*copy, copy, 5), noErr);  // appends a copy of itself
  EXPECT_EQ(GetHandleSize(copy), 10);
  EXPECT_EQ(std::memcmp(*copy, "hellohello", 10), 0);
  Handle second = copy;
  // HandToHand overwrites the handle it is given with a new one, so the original stays reachable
  // only through copy and both need disposing.
  EXPECT_EQ(HandToHand(&second), noErr);
  EXPECT_NE(second, copy);
  EXPECT_EQ(std::memcmp(*second, *copy, 10), 0);
  DisposeHandle(second);
  DisposeHandle(copy);

  OSErr error = 1;
  Handle temporary = TempNewHandle(16, &error);
  EXPECT_EQ(error, noErr);
  DisposeHandle(temporary);
  EXPECT_EQ(NewHandle(-5), nullptr);
  EXPECT_EQ(MemError(), paramErr);
  EXPECT_EQ(GetHandleSize(nullptr), 0);
  EXPECT_EQ(MemError(), nilHandleErr);
  EXPECT_EQ(PtrToHand(nullptr, &copy, 3), paramErr);

  Ptr block = NewPtrClear(32);
  EXPECT_EQ(GetPtrSize(block), 32);
  BlockMoveData("xyz", block, 3);
  // A plain ascending byte copy would smear the first letter into xxxx.
  BlockMoveData(block, block + 1, 3);  // overlapping
  EXPECT_EQ(std::memcmp(block, "xxyz", 4), 0);
  DisposePtr(block);
}

TEST(Memory, MemErrorIsPerThread) {
  EXPECT_EQ(NewHandle(-1), nullptr);
  OSErr seenElsewhere = 1;
  std::thread([&] { seenElsewhere = MemError(); }).join();
  EXPECT_EQ(seenElsewhere, noErr);
  EXPECT_EQ(MemError(), paramErr);
}

}  // namespace
