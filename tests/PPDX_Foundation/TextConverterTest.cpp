// TextConverter: hex groups, every PPD language encoding, and conversion back to 8-bit text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CFText.h"
#include "HexLanguageExceptions.h"
#include "TextConverter.h"

namespace {

// The text converted with its length counted; converting it with the length given must agree.
std::string Converted(TextEncoding source, char const* ppdText) {
  unsigned long from = source;
  TextConverter converter(from, kPPDEncodingMacRoman);
  // Length 0 makes the converter count the text itself. The result may be null, hence the test
  // before CFRelease, which does not accept null.
  CFStringRef text = converter.ConvertToCFString(ppdText, 0);
  std::string result = Text(text);
  if (text) CFRelease(text);
  // The length passed is that of the undecoded text, hex groups included: 7 for "Caf<E9>", though
  // it yields four characters.
  CFStringRef sized = converter.ConvertToCFString(ppdText, static_cast<long>(std::strlen(ppdText)));
  EXPECT_EQ(result, Text(sized)) << ppdText;
  if (sized) CFRelease(sized);
  return result;
}

}  // namespace

// A group is decoded only when it is closed, not empty, and made of whole digit pairs; blanks may
// come before or between digits, but not before the closing bracket. A group that fails is copied
// unchanged, brackets included, and does not stop later ones: in "x<41>y<4G>z<42>" the first and
// last still become A and B.
TEST(TextConverter, DecodesHexGroups) {
  struct Case {
    char const* in;
    char const* out;
  } const cases[] = {
      {"<41 42>", "AB"},
      {"< 4142>", "AB"},
      {"<4142 >", "<4142 >"},
      {"<414>", "<414>"},
      {"<>", "<>"},
      {"abc<41", "abc<41"},
      {"x<41>y<4G>z<42>", "xAy<4G>z<42>"},
      {"<41>\t<42>", "A\tB"},
      {"no groups", "no groups"},
      {"a>b<41>", "a>b<41>"},
      {"<4\n1>", "A"},
  };
  for (Case const& c : cases) {
    // Decoding never lengthens these texts, so the input's size plus the terminator is enough
    // room.
    std::vector<char> out(std::strlen(c.in) + 1);
    long written = TextConverter::DehexBufferFill(c.in, out.data());
    EXPECT_STREQ(c.out, out.data()) << c.in;
    // The returned count includes the terminating NUL: "<41 42>" gives "AB" and 3.
    EXPECT_EQ(static_cast<long>(std::strlen(c.out)) + 1, written) << c.in;
  }
  EXPECT_EQ(10, TextConverter::toShort('A'));
  EXPECT_EQ(15, TextConverter::toShort('f'));
  // A character that is no hex digit gives 0 rather than an error value, so the result alone
  // cannot reveal a bad digit.
  EXPECT_EQ(0, TextConverter::toShort('g'));
}

TEST(TextConverter, MapsEveryLanguageEncoding) {
  struct Case {
    char const* name;
    TextEncoding encoding;
  } const cases[] = {
      {"ISOLatin1", 513}, {"ISOLatin2", 514},    {"ISOLatin5", 521},     {"JIS83-RKSJ", 2561},
      {"MacStandard", 0}, {"WindowsANSI", 1280}, {"macstandard", 65535}, {"Unknown", 65535},
  };
  // Names are matched by exact case: "macstandard" gets 65535, the same answer as an unknown name
  // or null.
  for (Case const& c : cases) EXPECT_EQ(c.encoding, TextConverter::LanguageStringToEncoding(c.name)) << c.name;
  EXPECT_NE(65535u, TextConverter::LanguageStringToEncoding("UTF-8"));
  EXPECT_EQ(65535u, TextConverter::LanguageStringToEncoding(nullptr));
}

// The source encoding decides what a decoded byte means: E9 is é in ISO Latin 1, while Mac Roman
// writes it as 8E. In Shift-JIS two bytes form one character, so the four bytes of "<93FA 967B>"
// give two. A decoded zero byte ends the text, dropping "here".
TEST(TextConverter, ReadsTranslationsInTheirEncoding) {
  struct Case {
    TextEncoding source;
    char const* ppdText;
    char const* expected;  // UTF-8
  } const cases[] = {
      {kPPDEncodingISOLatin1, "Caf<E9>", "Caf\xC3\xA9"},
      {kPPDEncodingISOLatin1, "Caf<e9>", "Caf\xC3\xA9"},
      {kPPDEncodingWindowsLatin1, "<80>", "\xE2\x82\xAC"},
      {kPPDEncodingMacRoman, "Caf<8E>", "Caf\xC3\xA9"},
      {kPPDEncodingISOLatin2, "<B1>", "\xC4\x85"},
      {kPPDEncodingISOLatin5, "<FD>", "\xC4\xB1"},
      {kPPDEncodingShiftJIS, "<93FA 967B>", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {kPPDEncodingNone, "plain", "plain"},
      {kPPDEncodingISOLatin1, "stop<00>here", "stop"},
  };
  for (Case const& c : cases) EXPECT_EQ(c.expected, Converted(c.source, c.ppdText)) << c.ppdText;

  unsigned long sjis = kPPDEncodingShiftJIS;
  TextConverter converter(sjis, kPPDEncodingMacRoman);
  CFStringRef text = converter.ConvertToCFString("<93FA>", 0);
  ASSERT_NE(nullptr, text);
  EXPECT_EQ(1, CFStringGetLength(text));  // no trailing U+0000
  CFRelease(text);
  // Null text gives an empty string, not null, so the result can be measured and released without
  // a test.
  CFStringRef empty = converter.ConvertToCFString(nullptr, 0);
  EXPECT_EQ(0, CFStringGetLength(empty));
  CFRelease(empty);
}

TEST(TextConverter, WritesSystemTextOrTheFailureText) {
  CFStringRef japanese = CFStringCreateWithCString(kCFAllocatorDefault, "\xE6\x97\xA5", kCFStringEncodingUTF8);
  char small[10];
  // The character does not exist in Mac Roman, so the failure text is written instead, cut to nine
  // characters and a NUL to fit the ten bytes.
  TextConverter::CFStringToCstring(japanese, small, sizeof small);
  EXPECT_STREQ("Translati", small);
  CFRelease(japanese);
  CFStringRef roman = CFStringCreateWithCString(kCFAllocatorDefault, "Caf\xC3\xA9", kCFStringEncodingUTF8);
  char text[16];
  TextConverter::CFStringToCstring(roman, text, sizeof text);
  EXPECT_STREQ("Caf\x8E", text);
  CFRelease(roman);
}

TEST(TextConverter, ConvertsInPlace) {
  unsigned long latin1 = kPPDEncodingISOLatin1;
  TextConverter converter(latin1, kPPDEncodingMacRoman);
  ASSERT_TRUE(converter.ValidConverter());
  char text[32] = "Caf<E9> ok";
  // The size is that of the whole buffer, not of the text. The result overwrites the input: the
  // group "<E9>" shrinks to the single byte 8E and the rest moves up.
  EXPECT_EQ(noErr, converter.Convert(text, sizeof text));
  EXPECT_STREQ("Caf\x8E ok", text);
  char empty[4] = "";
  // Empty text is reported as a malformed hex string, whereas a null buffer is a parameter error.
  EXPECT_EQ(kMalformedHexString, converter.Convert(empty, sizeof empty));
  EXPECT_EQ(paramErr, converter.Convert(nullptr, 4));

  unsigned long none = kPPDEncodingNone;
  // Without a source encoding the converter reports itself invalid, yet ConvertToCFString on one
  // built the same way still passes "plain" through.
  TextConverter invalid(none, kPPDEncodingMacRoman);
  EXPECT_FALSE(invalid.ValidConverter());
}

// Look-up is by exact case, so "greek" is not found although "Greek" is.
TEST(HexLanguageExceptions, HoldsTheEightBitLanguages) {
  HexLanguageExceptions set;
  EXPECT_TRUE(set.IsException("Greek"));
  EXPECT_TRUE(set.IsException("Slovenian"));
  EXPECT_FALSE(set.IsException("greek"));
  EXPECT_FALSE(set.IsException("English"));
}
