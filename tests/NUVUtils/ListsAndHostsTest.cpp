// The owning linked list, the summary-text protocol and host-name look-up.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <vector>

#include "HostLookup.h"
#include "PDESummaryText.h"
#include "PtrLinkList.h"
#include "TestSupport.h"

namespace {

// Adds one to a counter owned by the test when it is destroyed, so deletions made by the list can
// be counted; the counter has to outlive the list.
struct Counted : LinkElement_Dual {
  explicit Counted(int* deaths) : deaths(deaths) {}
  ~Counted() override { ++*deaths; }
  int* deaths;
};

}  // namespace

TEST(PtrLinkListTest, OwnsLinksAndIndexes) {
  int deaths = 0;
  {
    PtrLinkList empty;
    EXPECT_TRUE(empty.Valid());
    EXPECT_EQ(empty.index(0), nullptr);
    // A null link is refused and not stored, so the end of the chain can't be mistaken for an
    // element.
    EXPECT_FALSE(empty.add(nullptr));

    auto* a = new Counted(&deaths);
    // The list takes over the links it is given, this first one included; the test must not delete
    // them itself.
    PtrLinkList list(a);
    auto* b = new Counted(&deaths);
    auto* c = new Counted(&deaths);
    list.add(b);
    list.add(c);
    EXPECT_EQ(list.count(), 3u);
    EXPECT_EQ(list.index(0), a);
    EXPECT_EQ(list.index(2), c);
    // Indexes start at 0, so with three links 3 is the first one past the end and gives null.
    EXPECT_EQ(list.index(3), nullptr);
    EXPECT_EQ(b->prev(), a);
    EXPECT_EQ(c->next(), nullptr);

    LinkElementDualIterator it(list);
    EXPECT_EQ(it.element(), a);
    // Both forms of the increment are used once, which moves from a over b to c.
    ++it;
    it++;
    EXPECT_EQ(it.element(), c);
    ++it;
    EXPECT_EQ(it.element(), nullptr);
    --it;  // stays at null once past the end
    EXPECT_EQ(it.element(), nullptr);
  }
  // The three links are deleted with the list at the end of the block, each exactly once.
  EXPECT_EQ(deaths, 3);
}

TEST(SummaryTextTest, OutputsCheckedFirstAndLinesHandedOver) {
  CFArrayRef titles = nullptr;
  CFArrayRef values = nullptr;
  auto never = [](CFMutableStringRef, CFMutableStringRef) { return false; };
  // A missing output is reported before the callback's answer matters.
  EXPECT_EQ(BuildSummaryText(nullptr, &values, true, never), kPMInvalidPDEContext);
  EXPECT_EQ(BuildSummaryText(&titles, &values, false, never), noErr);
  EXPECT_EQ(titles, nullptr);
  // A callback that has no line at all leaves the outputs null, not set to empty arrays, so
  // callers have to check for null even after noErr.
  EXPECT_EQ(BuildSummaryText(&titles, &values, true, never), noErr);
  EXPECT_EQ(titles, nullptr);

  int line = 0;
  // Called once for each line until it returns false: line goes 0, 1, 2, which gives two title and
  // value pairs and then the stop.
  auto two = [&line](CFMutableStringRef title, CFMutableStringRef value) {
    if (line == 2) return false;
    CFStringAppend(title, line == 0 ? CFSTR("Units") : CFSTR("Margin"));
    CFStringAppend(value, line == 0 ? CFSTR("Points") : CFSTR("12"));
    ++line;
    return true;
  };
  ASSERT_EQ(BuildSummaryText(&titles, &values, true, two), noErr);
  ASSERT_NE(titles, nullptr);
  EXPECT_EQ(CFArrayGetCount(titles), 2);
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(values, 1))), "12");
  // Both arrays are handed over to the caller, who must release them.
  CFRelease(titles);
  CFRelease(values);
}

TEST(HostLookupTest, DottedAddressesAndBadArguments) {
  // Just enough for the longest dotted address, 15 characters and the NUL.
  char text[16];
  EXPECT_TRUE(ResolveHostToAddrString("192.168.7.21", text));
  EXPECT_STREQ(text, "192.168.7.21");
  uint32_t value = 0;
  EXPECT_TRUE(ResolveHostToAddr("10.1.2.3", &value));
  // The value is in network byte order, as inet_addr gives it, so it can go into a socket address
  // without conversion.
  EXPECT_EQ(value, inet_addr("10.1.2.3"));
  EXPECT_EQ(InetToAddr("not an address"), 0xFFFFFFFFu);

  sockaddr_in address{};
  EXPECT_EQ(LookupHostAddress(nullptr, &address), 22);
  EXPECT_EQ(LookupHostAddress("127.0.0.1", &address), 0);
  EXPECT_EQ(address.sin_family, AF_INET);
  // Needs a machine whose own tables map localhost to the IPv4 loopback address.
  EXPECT_TRUE(ResolveHostToAddrString("localhost", text));
  EXPECT_STREQ(text, "127.0.0.1");
}

TEST(PtrLinkListTest, DeleteAllEmptiesInPlace) {
  int deaths = 0;
  PtrLinkList list;
  list.add(new Counted(&deaths));
  list.add(new Counted(&deaths));
  list.deleteAll();
  // Checked while the list still exists, so the deletions come from deleteAll and not from the
  // destructor.
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(list.count(), 0u);
  EXPECT_EQ(list.first(), nullptr);
  auto* again = new Counted(&deaths);
  EXPECT_TRUE(list.add(again));
  EXPECT_EQ(list.index(0), again);
  // A null prev shows that the list kept no pointer to its deleted last link, which the new one
  // would otherwise be chained to.
  EXPECT_EQ(again->prev(), nullptr);
}
