// CFString numbers, comparison, searching and editing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CFText.h"

namespace {

// Exercises CFString from parsing numbers to editing and copying. The parsing, comparison and
// search tests walk tables whose UTF-8 text is turned into strings by Str, with SCOPED_TRACE
// naming the failing row. The editing test instead carries one mutable string through a chain of
// calls, so its expected texts depend on the edits before them. The last tests cover ignored
// edits, splitting and joining, constants, and strings of many lengths built in several ways.
TEST(String, IntValueSkipsLeadingBlanks) {
  // Parsing stops at the first character that cannot continue the number, so "300x300" gives 300
  // and "3.9" gives 3. A sign has to touch its digits, which makes "- 5" zero. Values out of range
  // clamp to the nearest SInt32 limit. The lower limit is written as -2147483647 - 1 because
  // 2147483648 does not fit an int.
  struct Case {
    const char* text;
    SInt32 value;
  } const cases[] = {
      {"42", 42},
      {"  \t-17", -17},
      {"\n+8 dpi", 8},
      {"300x300", 300},
      {"", 0},
      {"abc", 0},
      {"- 5", 0},
      {"0012", 12},
      {"2147483647", 2147483647},
      {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1},
      {"3.9", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CFStringGetIntValue(Str(c.text).get()), c.value);
  }
}

TEST(String, DoubleValueSkipsLeadingBlanks) {
  // An exponent without digits is dropped, so "1.5e" is 1.5, while "2.5e-1x" uses its exponent and
  // stops at the x. Values too large for a double become infinity with the sign kept;
  // EXPECT_DOUBLE_EQ accepts equal infinities and otherwise allows a few units in the last place.
  struct Case {
    const char* text;
    double value;
  } const cases[] = {
      {"1.5", 1.5},  {"  -0.25", -0.25}, {"\t72.0 pt", 72.0}, {"+3", 3.0}, {"1e3", 1000.0},     {"2.5e-1x", 0.25},
      {"1.5e", 1.5}, {"", 0.0},          {"pt", 0.0},         {".5", 0.5}, {"1e999", HUGE_VAL}, {" -1e999", -HUGE_VAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(CFStringGetDoubleValue(Str(c.text).get()), c.value);
  }
}

TEST(String, CompareWithOptions) {
  // Without options "Tray10" sorts before "Tray9" because '1' is below '9'; the numeric option
  // compares 10 with 9 and reverses that, and it also makes 010 equal to 10. The last two rows
  // agree with İ folding to plain i: "İSTANBUL" then matches, and i (U+0069) sorts below the
  // dotless ı (U+0131).
  struct Case {
    const char* a;
    const char* b;
    CFStringCompareFlags options;
    CFComparisonResult result;
  } const cases[] = {
      {"Letter", "letter", 0, kCFCompareLessThan},
      {"Letter", "letter", kCFCompareCaseInsensitive, kCFCompareEqualTo},
      {"ÉCLAIR", "éclair", kCFCompareCaseInsensitive, kCFCompareEqualTo},
      {"ŁÓDŹ", "łódź", kCFCompareCaseInsensitive, kCFCompareEqualTo},
      {"ΑΒΓ", "αβγ", kCFCompareCaseInsensitive, kCFCompareEqualTo},
      {"Tray10", "Tray9", 0, kCFCompareLessThan},
      {"Tray10", "Tray9", kCFCompareNumerically, kCFCompareGreaterThan},
      {"tray010", "TRAY10", kCFCompareNumerically | kCFCompareCaseInsensitive, kCFCompareEqualTo},
      {"abc", "abcd", kCFCompareCaseInsensitive, kCFCompareLessThan},
      {"b", "A", kCFCompareCaseInsensitive, kCFCompareGreaterThan},
      {"İSTANBUL", "istanbul", kCFCompareCaseInsensitive, kCFCompareEqualTo},
      {"İ", "ı", kCFCompareCaseInsensitive, kCFCompareLessThan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(CFStringCompare(Str(c.a).get(), Str(c.b).get(), c.options), c.result);
  }
  // The range limits only the first string: two units in and six long, it selects LETTER from
  // "xxLETTERxx", which is compared with the whole second string.
  EXPECT_EQ(CFStringCompareWithOptions(Str("xxLETTERxx").get(), Str("letter").get(), CFRangeMake(2, 6),
                                       kCFCompareCaseInsensitive),
            kCFCompareEqualTo);
}

TEST(String, FindWithOptions) {
  // Positions to check the table against: "A4" is at 0, "Letter" at 3, "a4" at 10 and "Legal" at
  // 13, ending at the text's length of 18. Anchored accepts a match only at the start, so "Letter"
  // is not found; adding backwards moves the anchor to the end, where "Legal" fits.
  CFRef<CFStringRef> text = Str("A4 Letter a4 Legal");
  struct Case {
    const char* pattern;
    CFStringCompareFlags options;
    CFIndex location;
  } const cases[] = {
      {"a4", 0, 10},
      {"a4", kCFCompareCaseInsensitive, 0},
      {"A4", kCFCompareBackwards | kCFCompareCaseInsensitive, 10},
      {"Letter", kCFCompareAnchored, kCFNotFound},
      {"A4 L", kCFCompareAnchored, 0},
      {"Legal", kCFCompareAnchored | kCFCompareBackwards, 13},
      {"Tabloid", 0, kCFNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(CFStringFind(text.get(), Str(c.pattern).get(), c.options).location, c.location);
  }
  EXPECT_TRUE(CFStringHasPrefix(text.get(), CFSTR("A4")));
  EXPECT_TRUE(CFStringHasSuffix(text.get(), CFSTR("Legal")));
  EXPECT_FALSE(CFStringHasSuffix(text.get(), CFSTR("legal")));
}

TEST(String, EditingMutableStrings) {
  CFRef<CFMutableStringRef> text =
      CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutableCopy(nullptr, 0, CFSTR("Paper")));
  CFStringAppend(text.get(), CFSTR(" Size"));
  CFStringInsert(text.get(), 0, CFSTR("*"));
  CFStringAppendCString(text.get(), " caf\x8E", kCFStringEncodingMacRoman);
  EXPECT_EQ(Text(text.get()), "*Paper Size café");
  // Dropping the leading '*' moves the rest down by one, which puts "Size" at 6 to 9 for the
  // replacement that follows.
  CFStringDelete(text.get(), CFRangeMake(0, 1));
  CFStringReplace(text.get(), CFRangeMake(6, 4), CFSTR("Type"));
  EXPECT_EQ(Text(text.get()), "Paper Type café");
  // The return value counts replacements: one 'a' in "Paper" and one in "café". The inserted "AA"
  // is not searched again, and the search is case-sensitive.
  EXPECT_EQ(
      CFStringFindAndReplace(text.get(), CFSTR("a"), CFSTR("AA"), CFRangeMake(0, CFStringGetLength(text.get())), 0), 2);
  EXPECT_EQ(Text(text.get()), "PAAper Type cAAfé");
  CFStringUppercase(text.get(), nullptr);
  EXPECT_EQ(Text(text.get()), "PAAPER TYPE CAAFÉ");
  CFStringLowercase(text.get(), nullptr);
  EXPECT_EQ(Text(text.get()), "paaper type caafé");
  CFStringAppend(text.get(), CFSTR(" ıς"));
  CFStringUppercase(text.get(), nullptr);
  EXPECT_EQ(Text(text.get()), "PAAPER TYPE CAAFÉ IΣ");
  CFStringLowercase(text.get(), nullptr);
  // "paaper type caafé" is 17 units long, so this cuts off exactly the space and two letters added
  // above. The text is not read between lowercasing and this cut, so the test does not depend on
  // which lowercase sigma was chosen.
  CFStringDelete(text.get(), CFRangeMake(17, 3));
  EXPECT_EQ(Text(text.get()), "paaper type caafé");

  // Out-of-range edits change nothing instead of corrupting memory.
  CFStringDelete(text.get(), CFRangeMake(10, 100));
  CFStringInsert(text.get(), 1000, CFSTR("x"));
  EXPECT_EQ(Text(text.get()), "paaper type caafé");

  CFStringReplaceAll(text.get(), CFSTR(" \t padded \n"));
  CFStringTrimWhitespace(text.get());
  EXPECT_EQ(Text(text.get()), "padded");
  CFStringReplaceAll(text.get(), CFSTR("\"\"quoted\"\""));
  // Trimming repeats at both ends: two quotes are removed from each side, not just one.
  CFStringTrim(text.get(), CFSTR("\""));
  EXPECT_EQ(Text(text.get()), "quoted");
  // The 9 is the final length, not the number of dots: six letters plus three dots.
  CFStringPad(text.get(), CFSTR("."), 9, 0);
  EXPECT_EQ(Text(text.get()), "quoted...");

  // Replacing backwards works from the end; anchored too means only at the end.
  struct Replace {
    CFStringCompareFlags options;
    const char* result;
  } const replaces[] = {
      {kCFCompareAnchored | kCFCompareBackwards, "aX"},
      {kCFCompareAnchored, "Xa"},
      {kCFCompareBackwards, "aX"},
      {0, "Xa"},
  };
  for (const Replace& r : replaces) {
    SCOPED_TRACE(r.options);
    // The text has to be reset because each pass edits it. "aaa" holds two overlapping matches, at
    // 0 and at 1. Working forwards takes the first and leaves "Xa"; working backwards takes the
    // second and leaves "aX". Either way one 'a' is left over, so the count is 1.
    CFStringReplaceAll(text.get(), CFSTR("aaa"));
    EXPECT_EQ(CFStringFindAndReplace(text.get(), CFSTR("aa"), CFSTR("X"), CFRangeMake(0, 3), r.options), 1);
    EXPECT_EQ(Text(text.get()), r.result);
  }
}

TEST(String, ImmutableStringsIgnoreEdits) {
  CFRef<CFStringRef> text = Str("fixed");
  // The cast only satisfies the compiler; the object is still immutable, and the append has to
  // leave it as it was.
  CFStringAppend(const_cast<CFMutableStringRef>(text.get()), CFSTR("!"));
  EXPECT_EQ(Text(text.get()), "fixed");
}

TEST(String, SubstringsSeparationAndConstants) {
  CFRef<CFStringRef> text = Str("one,two,,three");
  CFRef<CFStringRef> middle =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithSubstring(nullptr, text.get(), CFRangeMake(4, 3)));
  EXPECT_EQ(Text(middle.get()), "two");
  // The text is 14 units long, so a range from 10 to 20 runs past its end and yields null rather
  // than a shortened string.
  EXPECT_EQ(CFStringCreateWithSubstring(nullptr, text.get(), CFRangeMake(10, 10)), nullptr);
  CFRef<CFArrayRef> parts =
      CFRef<CFArrayRef>::Adopt(CFStringCreateArrayBySeparatingStrings(nullptr, text.get(), CFSTR(",")));
  // The two adjacent commas produce an empty element between "two" and "three". Keeping it is what
  // lets the join below rebuild the original text exactly.
  ASSERT_EQ(CFArrayGetCount(parts.get()), 4);
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(parts.get(), 2))), "");
  CFRef<CFStringRef> joined =
      CFRef<CFStringRef>::Adopt(CFStringCreateByCombiningStrings(nullptr, parts.get(), CFSTR(",")));
  EXPECT_TRUE(CFEqual(joined.get(), text.get()));

  // This compares pointers, not contents: equal literals have to be the same object. The hash
  // check below is about contents, since a constant and a created string that are equal must hash
  // alike.
  EXPECT_EQ(CFSTR("same"), CFSTR("same"));
  EXPECT_EQ(Text(CFSTR("Größe")), "Größe");
  EXPECT_EQ(CFHash(CFSTR("abc")), CFHash(Str("abc").get()));
  // The last two units are a surrogate pair for one character, U+1F5A8. Lengths and indexes count
  // UTF-16 units, so three visible characters have length 4.
  UniChar units[] = {'h', 0xE9, 0xD83D, 0xDDA8};
  CFRef<CFStringRef> wide = CFRef<CFStringRef>::Adopt(CFStringCreateWithCharacters(nullptr, units, 4));
  EXPECT_EQ(CFStringGetLength(wide.get()), 4);
  EXPECT_EQ(CFStringGetCharacterAtIndex(wide.get(), 1), 0xE9);
  EXPECT_EQ(Text(wide.get()), "hé🖨");
}

TEST(String, StringsOfEveryLengthKeepTheirCharacters) {
  // Short texts, texts past any inline room, and one past the decoder's kept scratch, made from
  // bytes, from characters, as copies and as mutable copies; then a short one after the long.
  for (size_t length : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(300), size_t(5000), size_t(3)}) {
    std::u16string units;
    // Odd positions hold é, so the text is never plain ASCII from two characters up, and the
    // changing letters between them expose shifted or lost units.
    for (size_t i = 0; i < length; ++i) units.push_back(static_cast<char16_t>(i % 2 ? 0xE9 : 'a' + i % 26));
    // FF FE is the byte order mark for little-endian UTF-16, matching the low-byte-first order
    // written below. It must be consumed as a marker, because the length checked later equals the
    // number of units without it.
    std::vector<UInt8> external{0xFF, 0xFE};
    for (char16_t unit : units) {
      external.push_back(static_cast<UInt8>(unit & 0xFF));
      external.push_back(static_cast<UInt8>(unit >> 8));
    }
    CFRef<CFStringRef> fromBytes = CFRef<CFStringRef>::Adopt(CFStringCreateWithBytes(
        nullptr, external.data(), static_cast<CFIndex>(external.size()), kCFStringEncodingUnicode, true));
    CFRef<CFStringRef> fromUnits = CFRef<CFStringRef>::Adopt(CFStringCreateWithCharacters(
        nullptr, reinterpret_cast<const UniChar*>(units.data()), static_cast<CFIndex>(units.size())));
    CFRef<CFMutableStringRef> editable =
        CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutableCopy(nullptr, 0, fromBytes.get()));
    CFRef<CFStringRef> frozen = CFRef<CFStringRef>::Adopt(CFStringCreateCopy(nullptr, editable.get()));
    ASSERT_TRUE(fromBytes && fromUnits && editable && frozen) << length;
    EXPECT_EQ(CFStringGetLength(fromBytes.get()), static_cast<CFIndex>(length));
    std::u16string read(length, u'\0');
    CFStringGetCharacters(fromBytes.get(), CFRangeMake(0, static_cast<CFIndex>(length)),
                          reinterpret_cast<UniChar*>(&read[0]));
    EXPECT_EQ(read, units) << length;
    // The string made from bytes is the reference for the others. Equal contents must give equal
    // hashes however the string was built, or lookups keyed by strings would fail.
    for (CFStringRef same : {fromUnits.get(), static_cast<CFStringRef>(editable.get()), frozen.get()}) {
      EXPECT_TRUE(CFEqual(same, fromBytes.get())) << length;
      EXPECT_EQ(CFHash(same), CFHash(fromBytes.get())) << length;
    }
  }
}

}  // namespace
