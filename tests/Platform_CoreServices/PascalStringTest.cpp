// Pascal string helpers.
#include <gtest/gtest.h>

#include <CoreServices/CoreServices.h>

#include <cstring>

namespace {

// Checks Pascal strings, whose first byte holds the length, in comparison, conversion and
// concatenation. The conversions work on one buffer in sequence, so each step starts from what the
// last one left there.
TEST(PascalStrings, Compare) {
  // The length byte stands in a literal of its own because a hex escape would swallow a following
  // a, b or c as more digits.
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } const cases[] = {
      {"\x03"
       "abc",
       "\x03"
       "abc",
       0},
      {"\x03"
       "abc",
       "\x03"
       "abd",
       -1},
      {"\x02"
       "ab",
       "\x03"
       "abc",
       -1},
      {"\x03"
       "abc",
       "\x02"
       "ab",
       1},
      {"\x00", "\x00", 0},
      {"\x01"
       "B",
       "\x01"
       "a",
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + 1);
    short result = PLstrcmp(reinterpret_cast<ConstStr255Param>(c.a), reinterpret_cast<ConstStr255Param>(c.b));
    // Only the sign of the result is compared, so its size is free.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }
  EXPECT_TRUE(EqualString(reinterpret_cast<ConstStr255Param>("\x03"
                                                             "ABC"),
                          reinterpret_cast<ConstStr255Param>("\x03"
                                                             "abc"),
                          false, true));
}

TEST(PascalStrings, ConversionsStopAt255Bytes) {
  Str255 pascal;
  std::string longText(300, 'x');
  CopyCStringToPascal(longText.c_str(), pascal);
  EXPECT_EQ(pascal[0], 255);
  // The length byte is already at its limit of 255, so appending two more characters must change
  // nothing.
  PLstrcat(pascal, reinterpret_cast<ConstStr255Param>("\x02"
                                                      "yy"));
  EXPECT_EQ(pascal[0], 255);

  char text[256] = "hello";
  c2pstr(text);
  EXPECT_EQ(text[0], 5);
  p2cstr(reinterpret_cast<StringPtr>(text));
  EXPECT_STREQ(text, "hello");

  NumToString(-1234, pascal);
  // Six bytes are compared: the length byte 5 and the five characters of -1234.
  EXPECT_EQ(std::memcmp(pascal, "\x05-1234", 6), 0);
  long value = 0;
  StringToNum(pascal, &value);
  EXPECT_EQ(value, -1234);
}

}  // namespace
