// Tests of how the client reads server numbers and cuts server text.
#include "CFRef.h"
#include "ParvanelText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ServerText, IntegersReadSignsAndSaturate) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"42", 42},
      {"  -3", -3},
      {"-2", -2},
      {"+7", 7},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {nullptr, 0},
      {"-", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"99999999999999999999", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-99999999999999999999", INT32_MIN},
      // A fraction is cut toward zero; an exponent scales, and a huge number saturates like long digits.
      {"2.9", 2},
      {"-2.9", -2},
      {"12.abc", 12},
      {".5", 0},
      {"2.5e3", 2500},
      {"1E2", 100},
      {"1e", 1},
      {"1e300", INT32_MAX},
      {"1e400", INT32_MAX},
      {"-1e300", INT32_MIN},
      {"1e-300", 0},
      {"1e-400", 0},
      {"2147483647.9", INT32_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadDecimalInteger(c.text), c.value) << (c.text ? c.text : "null");
}

TEST(ServerText, LongTranslationsAreCutOnCharacterBoundaries) {
  std::string accented;
  for (int i = 0; i < 300; ++i) accented += "\xC3\xA9";  // e acute in UTF-8, one Mac Roman byte
  CFRef<CFStringRef> text = CFRef<CFStringRef>::Adopt(
      CFStringCreateWithCString(kCFAllocatorDefault, accented.c_str(), kCFStringEncodingUTF8));
  char buffer[258];
  std::memset(buffer, 'x', sizeof buffer);
  CopyStringCut(text.get(), buffer, 256);
  EXPECT_EQ(std::strlen(buffer), 255u);
  EXPECT_EQ(static_cast<unsigned char>(buffer[254]), 0x8E);
  EXPECT_EQ(buffer[256], 'x');
  CopyStringCut(nullptr, buffer, 256);
  EXPECT_STREQ(buffer, "");

  char small[4];
  CopyBounded(small, sizeof small, "abcdef");
  EXPECT_STREQ(small, "abc");
  CopyBounded(small, sizeof small, nullptr);
  EXPECT_STREQ(small, "");
}

}  // namespace
