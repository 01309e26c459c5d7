// XML property lists: the platform's layout, round trips, mutability and bad input.
#include <gtest/gtest.h>

#include <string>

#include "CFText.h"

namespace {

// Checks how property lists are written to XML, read back, deep-copied and refused, using the
// CFPropertyList calls. Most tests feed a text through Parse, which wraps it in a CFData and
// returns both the value and the error message, and then compare the result with CFEqual or by
// looking up keys. EveryType supplies one dictionary that the round trip and the deep copy share
// as their reference value. The refusal tests need a null result, and those that parse text also
// look at the message. References are held by CFRef through Adopt, so an object from a Create call
// is released when its holder goes out of scope.
CFRef<CFDataRef> DataOf(const std::string& text) {
  return CFRef<CFDataRef>::Adopt(
      CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size())));
}

std::string TextOf(CFDataRef data) {
  return std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), CFDataGetLength(data));
}

// The CFData made here is a temporary that lives until the end of the full expression, so it
// outlasts the parse. The caller owns the error string the parser hands back, so its text is
// copied out before it is released. It starts as null so that a parse that sets no message leaves
// nothing to release.
CFRef<CFTypeRef> Parse(const std::string& xml, CFOptionFlags options, std::string* error = nullptr) {
  CFStringRef message = nullptr;
  CFRef<CFTypeRef> result =
      CFRef<CFTypeRef>::Adopt(CFPropertyListCreateFromXMLData(nullptr, DataOf(xml).get(), options, &message));
  if (error) *error = Text(message);
  if (message) CFRelease(message);
  return result;
}

// A dictionary holding one value of every property list type.
CFRef<CFDictionaryRef> EveryType() {
  CFRef<CFMutableDictionaryRef> dict = CFRef<CFMutableDictionaryRef>::Adopt(
      CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  // This is -(2^53 + 1), which a double cannot hold: it would round to -9007199254740992. A reader
  // or writer that passed integers through a double would fail the equality check.
  SInt64 integer = -9007199254740993LL;
  // 0.1 has no exact binary form, so the writer must print enough digits for the reader to arrive
  // at the same double.
  double real = 0.1;
  // Seven bytes leave one over after two groups of three, so the base64 text must end in padding.
  // The zero and the bytes above 0x7F show that the data is not handled as text.
  const UInt8 bytes[] = {0, 1, 2, 0xFE, 0xFF, 'P', 'S'};
  CFRef<CFNumberRef> number = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberSInt64Type, &integer));
  CFRef<CFNumberRef> realNumber = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberDoubleType, &real));
  CFRef<CFDataRef> data = CFRef<CFDataRef>::Adopt(CFDataCreate(nullptr, bytes, sizeof bytes));
  // A whole number of seconds, because the XML date form, as in 2001-01-02T00:00:00Z, has no place
  // for a fraction.
  CFRef<CFDateRef> date = CFRef<CFDateRef>::Adopt(CFDateCreate(nullptr, 123456789.0));
  const void* items[] = {CFSTR("x"), kCFBooleanFalse};
  CFRef<CFArrayRef> array = CFRef<CFArrayRef>::Adopt(CFArrayCreate(nullptr, items, 2, &kCFTypeArrayCallBacks));
  CFRef<CFArrayRef> emptyArray = CFRef<CFArrayRef>::Adopt(CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks));
  CFRef<CFDictionaryRef> emptyDict = CFRef<CFDictionaryRef>::Adopt(CFDictionaryCreate(
      nullptr, nullptr, nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  // The key has markup characters and non-ASCII text, and the value has leading spaces and a line
  // feed. Both must come back unchanged, so escaping has to work in keys too and white space must
  // not be trimmed.
  CFDictionarySetValue(dict.get(), CFSTR("string <&> é 日本"), CFSTR("  spaced  \n text & <tags>"));
  // The round-trip test looks this entry up by its key and appends to it, so the value has to
  // start out empty.
  CFDictionarySetValue(dict.get(), CFSTR("empty string"), CFSTR(""));
  CFDictionarySetValue(dict.get(), CFSTR("integer"), number.get());
  CFDictionarySetValue(dict.get(), CFSTR("real"), realNumber.get());
  CFDictionarySetValue(dict.get(), CFSTR("true"), kCFBooleanTrue);
  CFDictionarySetValue(dict.get(), CFSTR("data"), data.get());
  CFDictionarySetValue(dict.get(), CFSTR("date"), date.get());
  CFDictionarySetValue(dict.get(), CFSTR("array"), array.get());
  CFDictionarySetValue(dict.get(), CFSTR("empty array"), emptyArray.get());
  CFDictionarySetValue(dict.get(), CFSTR("empty dict"), emptyDict.get());
  // The type callbacks made the dictionary retain its keys and values, so the local holders can
  // let go on return. The immutable copy keeps the tests from changing the reference value by
  // accident.
  return CFRef<CFDictionaryRef>::Adopt(CFDictionaryCreateCopy(nullptr, dict.get()));
}

// Compares the output byte for byte, including tabs and line feeds. The keys go in as b, a and
// must come out as a, b, so the writer sorts them. The outermost dict is not indented, and base64
// text stands at the same depth as its data tag: bytes 1, 2, 3 become AQID.
TEST(PropertyList, WritesThePlatformLayout) {
  const void* keys[] = {CFSTR("b"), CFSTR("a")};
  const UInt8 bytes[] = {1, 2, 3};
  CFRef<CFDataRef> data = CFRef<CFDataRef>::Adopt(CFDataCreate(nullptr, bytes, 3));
  const void* items[] = {data.get()};
  CFRef<CFArrayRef> array = CFRef<CFArrayRef>::Adopt(CFArrayCreate(nullptr, items, 1, &kCFTypeArrayCallBacks));
  // Values pair with keys by position, so b gets the array and a gets the string.
  const void* values[] = {array.get(), CFSTR("1 < 2")};
  CFRef<CFDictionaryRef> dict = CFRef<CFDictionaryRef>::Adopt(
      CFDictionaryCreate(nullptr, keys, values, 2, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  CFRef<CFDataRef> xml = CFRef<CFDataRef>::Adopt(CFPropertyListCreateXMLData(nullptr, dict.get()));
  ASSERT_TRUE(xml);
  EXPECT_EQ(
      TextOf(xml.get()),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n"
      "<dict>\n"
      "\t<key>a</key>\n"
      "\t<string>1 &lt; 2</string>\n"
      "\t<key>b</key>\n"
      "\t<array>\n"
      "\t\t<data>\n"
      "\t\tAQID\n"
      "\t\t</data>\n"
      "\t</array>\n"
      "</dict>\n"
      "</plist>\n");
}

// One XML text is read under three options, and each result must equal the original before
// anything is changed. The same two edits are then tried on the dictionary and on a string inside
// it, to see which of them take effect.
TEST(PropertyList, EveryTypeRoundTripsWithEachMutability) {
  CFRef<CFDictionaryRef> original = EveryType();
  CFRef<CFDataRef> xml = CFRef<CFDataRef>::Adopt(CFPropertyListCreateXMLData(nullptr, original.get()));
  ASSERT_TRUE(xml);
  for (CFOptionFlags options :
       {kCFPropertyListImmutable, kCFPropertyListMutableContainers, kCFPropertyListMutableContainersAndLeaves}) {
    SCOPED_TRACE(options);
    std::string error;
    CFRef<CFTypeRef> read = Parse(TextOf(xml.get()), options, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(CFEqual(read.get(), original.get()));
    // The casts only satisfy the compiler. Under the immutable option the objects are not mutable,
    // and the test expects the edits below to leave them as they were.
    auto dict = static_cast<CFMutableDictionaryRef>(const_cast<void*>(read.get()));
    auto string = static_cast<CFMutableStringRef>(const_cast<void*>(CFDictionaryGetValue(dict, CFSTR("empty string"))));
    CFDictionarySetValue(dict, CFSTR("added"), kCFBooleanTrue);
    CFStringAppend(string, CFSTR("grown"));
    // Immutable takes neither edit, mutable containers take only the new key, and containers with
    // leaves take both. The string then has length 5 instead of 0.
    EXPECT_EQ(CFDictionaryContainsKey(dict, CFSTR("added")), options != kCFPropertyListImmutable);
    EXPECT_EQ(CFStringGetLength(string) > 0, options == kCFPropertyListMutableContainersAndLeaves);
  }
}

// A copy that merely retained the nested array would still equal the original after the append,
// since both would show the new element. Becoming unequal proves that the inner array was copied
// as well, and a successful append proves that the copy is mutable although the source array is
// not.
TEST(PropertyList, DeepCopyFollowsTheMutability) {
  CFRef<CFDictionaryRef> original = EveryType();
  CFRef<CFTypeRef> copy =
      CFRef<CFTypeRef>::Adopt(CFPropertyListCreateDeepCopy(nullptr, original.get(), kCFPropertyListMutableContainers));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(CFEqual(copy.get(), original.get()));
  EXPECT_NE(copy.get(), original.get());
  auto array = static_cast<CFMutableArrayRef>(
      const_cast<void*>(CFDictionaryGetValue(static_cast<CFDictionaryRef>(copy.get()), CFSTR("array"))));
  CFArrayAppendValue(array, CFSTR("more"));
  EXPECT_FALSE(CFEqual(copy.get(), original.get()));
  EXPECT_TRUE(CFPropertyListIsValid(original.get(), kCFPropertyListXMLFormat_v1_0));
}

TEST(PropertyList, ValuesThatAreNotPropertyListsAreRefused) {
  CFRef<CFURLRef> url = CFRef<CFURLRef>::Adopt(CFURLCreateWithString(nullptr, CFSTR("file:///x"), nullptr));
  // The valid string comes first, so the refusal has to come from examining the elements and not
  // just the outer array or its first item.
  const void* items[] = {CFSTR("ok"), url.get()};
  CFRef<CFArrayRef> array = CFRef<CFArrayRef>::Adopt(CFArrayCreate(nullptr, items, 2, &kCFTypeArrayCallBacks));
  EXPECT_EQ(CFPropertyListCreateXMLData(nullptr, array.get()), nullptr);
  EXPECT_FALSE(CFPropertyListIsValid(array.get(), kCFPropertyListXMLFormat_v1_0));
  EXPECT_EQ(CFPropertyListCreateDeepCopy(nullptr, array.get(), kCFPropertyListImmutable), nullptr);

  // Null callbacks mean the array does not retain its elements. With the usual callbacks it would
  // hold a reference to itself and never be freed.
  CFRef<CFMutableArrayRef> loop = CFRef<CFMutableArrayRef>::Adopt(CFArrayCreateMutable(nullptr, 0, nullptr));
  CFArrayAppendValue(loop.get(), loop.get());  // holds itself, unretained
  // A writer that simply followed the elements would never finish here, so it has to notice that
  // the array contains itself.
  EXPECT_EQ(CFPropertyListCreateXMLData(nullptr, loop.get()), nullptr);
}

// Input that differs from the writer's own layout: a CRLF, no DOCTYPE, hexadecimal and padded
// integers, character references inside a number, CDATA, base64 broken by white space, and a
// comment before the closing tag. One refused item would fail the whole parse, so the assertion on
// the result covers them together.
TEST(PropertyList, ReadsWhatOtherWritersWrite) {
  std::string error;
  CFRef<CFTypeRef> read = Parse(
      "<?xml version=\"1.0\"?>\r\n<plist version=\"1.0\"><dict>"
      "<key>hex</key><integer>0x1F</integer>"
      "<key>neg</key><integer> -12 </integer>"
      "<key>inf</key><real>-infinity</real>"
      "<key>referenced</key><real>-0&#x2e;25</real>"
      "<key>cdata</key><string><![CDATA[a<b]]></string>"
      "<key>entity</key><string>&#x65E5;&amp;&quot;</string>"
      "<key>data</key><data>  AQ\n  ID  </data>"
      "<key>date</key><date>2001-01-02T00:00:00Z</date>"
      "<!-- a comment --></dict></plist>",
      kCFPropertyListImmutable, &error);
  ASSERT_TRUE(read) << error;
  auto dict = static_cast<CFDictionaryRef>(read.get());
  SInt32 value = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(dict, CFSTR("hex"))), kCFNumberSInt32Type, &value);
  EXPECT_EQ(value, 31);
  CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(dict, CFSTR("neg"))), kCFNumberSInt32Type, &value);
  EXPECT_EQ(value, -12);
  double real = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(dict, CFSTR("referenced"))), kCFNumberDoubleType,
                   &real);
  // The reference &#x2e; is a full stop, so the number has to be put together after references are
  // resolved: -0.25.
  EXPECT_EQ(real, -0.25);
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFDictionaryGetValue(dict, CFSTR("cdata")))), "a<b");
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFDictionaryGetValue(dict, CFSTR("entity")))), "日&\"");
  // With the white space skipped the text is AQID, four base64 characters, which makes three
  // bytes.
  EXPECT_EQ(CFDataGetLength(static_cast<CFDataRef>(CFDictionaryGetValue(dict, CFSTR("data")))), 3);
  // Absolute time counts seconds from 2001-01-01 00:00:00 UTC, so one day later is 86400.
  EXPECT_EQ(CFDateGetAbsoluteTime(static_cast<CFDateRef>(CFDictionaryGetValue(dict, CFSTR("date")))), 86400.0);
  // The plist element may be left out, in which case the value itself is the root.
  CFRef<CFTypeRef> bare = Parse("<string>no plist element</string>", kCFPropertyListImmutable);
  EXPECT_EQ(Text(static_cast<CFStringRef>(bare.get())), "no plist element");
}

TEST(PropertyList, MalformedInputGivesAnErrorNeverACrash) {
  // The cases run from cut-off or unbalanced elements, through keys without values and values that
  // do not parse, to bad UTF-8, two roots, no root and a binary header. 99999999999999999999 is
  // beyond the signed 64-bit maximum of 9223372036854775807, and a single base64 character carries
  // 6 bits, too few for a byte.
  const char* const cases[] = {
      "",
      "not xml at all",
      "<plist version=\"1.0\"><dict><key>a</key>",
      "<plist><dict><key>a</key><string>x</string></dict>",
      "<plist><dict><key>a</key></dict></plist>",
      "<plist><dict><string>x</string><string>y</string></dict></plist>",
      "<plist><array><unknown/></array></plist>",
      "<plist><integer>12abc</integer></plist>",
      "<plist><integer>99999999999999999999</integer></plist>",
      "<plist><integer></integer></plist>",
      "<plist><real>1.5.5</real></plist>",
      "<plist><data>AQ=ID</data></plist>",
      "<plist><data>A</data></plist>",
      "<plist><date>yesterday</date></plist>",
      "<plist><date>2020-01-01T-1:-5:00Z</date></plist>",
      "<plist><string>\xFF\xFE bad UTF-8</string></plist>",
      "<plist><string>a</string><string>b</string></plist>",
      "<plist></plist>",
      "bplist00\x01\x02",
  };
  for (const char* xml : cases) {
    SCOPED_TRACE(xml);
    std::string error;
    EXPECT_FALSE(Parse(xml, kCFPropertyListImmutable, &error));
    // Refusing is not enough: the text taken from the error message must also differ from
    // kNoString.
    EXPECT_NE(error, kNoString);
  }
}

TEST(PropertyList, DeepNestingIsRefusedNotOverflowed) {
  // Opening and closing tags are balanced, so depth is the only reason to refuse the result. A
  // parser that recursed once per level without a limit would run out of stack at 200000. The
  // limit must lie somewhere between the two depths tried.
  auto nested = [](int depth) {
    std::string xml = "<plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml + "</plist>";
  };
  EXPECT_TRUE(Parse(nested(200), kCFPropertyListImmutable));
  std::string error;
  EXPECT_FALSE(Parse(nested(200000), kCFPropertyListImmutable, &error));
  EXPECT_NE(error.find("deep"), std::string::npos) << error;
}

// The code points of a CFString, as "61 0 62".
std::string CodePointsOf(CFStringRef text) {
  std::string points;
  for (CFIndex i = 0; i < CFStringGetLength(text); ++i) {
    if (i > 0) points += ' ';
    points += std::to_string(CFStringGetCharacterAtIndex(text, i));
  }
  return points;
}

TEST(PropertyList, ACharacterTheWriterCannotCarryIsRefusedNeverCut) {
  // What is read can be written back: text holding a character XML cannot carry (by reference
  // or raw) is no property list, and is never shortened to what precedes it.
  const struct {
    const char* name;
    std::string value;  // inside <plist>
    // The message gives the code point in hexadecimal with at least four digits, so &#31; is
    // reported as U+001F.
    const char* named;  // what the error names
  } refused[] = {
      {"a reference to U+0000 inside a string", "<array><string>office&#0;.example</string></array>", "U+0000"},
      {"a hexadecimal reference to U+0000", "<array><string>A&#x0;B</string></array>", "U+0000"},
      {"a reference with leading zeros", "<string>&#x00000;</string>", "U+0000"},
      {"a reference to U+0001", "<string>a&#1;b</string>", "U+0001"},
      {"a raw U+0001",
       "<string>a\x01"
       "b</string>",
       "U+0001"},
      {"a raw U+0002 in CDATA", "<string><![CDATA[x\x02y]]></string>", "U+0002"},
      {"a reference to U+FFFE", "<string>&#xFFFE;</string>", "U+FFFE"},
      {"a reference to a surrogate", "<string>&#xD800;</string>", "U+D800"},
      {"a reference beyond the last code point", "<string>&#x110000;</string>", "U+110000"},
      {"a reference in a key", "<dict><key>k&#31;</key><true/></dict>", "U+001F"},
      {"a raw control character in a key", "<dict><key>k\x1f</key><true/></dict>", "U+001F"},
      {"a reference in an integer", "<integer>1&#0;2</integer>", "U+0000"},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    std::string error;
    EXPECT_FALSE(Parse("<plist version=\"1.0\">\n" + row.value + "</plist>", kCFPropertyListImmutable, &error));
    EXPECT_NE(error.find(row.named), std::string::npos) << error;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }

  const struct {
    const char* name;
    const char* value;
    // The expected output of CodePointsOf. For U+1F600 the offset 0xF600 splits into 0xD83D and
    // 0xDE00, hence 55357 56832.
    const char* points;
  } taken[] = {
      {"predefined entities", "&lt;&gt;&amp;&quot;&apos;", "60 62 38 34 39"},
      {"tab, line feed and carriage return by reference", "&#9;&#xA;&#13;", "9 10 13"},
      {"hexadecimal digits in lower case", "&#xab;&#xcd;&#xef;&#x2e;", "171 205 239 46"},
      {"hexadecimal digits in upper case", "&#xAB;&#xCD;&#xEF;&#x2E;", "171 205 239 46"},
      {"hexadecimal digits of both cases in one reference", "&#xaB;&#xFe;", "171 254"},
      {"a reference beyond the basic plane", "&#x1F600;", "55357 56832"},
      {"a reference's text inside CDATA", "<![CDATA[&#0;]]>", "38 35 48 59"},
      {"an unknown entity stays as it stands", "&x;", "38 120 59"},
      {"a bare ampersand", "a & b", "97 32 38 32 98"},
      {"a comment holding a reference", "a<!-- &#0; -->b", "97 98"},
  };
  for (const auto& row : taken) {
    SCOPED_TRACE(row.name);
    std::string error;
    CFRef<CFTypeRef> read =
        Parse(std::string("<plist><string>") + row.value + "</string></plist>", kCFPropertyListImmutable, &error);
    ASSERT_TRUE(read) << error;
    // Comparing units instead of displayed text makes a lost or added control character show up in
    // the failure.
    EXPECT_EQ(CodePointsOf(static_cast<CFStringRef>(read.get())), row.points);
  }
}

}  // namespace
