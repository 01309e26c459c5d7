// Tickets: every getter and setter, client identifiers and locks, statuses and 32-bit references.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PrintCoreTestSupport.h"

namespace {

// Checks tickets as stores of typed items, addressed by key at the top level and marked with the
// client that wrote them and a lock flag. One test writes and reads back a value through every
// setter and getter pair listed in its table, another provokes the error statuses, and the last
// follows references through 32-bit numbers and reference counts. The tests share no ticket.
// Within a test the order matters, since later checks use items and references left by earlier
// steps.
const UInt32 kTop = kPMTopLevel;

TEST(Ticket, EveryKindRoundTripsWithItsClient) {
  TicketHolder holder;
  ASSERT_EQ(PMTicketCreate(kCFAllocatorDefault, kPMPrintSettingsTicket, &holder.ticket), noErr);
  PMTicketRef t = holder.ticket;
  CFStringRef type = nullptr;
  EXPECT_EQ(PMTicketGetType(t, &type), noErr);
  EXPECT_TRUE(CFEqual(type, kPMPrintSettingsTicket));

  // Holds a zero and a byte above 0x7F, so data treated as a C string or as ASCII would not come
  // back equal.
  const UInt8 bytes[] = {0, 1, 2, 0xFF};
  auto data = CFRef<CFDataRef>::Adopt(CFDataCreate(kCFAllocatorDefault, bytes, sizeof bytes));
  const void* items[] = {CFSTR("a"), CFSTR("b")};
  auto array = CFRef<CFArrayRef>::Adopt(CFArrayCreate(kCFAllocatorDefault, items, 2, &kCFTypeArrayCallBacks));
  const void* keys[] = {CFSTR("k")};
  // The count is 1, so only the first of the two items is used: the dictionary is {"k": "a"}.
  auto dictionary = CFRef<CFDictionaryRef>::Adopt(CFDictionaryCreate(
      kCFAllocatorDefault, keys, items, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  auto number = Number(-7);

  // One setter with its matching getter. The key names the item in the ticket, ends the client
  // identifier and labels a failure, so it must be unique in the table.
  struct Case {
    const char* key;
    std::function<OSStatus(CFStringRef client, CFStringRef key)> set;
    std::function<bool(CFStringRef key)> readsBack;
  };
  // The lambdas capture t and the CF objects by reference, so they may run only while this test's
  // locals are alive.
  const std::vector<Case> cases = {
      {"SInt32", [&](CFStringRef c, CFStringRef k) { return PMTicketSetSInt32(t, c, k, -123456, false); },
       [&](CFStringRef k) {
         SInt32 v = 0;
         return PMTicketGetSInt32(t, kTop, kTop, k, &v) == noErr && v == -123456;
       }},
      {"CFString", [&](CFStringRef c, CFStringRef k) { return PMTicketSetCFString(t, c, k, CFSTR("text"), false); },
       [&](CFStringRef k) {
         CFStringRef v = nullptr;
         return PMTicketGetCFString(t, kTop, kTop, k, &v) == noErr && CFEqual(v, CFSTR("text"));
       }},
      {"CFData", [&](CFStringRef c, CFStringRef k) { return PMTicketSetCFData(t, c, k, data.get(), false); },
       [&](CFStringRef k) {
         CFDataRef v = nullptr;
         return PMTicketGetCFData(t, kTop, kTop, k, &v) == noErr && CFEqual(v, data.get());
       }},
      {"CFArray", [&](CFStringRef c, CFStringRef k) { return PMTicketSetCFArray(t, c, k, array.get(), false); },
       [&](CFStringRef k) {
         CFArrayRef v = nullptr;
         return PMTicketGetCFArray(t, kTop, kTop, k, &v) == noErr && CFEqual(v, array.get());
       }},
      {"CFDictionary",
       [&](CFStringRef c, CFStringRef k) { return PMTicketSetCFDictionary(t, c, k, dictionary.get(), false); },
       [&](CFStringRef k) {
         CFDictionaryRef v = nullptr;
         return PMTicketGetCFDictionary(t, kTop, kTop, k, &v) == noErr && CFEqual(v, dictionary.get());
       }},
      {"CFNumber", [&](CFStringRef c, CFStringRef k) { return PMTicketSetCFNumber(t, c, k, number.get(), true); },
       [&](CFStringRef k) {
         CFNumberRef v = nullptr;
         SInt32 value = 0;
         // Reads the item twice: an item stored as a CFNumber can also be fetched as an SInt32,
         // here -7.
         return PMTicketGetCFNumber(t, kTop, kTop, k, &v) == noErr &&
                PMTicketGetSInt32(t, kTop, kTop, k, &value) == noErr && value == -7;
       }},
      {"Item", [&](CFStringRef c, CFStringRef k) { return PMTicketSetItem(t, c, k, kCFBooleanTrue, false); },
       [&](CFStringRef k) {
         CFTypeRef v = nullptr;
         // Comparing pointers is enough, because kCFBooleanTrue is a single shared object.
         return PMTicketGetItem(t, kTop, kTop, k, &v) == noErr && v == kCFBooleanTrue;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto key = Str(c.key);
    // Gives each case a client of its own, such as "com.nuv.client.SInt32", so a writer left from
    // an earlier case would be noticed.
    auto client = Str((std::string("com.nuv.client.") + c.key).c_str());
    ASSERT_EQ(c.set(client.get(), key.get()), noErr);
    EXPECT_TRUE(c.readsBack(key.get()));
    CFStringRef writer = nullptr;
    // Starts true, so the cases that write without a lock pass only if the call really stores
    // false here.
    Boolean locked = true;
    EXPECT_EQ(PMTicketGetItemClient(t, key.get(), &writer, &locked), noErr);
    EXPECT_EQ(Text(writer), Text(client.get()));
    // Only the CFNumber case passes true as its setter's last argument, the lock flag.
    EXPECT_EQ(locked, std::string(c.key) == "CFNumber");
  }
  // Every getter refuses an item of another kind.
  CFStringRef string = nullptr;
  // Uses the items the loop left behind, whose keys are the case names: "SInt32" holds the number
  // -123456, not a string.
  EXPECT_EQ(PMTicketGetCFString(t, kTop, kTop, CFSTR("SInt32"), &string), kPMInvalidValue);
  EXPECT_EQ(string, nullptr);
  SInt32 value = 5;
  EXPECT_EQ(PMTicketGetSInt32(t, kTop, kTop, CFSTR("CFString"), &value), kPMInvalidValue);
  // A refused read leaves the caller's number as it was.
  EXPECT_EQ(value, 5);
  // The cast hides a CFNumber behind a string type. The setter has to look at the object's real
  // type, since the declared one is wrong.
  EXPECT_EQ(PMTicketSetCFString(t, CFSTR("c"), CFSTR("x"), reinterpret_cast<CFStringRef>(number.get()), false),
            kPMInvalidValue);
}

TEST(Ticket, StatusesOfMissingLockedAndReleased) {
  TicketHolder holder;
  ASSERT_EQ(PMTicketCreate(kCFAllocatorDefault, kPMPageFormatTicket, &holder.ticket), noErr);
  PMTicketRef t = holder.ticket;
  CFTypeRef item = nullptr;
  SInt32 value = 0;

  EXPECT_EQ(PMTicketGetItem(t, kTop, kTop, CFSTR("absent"), &item), kPMKeyNotFound);
  EXPECT_EQ(PMTicketReleaseItem(t, kTop, kTop, CFSTR("absent")), kPMKeyNotFound);
  EXPECT_EQ(PMTicketGetItem(t, kTop, kTop, nullptr, &item), kPMInvalidParameter);
  // The key is absent too, yet the status is kPMInvalidParameter: the missing output pointer is
  // reported ahead of the missing item.
  EXPECT_EQ(PMTicketGetItem(t, kTop, kTop, CFSTR("absent"), nullptr), kPMInvalidParameter);
  EXPECT_EQ(PMTicketSetSInt32(t, nullptr, CFSTR("k"), 1, false), kPMInvalidParameter);

  // A locked item keeps its value against every client.
  ASSERT_EQ(PMTicketSetSInt32(t, CFSTR("owner"), CFSTR("locked"), 1, true), noErr);
  // Even the client that set the lock cannot write again, and passing false does not unlock the
  // item.
  EXPECT_EQ(PMTicketSetSInt32(t, CFSTR("owner"), CFSTR("locked"), 2, false), kPMItemIsLocked);
  EXPECT_EQ(PMTicketReleaseItem(t, kTop, kTop, CFSTR("locked")), kPMItemIsLocked);
  EXPECT_EQ(PMTicketGetSInt32(t, kTop, kTop, CFSTR("locked"), &value), noErr);
  EXPECT_EQ(value, 1);
  // Only the top level exists.
  EXPECT_EQ(PMTicketGetItem(t, 1, kTop, CFSTR("locked"), &item), kPMKeyNotFound);

  // The unlocked counterpart: the same release call succeeds, and the key is then gone.
  ASSERT_EQ(PMTicketSetSInt32(t, CFSTR("owner"), CFSTR("free"), 3, false), noErr);
  EXPECT_EQ(PMTicketReleaseItem(t, kTop, kTop, CFSTR("free")), noErr);
  EXPECT_EQ(PMTicketGetItem(t, kTop, kTop, CFSTR("free"), &item), kPMKeyNotFound);

  // No ticket, or one already released: every call says so.
  EXPECT_EQ(PMTicketGetItem(nullptr, kTop, kTop, CFSTR("locked"), &item), kPMInvalidTicket);
  EXPECT_EQ(PMTicketSetSInt32(nullptr, CFSTR("c"), CFSTR("k"), 1, false), kPMInvalidTicket);
  // Keeps the reference's value, because the next call sets holder.ticket to null.
  const PMTicketRef stale = t;
  EXPECT_EQ(PMTicketReleaseAndClear(&holder.ticket), noErr);
  EXPECT_EQ(holder.ticket, nullptr);
  // The stale reference is reported as kPMInvalidTicket, even for an item that was locked. This
  // relies on references not being handed out again; otherwise stale could name a newer ticket.
  EXPECT_EQ(PMTicketGetSInt32(stale, kTop, kTop, CFSTR("locked"), &value), kPMInvalidTicket);
  EXPECT_EQ(PMTicketReleaseItem(stale, kTop, kTop, CFSTR("locked")), kPMInvalidTicket);
  EXPECT_EQ(PMTicketRelease(stale), kPMInvalidTicket);
}

TEST(Ticket, ReferencesFitIn32BitsAndAreNeverReused) {
  const CFIndex liveBefore = PMTicketGetLiveCount();
  // Holds references already released, kept only to compare with new ones.
  std::vector<PMTicketRef> retired;
  for (int round = 0; round < 3; ++round) {
    PMTicketRef t = nullptr;
    ASSERT_EQ(PMTicketCreate(kCFAllocatorDefault, kPMPrintSettingsTicket, &t), noErr);
    const uintptr_t value = reinterpret_cast<uintptr_t>(t);
    EXPECT_GT(value, 0u);
    // The largest positive SInt32. A reference of 0x80000000 would turn negative in the 32-bit
    // number and, widened to a 64-bit pointer, come back as 0xFFFFFFFF80000000.
    EXPECT_LE(value, 0x7FFFFFFFu);

    // Through a 32-bit number and back, as the session carries it.
    const SInt32 carried = static_cast<SInt32>(value);
    auto number = Number(carried);
    SInt32 readBack = 0;
    ASSERT_TRUE(CFNumberGetValue(number.get(), kCFNumberSInt32Type, &readBack));
    const auto again = reinterpret_cast<PMTicketRef>(static_cast<intptr_t>(readBack));
    // Writing through the rebuilt reference shows that it still names the live ticket.
    EXPECT_EQ(PMTicketSetSInt32(again, CFSTR("c"), CFSTR("k"), round, false), noErr);

    // Compares nothing in round 0, one reference in round 1 and two in round 2.
    for (PMTicketRef old : retired) EXPECT_NE(old, t);
    // Creation gave one reference and this makes two, so the ticket goes only with the second
    // release below.
    EXPECT_EQ(PMTicketRetain(t), noErr);
    EXPECT_EQ(PMTicketRelease(t), noErr);  // still alive after one of two releases
    EXPECT_EQ(PMTicketSetSInt32(t, CFSTR("c"), CFSTR("k"), round, false), noErr);
    EXPECT_EQ(PMTicketRelease(t), noErr);
    retired.push_back(t);
  }
  // The three tickets are gone, so the retains and releases in each round balanced.
  EXPECT_EQ(PMTicketGetLiveCount(), liveBefore);
}

}  // namespace
