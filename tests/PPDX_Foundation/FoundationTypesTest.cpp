// CString, CError, PointerList, BoyerMoore and the free string helpers.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BoyerMoore.h"
#include "CError.h"
#include "CString.h"
#include "KeywordSet.h"
#include "PPDStringUtils.h"
#include "PointerList.h"

// Checks the string, error, list, search and keyword types and the free text helpers through their
// public calls, comparing results with values worked out by hand. Each test builds its own
// objects, so the tests share no state and can run in any order. Inside a test the order matters:
// most edits change an object in place, and later checks build on what earlier ones left. Boundary
// inputs such as empty, null, oversized and self-overlapping text get the most attention.
TEST(CString, AppendsComparesAndEdits) {
  CString s("abc");
  // The operator appends to its left operand in place, so the discarded result is intended and s
  // itself grows from 3 to 6 characters.
  s + "def";
  EXPECT_TRUE(s == "abcdef");
  EXPECT_EQ(6u, s.Size());

  CString none;
  // Appending nothing to a string without text must not create a buffer: the pointer stays null.
  none + "";
  EXPECT_EQ(nullptr, static_cast<char const*>(none));
  EXPECT_TRUE(none.Empty());

  CString keyword("*pcfilename");
  // Contains ignores case, so "PCFile" is found inside "*pcfilename"; the empty text counts as
  // contained.
  EXPECT_TRUE(keyword.Contains("PCFile"));
  EXPECT_FALSE(keyword.Contains("PPD"));
  EXPECT_TRUE(keyword.Contains(""));

  CString twice("one two one");
  // Only the first match is replaced: 11 characters minus 3 plus 5 gives 13, and the last "one"
  // stays.
  twice.Replace(CString("one"), CString("three"));
  EXPECT_TRUE(twice == "three two one");
  EXPECT_EQ(13u, twice.Size());

  CString copy(twice);
  EXPECT_TRUE(copy == twice);
  EXPECT_NE(static_cast<char const*>(copy), static_cast<char const*>(twice));
  copy = static_cast<char const*>(copy);  // its own buffer: unchanged
  EXPECT_TRUE(copy == "three two one");

  CString cut("abcdef");
  cut.Remove(const_cast<char*>(static_cast<char const*>(cut)) + 4, 100);  // clamped to the text
  EXPECT_TRUE(cut == "abcd");
}

TEST(CString, TextsOfEveryLengthAroundTheInlineLimitKeepTheirBytes) {
  // Short texts live in the object, longer ones in a buffer; edits and self-assignments move a
  // text across that limit both ways.
  for (size_t length : {0u, 1u, 18u, 19u, 20u, 21u, 40u}) {
    std::string const text(length, 'k');
    CString s(text.c_str());
    EXPECT_EQ(length, s.Size());
    // std::string compares against a C string here, so even length 0 has to yield a readable,
    // non-null pointer.
    EXPECT_EQ(text, static_cast<char const*>(s));

    CString copy(s);
    EXPECT_NE(static_cast<char const*>(copy), static_cast<char const*>(s));
    // Growing the copy by two carries it from 18 to 20 or from 19 to 21 characters, while s must
    // keep its own bytes.
    copy + "xy";
    EXPECT_EQ(text + "xy", static_cast<char const*>(copy));
    EXPECT_EQ(text, static_cast<char const*>(s));

    // A tail of its own text, short or long, read before the old text goes.
    copy = static_cast<char const*>(copy) + 1;
    EXPECT_EQ((text + "xy").substr(1), static_cast<char const*>(copy));
    // Insert and Remove take a position as a pointer into the string's own text. It is fetched
    // afresh for each call because an edit may move the text. From length 18 the tail has 19
    // characters, grows to 29 and returns to 19.
    copy.Insert(const_cast<char*>(static_cast<char const*>(copy)), "0123456789");
    EXPECT_EQ("0123456789" + (text + "xy").substr(1), static_cast<char const*>(copy));
    copy.Remove(const_cast<char*>(static_cast<char const*>(copy)), 10);
    EXPECT_EQ((text + "xy").substr(1), static_cast<char const*>(copy));
    copy = s;
    EXPECT_TRUE(copy == s);
  }
  CString grown("one");
  // The text goes from 3 to 42 characters and then, by plain assignment, back to 11, crossing the
  // limit in both directions.
  grown.Replace(CString("one"), CString("a replacement longer than the object holds"));
  EXPECT_TRUE(grown == "a replacement longer than the object holds");
  grown = "short again";
  EXPECT_TRUE(grown == "short again");
  EXPECT_EQ(11u, grown.Size());
  // The cast picks the C string overload, as a CFStringRef one exists too. Assigning null leaves
  // no text at all, unlike assigning "".
  grown = static_cast<char const*>(nullptr);
  EXPECT_EQ(nullptr, static_cast<char const*>(grown));
}

TEST(CString, AssignsCountedBytesOnEitherSideOfTheInlineLimit) {
  // Bytes that are not NUL-terminated, as a store holds them; a part of the string's own text.
  std::string const source(50, 'b');
  for (size_t length : {0u, 1u, 19u, 20u, 21u, 40u}) {
    SCOPED_TRACE(length);
    CString s("before");
    // The source runs on past the requested length, so Assign has to add the terminator itself.
    // Length 0 still gives a non-null, empty text.
    ASSERT_TRUE(s.Assign(source.data(), length));
    EXPECT_NE(nullptr, static_cast<char const*>(s));
    EXPECT_EQ(length, s.Size());
    EXPECT_EQ(source.substr(0, length), static_cast<char const*>(s));

    CString own(std::string(length + 3, 'o').c_str());
    // Source and destination overlap once length exceeds 3. For length 19 the string holds 22
    // characters and keeps the 19 that start at offset 3.
    ASSERT_TRUE(own.Assign(static_cast<char const*>(own) + 3, length));
    EXPECT_EQ(std::string(length, 'o'), static_cast<char const*>(own));
  }
}

TEST(CString, ConvertsMultiByteCFStringsWithoutOverflow) {
  // Each of these characters takes more than two bytes in UTF-8; the system encoding is Mac Roman,
  // so the text cannot be held and the string stays without buffer instead of overflowing.
  CFStringRef japanese =
      CFStringCreateWithCString(kCFAllocatorDefault, "\xE6\x97\xA5\xE6\x9C\xAC", kCFStringEncodingUTF8);
  CString fromJapanese(japanese);
  EXPECT_TRUE(fromJapanese.Empty());
  CFRelease(japanese);

  CFStringRef roman = CFStringCreateWithCString(kCFAllocatorDefault, "Caf\xC3\xA9", kCFStringEncodingUTF8);
  CString fromRoman(roman);
  EXPECT_TRUE(fromRoman == "Caf\x8E");  // e-acute in Mac Roman
  CString assigned;
  // A null CFStringRef is accepted and leaves a string that compares equal to "".
  assigned = static_cast<CFStringRef>(nullptr);
  EXPECT_TRUE(assigned == "");
  CFRelease(roman);
}

TEST(CError, KeepsCodeDescriptionAndFlag) {
  CError none(12, CString(""), true);
  // An empty description is reported as null, so callers have one test for "no description".
  EXPECT_EQ(nullptr, none.Description());
  EXPECT_TRUE(none == 12);
  EXPECT_TRUE(none != 13);
  CError copy = none;
  // Changing the description of a copy leaves its fatal flag as it was copied.
  copy.Description("bad line");
  EXPECT_STREQ("bad line", copy.Description());
  EXPECT_TRUE(copy.IsFatal());
}

TEST(PointerList, KeepsOrderAndNeverOwns) {
  int a = 1, b = 2, c = 3, d = 4;
  PointerList list;
  EXPECT_EQ(nullptr, list.Front());
  EXPECT_EQ(nullptr, list.Back());
  // End can be dereferenced and yields null instead of being out of bounds.
  EXPECT_EQ(nullptr, *list.End());
  list.PushBack(&a);
  list.PushBack(&b);
  list.PushBack(&c);
  list.PushFront(&d);
  int const* expected[] = {&d, &a, &b, &c};
  int i = 0;
  for (PointerListItr it = list.Begin(); it != list.End(); ++it) EXPECT_EQ(expected[i++], *it);

  PointerListItr middle = list.Begin();
  ++middle;  // a
  // Erase returns the iterator after the removed item, so a loop can go on from it.
  PointerListItr after = list.Erase(middle);
  EXPECT_EQ(&b, *after);
  EXPECT_EQ(3u, list.Size());
  // A default iterator refers to no item: Erase removes nothing and returns Begin, and the copy
  // made below still has three items.
  EXPECT_EQ(list.Begin(), list.Erase(PointerListItr()));

  PointerList copy(list);
  PointerList const& self = copy;
  copy = self;  // assigned to itself: keeps its items
  EXPECT_EQ(3u, copy.Size());
  EXPECT_EQ(&d, copy.Front());
  EXPECT_EQ(&c, copy.Back());
  PointerListItr post = copy.Begin();
  EXPECT_EQ(&d, *post++);
  EXPECT_EQ(&b, *post);
  // Dropping both ends of d, b, c leaves b alone.
  copy.PopFront();
  copy.PopBack();
  EXPECT_EQ(&b, copy.Front());
  copy.MakeEmpty();
  EXPECT_TRUE(copy.Empty());
  EXPECT_EQ(1, a);  // the data was never touched
}

TEST(BoyerMoore, FindsBytesExactly) {
  struct Case {
    char const* data;
    char const* pattern;
    long start;
    // The expected result counts from start, not from the beginning of the data: "ABC" at offset 4
    // searched from 3 gives 1.
    long expected;
  } const cases[] = {
      {"xxABCxx", "ABC", 0, 2},
      {"xxABCxx", "XBC", 0, -1},
      {"xxABCxx", "x", 0, 0},
      {"xxABCxx", "", 0, -1},
      {"ABCxABC", "ABC", 3, 1},
      {"AB", "ABC", 0, -1},
      {"abcabd", "abd", 0, 3},
      {"xxABCxx", "C", 0, 4},
      {"aaaa", "aaaa", 1, -1},
      // Start offsets past the data, also ones that do not fit 32 bits, find nothing.
      {"xxABCxx", "ABC", 100, -1},
      {"xxABCxx", "ABC", 0x100000002L, -1},
      {"xxABCxx", "xx", 0xFFFFFFFEL, -1},
  };
  for (Case const& c : cases) {
    BoyerMoore search(c.pattern, static_cast<short>(std::strlen(c.pattern)), const_cast<char*>(c.data),
                      static_cast<long>(std::strlen(c.data)));
    // A null pattern of length 0 keeps the pattern given to the constructor.
    EXPECT_EQ(c.expected, search.Search(c.start, nullptr, 0)) << c.data << " / " << c.pattern;
  }
  unsigned char bytes[] = {1, 255, 2, 255, 255, 3};
  unsigned char pattern[] = {2, 255, 3};  // Pascal string: two bytes
  BoyerMoore binary;
  binary.SetSearchData(bytes, sizeof bytes);
  pattern[0] = 2;
  pattern[1] = 255;
  pattern[2] = 3;
  // The first pattern byte is the length, so 255, 3 is searched. The 255s at offsets 1 and 3 are
  // followed by other bytes; the match starts at 4. Bytes above 127 must not be taken as negative
  // table indexes.
  EXPECT_EQ(4, binary.Search(0, pattern));
  char out[8];
  binary.GetSearchString(out);
  EXPECT_EQ(2, binary.GetSearchStringLength());
  binary.SetCaseSensitve(false);
  EXPECT_FALSE(binary.GetCaseSensitive());

  // A 256-byte pattern: the skip table must still move safely.
  std::string data(600, 'a');
  std::string longPattern(255, 'a');
  longPattern += 'b';
  // The pattern covers offsets 300 to 555 and its final b is the only one in the data, so 300 is
  // the only possible match.
  data.replace(300, 256, longPattern);
  BoyerMoore big(longPattern.data(), 256, &data[0], static_cast<long>(data.size()));
  EXPECT_EQ(300, big.Search());
}

TEST(StringHelpers, ConvertAndEditSafely) {
  unsigned char pascal[256];
  std::string longText(300, 'x');
  ctoPStr(longText.c_str(), pascal);
  EXPECT_EQ(255, pascal[0]);  // clamped, no overflow
  char back[256];
  EXPECT_STREQ(std::string(255, 'x').c_str(), ptoCStr(pascal, back));

  char shared[32] = "hello";
  // The length byte takes the place of the first character, so the text has to move up by one
  // before it is written; the conversion back moves it down again.
  ctoPStr(shared, reinterpret_cast<unsigned char*>(shared));  // same buffer
  EXPECT_EQ(5, shared[0]);
  ptoCStr(reinterpret_cast<unsigned char*>(shared), shared);
  EXPECT_STREQ("hello", shared);

  // The smallest 64-bit value needs 20 characters with its sign, plus the terminator.
  char number[21];
  EXPECT_STREQ("-9223372036854775808", num2String(LONG_MIN, number));
  EXPECT_STREQ("42", num2String(42, number));
  EXPECT_EQ(-17, string2Number("-17"));

  struct Range {
    // Offsets count from 0 and the end is exclusive: 1 to 3 removes "bc". An empty range or one
    // past the text changes nothing, and an end of 50 is cut to the text.
    short from, to;
    char const* expected;
  } const ranges[] = {{1, 3, "adef"}, {2, 2, "abcdef"}, {7, 9, "abcdef"}, {4, 50, "abcd"}};
  for (Range const& r : ranges) {
    char text[] = "abcdef";
    deleteCharRangeInStr(text, r.from, r.to);
    EXPECT_STREQ(r.expected, text);
  }
  EXPECT_EQ(nullptr, findChar("abc", 'z'));
  EXPECT_STREQ("c", findChar("abc", 'c'));
  char* filled = newInitalizedCString(3, '*');
  EXPECT_STREQ("***", filled);
  // The helper's result belongs to the caller and is released with free, not delete.
  std::free(filled);
  // One more byte for the terminator would wrap this length to 0, so null is expected instead of a
  // tiny buffer.
  EXPECT_EQ(nullptr, newInitalizedCString(ULONG_MAX, '*'));
  EXPECT_FALSE(validateRangeValues("12;345", 2));
  EXPECT_TRUE(validateRangeValues("12;34", 2));
}

TEST(KeywordSet, FindsWholeKeywordsOnly) {
  std::string const longest(70, 'L');
  KeywordSet const set{"*OpenUI", "*CloseUI", "*OpenGroup", "*EndUI", longest.c_str()};
  struct Case {
    std::string token;
    int position;
  } const cases[] = {
      {"*OpenUI", 0},
      {"*CloseUI", 1},
      {"*OpenGroup", 2},
      {"*EndUI", 3},
      {longest, 4},
      {"*OpenU", -1},
      {"*OpenUIx", -1},
      {"*openui", -1},
      {"*CloseUJ", -1},  // same length, other bytes
      {"", -1},
      {std::string(70, 'M'), -1},
      {std::string(71, 'L'), -1},
  };
  // Find gives the position in which a keyword was added, counted from 0, or -1. Case and full
  // length both count.
  for (Case const& c : cases) EXPECT_EQ(c.position, set.Find(c.token.c_str())) << c.token;
  EXPECT_TRUE(set.Contains("*EndUI"));
  EXPECT_FALSE(set.Contains("*End"));

  KeywordSet full;
  char const* const names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q"};
  int added = 0;
  // Seventeen names are offered. Add returns false once the set is full, so p takes the last
  // position and q is refused.
  for (char const* name : names) added += full.Add(name) ? 1 : 0;
  EXPECT_EQ(KeywordSet::kCapacity, added);
  EXPECT_EQ(KeywordSet::kCapacity - 1, full.Find("p"));
  EXPECT_EQ(-1, full.Find("q"));  // left out: the set was full
}
