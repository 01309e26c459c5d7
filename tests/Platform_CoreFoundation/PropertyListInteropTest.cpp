// Property lists shared with an independent reader and writer: Python's plistlib.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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

}  // namespace
