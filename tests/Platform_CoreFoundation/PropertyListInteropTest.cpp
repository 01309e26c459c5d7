// Property lists shared with an independent reader and writer: Python's plistlib.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "CFText.h"
#include "TempDir.h"

namespace {

class PlistlibInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("python3 -c 'import plistlib' > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 missing";
    ASSERT_FALSE(mDir.path().empty());
    mFolder = mDir.path();
  }

  // Runs a Python program with the folder as its only argument; returns its exit status.
  int Python(const std::string& program) {
    std::string script = mFolder + "/program.py";
    std::ofstream(script) << program;
    return std::system(("python3 '" + script + "' '" + mFolder + "'").c_str());
  }

  TempDir mDir{"plist-interop"};
  std::string mFolder;
};

TEST_F(PlistlibInterop, PlistlibReadsWhatWeWrite) {
  CFRef<CFMutableDictionaryRef> dict = CFRef<CFMutableDictionaryRef>::Adopt(
      CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  SInt32 copies = -3;
  double scale = 0.1;
  const UInt8 bytes[] = {0, 0xFF, 'x'};
  CFRef<CFNumberRef> copiesNumber = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberSInt32Type, &copies));
  CFRef<CFNumberRef> scaleNumber = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberDoubleType, &scale));
  CFRef<CFDataRef> data = CFRef<CFDataRef>::Adopt(CFDataCreate(nullptr, bytes, 3));
  CFRef<CFDateRef> date = CFRef<CFDateRef>::Adopt(CFDateCreate(nullptr, 86400.0));
  const void* items[] = {CFSTR("Größe <&>"), kCFBooleanTrue, kCFBooleanFalse};
  CFRef<CFArrayRef> array = CFRef<CFArrayRef>::Adopt(CFArrayCreate(nullptr, items, 3, &kCFTypeArrayCallBacks));
  CFDictionarySetValue(dict.get(), CFSTR("copies"), copiesNumber.get());
  CFDictionarySetValue(dict.get(), CFSTR("scale"), scaleNumber.get());
  CFDictionarySetValue(dict.get(), CFSTR("data"), data.get());
  CFDictionarySetValue(dict.get(), CFSTR("date"), date.get());
  CFDictionarySetValue(dict.get(), CFSTR("list"), array.get());
  CFRef<CFDataRef> xml = CFRef<CFDataRef>::Adopt(CFPropertyListCreateXMLData(nullptr, dict.get()));
  ASSERT_TRUE(xml);
  std::ofstream(mFolder + "/ours.plist", std::ios::binary)
      .write(reinterpret_cast<const char*>(CFDataGetBytePtr(xml.get())), CFDataGetLength(xml.get()));

  EXPECT_EQ(Python(R"(
import datetime, plistlib, sys
with open(sys.argv[1] + '/ours.plist', 'rb') as f:
    value = plistlib.load(f)
expected = {
    'copies': -3, 'scale': 0.1, 'data': b'\x00\xffx',
    'date': datetime.datetime(2001, 1, 2, 0, 0),
    'list': ['Größe <&>', True, False],
}
sys.exit(0 if value == expected else 1)
)"),
            0);
}

TEST_F(PlistlibInterop, WeReadWhatPlistlibWrites) {
  ASSERT_EQ(Python(R"(
import datetime, plistlib, sys
value = {
    'name': 'Tray 1 — 日本', 'count': 2**40, 'ratio': -2.5, 'on': True,
    'blob': bytes(range(256)), 'when': datetime.datetime(2020, 2, 29, 12, 30, 15),
    'nested': {'empty': [], 'map': {}, 'list': [1, 'two', [3.0]]},
}
with open(sys.argv[1] + '/theirs.plist', 'wb') as f:
    plistlib.dump(value, f)
)"),
            0);
  std::ifstream file(mFolder + "/theirs.plist", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  std::string xml = text.str();
  CFRef<CFDataRef> data = CFRef<CFDataRef>::Adopt(
      CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()), static_cast<CFIndex>(xml.size())));
  CFStringRef error = nullptr;
  CFRef<CFTypeRef> read =
      CFRef<CFTypeRef>::Adopt(CFPropertyListCreateFromXMLData(nullptr, data.get(), kCFPropertyListImmutable, &error));
  ASSERT_TRUE(read) << Text(error);
  auto dict = static_cast<CFDictionaryRef>(read.get());
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFDictionaryGetValue(dict, CFSTR("name")))), "Tray 1 — 日本");
  SInt64 count = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(dict, CFSTR("count"))), kCFNumberSInt64Type, &count);
  EXPECT_EQ(count, 1LL << 40);
  double ratio = 0;
  CFNumberGetValue(static_cast<CFNumberRef>(CFDictionaryGetValue(dict, CFSTR("ratio"))), kCFNumberDoubleType, &ratio);
  EXPECT_EQ(ratio, -2.5);
  EXPECT_EQ(CFDictionaryGetValue(dict, CFSTR("on")), kCFBooleanTrue);
  auto blob = static_cast<CFDataRef>(CFDictionaryGetValue(dict, CFSTR("blob")));
  ASSERT_EQ(CFDataGetLength(blob), 256);
  EXPECT_EQ(CFDataGetBytePtr(blob)[200], 200);
  CFAbsoluteTime when = CFDateGetAbsoluteTime(static_cast<CFDateRef>(CFDictionaryGetValue(dict, CFSTR("when"))));
  EXPECT_EQ(when, 1582979415.0 - kCFAbsoluteTimeIntervalSince1970);  // 2020-02-29 12:30:15 GMT
  auto nested = static_cast<CFDictionaryRef>(CFDictionaryGetValue(dict, CFSTR("nested")));
  auto list = static_cast<CFArrayRef>(CFDictionaryGetValue(nested, CFSTR("list")));
  ASSERT_EQ(CFArrayGetCount(list), 3);
  EXPECT_EQ(CFArrayGetCount(static_cast<CFArrayRef>(CFDictionaryGetValue(nested, CFSTR("empty")))), 0);
}

// The code points of UTF-16 text, as Python's ord() gives them, one line per string.
std::string CodePoints(const std::u16string& text) {
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size())
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    line += (line.empty() ? "" : " ") + std::to_string(cp);
  }
  return line + "\n";
}

CFRef<CFStringRef> FromUtf16(const std::u16string& text) {
  return CFRef<CFStringRef>::Adopt(CFStringCreateWithCharacters(nullptr, reinterpret_cast<const UniChar*>(text.data()),
                                                                static_cast<CFIndex>(text.size())));
}

CFRef<CFDataRef> XML(CFPropertyListRef list, std::string* error) {
  CFStringRef problem = nullptr;
  CFRef<CFDataRef> xml =
      CFRef<CFDataRef>::Adopt(CFPropertyListCreateData(nullptr, list, kCFPropertyListXMLFormat_v1_0, 0, &problem));
  *error = problem != nullptr ? Text(CFRef<CFStringRef>::Adopt(problem).get()) : "";
  return xml;
}

CFRef<CFPropertyListRef> ReadBack(CFDataRef xml, std::string* error) {
  CFStringRef problem = nullptr;
  CFRef<CFPropertyListRef> list = CFRef<CFPropertyListRef>::Adopt(
      CFPropertyListCreateWithData(nullptr, xml, kCFPropertyListImmutable, nullptr, &problem));
  *error = problem != nullptr ? Text(CFRef<CFStringRef>::Adopt(problem).get()) : "";
  return list;
}

void SaveData(CFDataRef data, const std::string& path) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), CFDataGetLength(data));
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(PlistlibInterop, EveryCharacterClassComesBackExactlyInBothReaders) {
  const std::u16string texts[] = {
      u"plain ASCII",
      u"& < > \" ' ]]> &amp;",
      u"tab\there, line\nfeed",
      u"CR\ralone, CRLF\r\n, CR at the end\r",
      u"  blanks around  ",
      u"   ",
      u"",
      u"Latin-1 \u00e9\u00df, C1 \u0085\u009f",
      u"BMP \u4e2d\u6587 \ud7ff \ue000 \ufffd",
      u"astral \U0001F600 \U0010FFFF",
  };
  CFRef<CFMutableArrayRef> strings =
      CFRef<CFMutableArrayRef>::Adopt(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
  CFRef<CFMutableDictionaryRef> keys = CFRef<CFMutableDictionaryRef>::Adopt(
      CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  std::string expected;
  for (size_t i = 0; i < std::size(texts); ++i) {
    CFRef<CFStringRef> text = FromUtf16(texts[i]);
    CFArrayAppendValue(strings.get(), text.get());
    CFRef<CFNumberRef> index = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberLongType, &i));
    CFDictionarySetValue(keys.get(), text.get(), index.get());
    expected += CodePoints(texts[i]);
  }
  const void* parts[] = {strings.get(), keys.get()};
  CFRef<CFArrayRef> root = CFRef<CFArrayRef>::Adopt(CFArrayCreate(nullptr, parts, 2, &kCFTypeArrayCallBacks));
  std::string error;
  CFRef<CFDataRef> xml = XML(root.get(), &error);
  ASSERT_TRUE(xml) << error;

  CFRef<CFPropertyListRef> ours = ReadBack(xml.get(), &error);
  ASSERT_TRUE(ours) << error;
  EXPECT_TRUE(CFEqual(ours.get(), root.get()));

  SaveData(xml.get(), mFolder + "/ours.plist");
  ASSERT_EQ(Python(R"(
import plistlib, sys
with open(sys.argv[1] + '/ours.plist', 'rb') as f:
    strings, keys = plistlib.load(f)
with open(sys.argv[1] + '/strings.txt', 'w') as out:
    for text in strings:
        out.write(' '.join(str(ord(c)) for c in text) + '\n')
with open(sys.argv[1] + '/keys.txt', 'w') as out:
    for text in sorted(keys, key=lambda k: keys[k]):
        out.write(' '.join(str(ord(c)) for c in text) + '\n')
)"),
            0);
  EXPECT_EQ(Slurp(mFolder + "/strings.txt"), expected);
  EXPECT_EQ(Slurp(mFolder + "/keys.txt"), expected);
}

TEST(PropertyListCharacters, CharactersXMLCannotCarryAreRefusedWithTheirCode) {
  const struct {
    std::u16string text;
    const char* code;
  } refused[] = {
      {std::u16string(u"a\u0000b", 3), "U+0000"},
      {u"\u0001", "U+0001"},
      {u"bell\u0007", "U+0007"},
      {u"\u000b", "U+000B"},
      {u"form\u000cfeed", "U+000C"},
      {u"\u001f", "U+001F"},
      {u"\ufffe", "U+FFFE"},
      {u"\uffff", "U+FFFF"},
      {std::u16string(1, 0xD800), "U+D800"},
      {std::u16string(u"x") + char16_t(0xDC00), "U+DC00"},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.code);
    CFRef<CFStringRef> text = FromUtf16(row.text);
    std::string error;
    EXPECT_FALSE(XML(text.get(), &error));
    EXPECT_NE(error.find(row.code), std::string::npos) << error;
    // As a key, too.
    const void* key = text.get();
    const void* value = kCFBooleanTrue;
    CFRef<CFDictionaryRef> dict = CFRef<CFDictionaryRef>::Adopt(
        CFDictionaryCreate(nullptr, &key, &value, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    EXPECT_FALSE(XML(dict.get(), &error));
    EXPECT_FALSE(CFRef<CFDataRef>::Adopt(CFPropertyListCreateXMLData(nullptr, dict.get())));
  }
}

TEST_F(PlistlibInterop, DatesFromYear1To9999RoundTripAndOthersAreRefused) {
  const double kFirst = -63113904000.0;  // 0001-01-01T00:00:00Z
  const double kLast = 252423993599.0;   // 9999-12-31T23:59:59Z
  const struct {
    double time;
    const char* text;  // nullptr: refused
  } dates[] = {
      {kFirst, "0001-01-01T00:00:00Z"},
      {kLast, "9999-12-31T23:59:59Z"},
      {kLast + 0.5, "9999-12-31T23:59:59Z"},
      {0, "2001-01-01T00:00:00Z"},
      {-26524800.0, "2000-02-29T00:00:00Z"},
      {kFirst - 1, nullptr},
      {kLast + 1, nullptr},
      {NAN, nullptr},
      {INFINITY, nullptr},
      {-INFINITY, nullptr},
  };
  std::string expected;
  CFRef<CFMutableArrayRef> written =
      CFRef<CFMutableArrayRef>::Adopt(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
  for (const auto& row : dates) {
    SCOPED_TRACE(row.time);
    CFRef<CFDateRef> date = CFRef<CFDateRef>::Adopt(CFDateCreate(nullptr, row.time));
    std::string error;
    CFRef<CFDataRef> xml = XML(date.get(), &error);
    if (row.text == nullptr) {
      EXPECT_FALSE(xml);
      EXPECT_NE(error.find("date"), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(xml) << error;
    const std::string text(reinterpret_cast<const char*>(CFDataGetBytePtr(xml.get())), CFDataGetLength(xml.get()));
    EXPECT_NE(text.find(std::string("<date>") + row.text + "</date>"), std::string::npos) << text;
    CFRef<CFPropertyListRef> back = ReadBack(xml.get(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(CFDateGetAbsoluteTime(static_cast<CFDateRef>(back.get())), std::floor(row.time));
    CFArrayAppendValue(written.get(), date.get());
    expected += std::string(row.text) + "\n";
  }
  std::string error;
  CFRef<CFDataRef> xml = XML(written.get(), &error);
  ASSERT_TRUE(xml) << error;
  SaveData(xml.get(), mFolder + "/dates.plist");
  ASSERT_EQ(Python(R"(
import plistlib, sys
with open(sys.argv[1] + '/dates.plist', 'rb') as f:
    dates = plistlib.load(f)
with open(sys.argv[1] + '/dates.txt', 'w') as out:
    for d in dates:
        out.write('%04d-%02d-%02dT%02d:%02d:%02dZ\n' % (d.year, d.month, d.day, d.hour, d.minute, d.second))
)"),
            0);
  EXPECT_EQ(Slurp(mFolder + "/dates.txt"), expected);

  // Text that no reader takes as a date is refused here too.
  for (const char* text : {"0000-01-01T00:00:00Z", "2021-02-29T00:00:00Z", "2020-04-31T00:00:00Z",
                           "2020-01-01T23:59:60Z", "2020-13-01T00:00:00Z"}) {
    SCOPED_TRACE(text);
    const std::string plist = std::string("<plist version=\"1.0\"><date>") + text + "</date></plist>";
    CFRef<CFDataRef> data = CFRef<CFDataRef>::Adopt(
        CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(plist.data()), static_cast<CFIndex>(plist.size())));
    EXPECT_FALSE(ReadBack(data.get(), &error));
    EXPECT_NE(error.find("Invalid <date>"), std::string::npos) << error;
  }
}

TEST_F(PlistlibInterop, IntegersPlistlibWritesUpTo2To64Minus1ComeBackExactly) {
  ASSERT_EQ(Python(R"(
import plistlib, sys
with open(sys.argv[1] + '/theirs.plist', 'wb') as f:
    plistlib.dump([0, -1, 2**63 - 1, -2**63, 2**63, 2**64 - 1], f)
)"),
            0);
  const std::string theirs = Slurp(mFolder + "/theirs.plist");
  CFRef<CFDataRef> data = CFRef<CFDataRef>::Adopt(
      CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(theirs.data()), static_cast<CFIndex>(theirs.size())));
  std::string error;
  CFRef<CFPropertyListRef> read = ReadBack(data.get(), &error);
  ASSERT_TRUE(read) << error;
  auto numbers = static_cast<CFArrayRef>(read.get());
  ASSERT_EQ(CFArrayGetCount(numbers), 6);
  const auto number = [&](CFIndex i) { return static_cast<CFNumberRef>(CFArrayGetValueAtIndex(numbers, i)); };
  SInt64 value = 0;
  EXPECT_TRUE(CFNumberGetValue(number(2), kCFNumberSInt64Type, &value));
  EXPECT_EQ(value, INT64_MAX);
  EXPECT_TRUE(CFNumberGetValue(number(3), kCFNumberSInt64Type, &value));
  EXPECT_EQ(value, INT64_MIN);
  // No signed type holds 2^64-1: the bits come back, with false for the loss.
  EXPECT_FALSE(CFNumberGetValue(number(5), kCFNumberSInt64Type, &value));
  EXPECT_EQ(static_cast<uint64_t>(value), UINT64_MAX);
  EXPECT_EQ(CFNumberCompare(number(4), number(2), nullptr), kCFCompareGreaterThan);
  EXPECT_EQ(CFNumberCompare(number(5), number(4), nullptr), kCFCompareGreaterThan);
  EXPECT_EQ(CFNumberCompare(number(3), number(4), nullptr), kCFCompareLessThan);
  double real = 0;
  CFNumberGetValue(number(4), kCFNumberDoubleType, &real);
  EXPECT_EQ(real, 9223372036854775808.0);

  CFRef<CFDataRef> xml = XML(read.get(), &error);
  ASSERT_TRUE(xml) << error;
  SaveData(xml.get(), mFolder + "/ours.plist");
  EXPECT_EQ(Python(R"(
import plistlib, sys
with open(sys.argv[1] + '/ours.plist', 'rb') as f:
    sys.exit(0 if plistlib.load(f) == [0, -1, 2**63 - 1, -2**63, 2**63, 2**64 - 1] else 1)
)"),
            0);

  for (const char* text : {"18446744073709551616", "-9223372036854775809"}) {
    SCOPED_TRACE(text);
    const std::string plist = std::string("<plist version=\"1.0\"><integer>") + text + "</integer></plist>";
    CFRef<CFDataRef> beyond = CFRef<CFDataRef>::Adopt(
        CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(plist.data()), static_cast<CFIndex>(plist.size())));
    EXPECT_FALSE(ReadBack(beyond.get(), &error));
  }
}

}  // namespace
