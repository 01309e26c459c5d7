// CFString conversion across every encoding the system uses, including the failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CFText.h"

namespace {

// Converts text between CFString and byte encodings and checks the results byte for byte, in both
// directions. Tables drive the round trips, the invalid bytes and the characters that have no form
// in the target encoding. The remaining tests cover buffers that are too small, UTF-16 byte order
// and Pascal strings. Expected text is written in UTF-8 and compared through Text, so every check
// also depends on the UTF-8 conversion.
struct EncodingCase {
  const char* name;
  CFStringEncoding encoding;
  std::string bytes;  // the text in the encoding
  std::string utf8;   // the same text in UTF-8
};

// Some byte strings are split into adjacent literals because a hexadecimal escape takes in every
// hexadecimal digit that follows: an e right after \xDF would become part of the escape. No row
// may contain a zero byte, since the test also reads the bytes as a C string.
const EncodingCase kRoundTrips[] = {
    {"MacRoman accents", kCFStringEncodingMacRoman, "caf\x8E \x80\xA5", "café Ä•"},
    {"MacRoman symbols", kCFStringEncodingMacRoman, "\xA9\xAA \xD2\xD3 \xC9", "©™ “” …"},
    {"ASCII", kCFStringEncodingASCII, "Plain *PPD text", "Plain *PPD text"},
    {"UTF-8", kCFStringEncodingUTF8, "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9 \xF0\x9F\x96\xA8", "日本 é 🖨"},
    {"ISO Latin 1", kCFStringEncodingISOLatin1,
     "Stra\xDF"
     "e \xE9\xFF",
     "Straße éÿ"},
    {"ISO Latin 2", kCFStringEncodingISOLatin2,
     "\xA3\xF3"
     "d\xBC",
     "Łódź"},
    {"ISO Latin 5", kCFStringEncodingISOLatin5,
     "\xDE"
     "ekil \xF0\xFD",
     "Şekil ğı"},
    {"Windows Latin 1", kCFStringEncodingWindowsLatin1, "\x80 \x93quoted\x94 \x85", "€ “quoted” …"},
    {"Shift-JIS", kCFStringEncodingShiftJIS, "\x88\xF3\x8D\xFC A4", "印刷 A4"},
    {"Shift-JIS half-width kana", kCFStringEncodingShiftJIS, "\xB6\xC5", "ｶﾅ"},
};

TEST(StringEncoding, RoundTripsEveryEncoding) {
  for (const EncodingCase& c : kRoundTrips) {
    SCOPED_TRACE(c.name);
    // Decodes by explicit length here and by terminator further down. Both ways must give equal
    // strings.
    CFRef<CFStringRef> decoded =
        CFRef<CFStringRef>::Adopt(CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(c.bytes.data()),
                                                          static_cast<CFIndex>(c.bytes.size()), c.encoding, false));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(Text(decoded.get()), c.utf8);

    char buffer[64];
    // Encoding the decoded string again must restore the same bytes, so each table row is tested
    // in both directions.
    ASSERT_TRUE(CFStringGetCString(decoded.get(), buffer, sizeof buffer, c.encoding));
    EXPECT_EQ(std::string(buffer), c.bytes);

    CFRef<CFStringRef> fromCString =
        CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(nullptr, c.bytes.c_str(), c.encoding));
    EXPECT_TRUE(CFEqual(fromCString.get(), decoded.get()));
    // The maximum size is an upper bound computed from the length in UTF-16 units. The UTF-8 row
    // has 7 units, since the printer emoji takes two, and needs 14 bytes.
    EXPECT_LE(static_cast<CFIndex>(c.bytes.size()),
              CFStringGetMaximumSizeForEncoding(CFStringGetLength(decoded.get()), c.encoding));
  }
}

struct InvalidBytesCase {
  const char* name;
  CFStringEncoding encoding;
  std::string bytes;
};

// The bytes fail for different reasons: a value above 0x7F in ASCII, a sequence that starts or
// ends wrongly, or a longer form than needed, such as C0 AF for a slash. ED A0 80 would decode to
// the surrogate U+D800, and 0x20 cannot be the second byte of a Shift-JIS pair.
const InvalidBytesCase kInvalidBytes[] = {
    {"ASCII high byte", kCFStringEncodingASCII, "abc\xE9"},
    {"UTF-8 lone continuation", kCFStringEncodingUTF8, "a\x80z"},
    {"UTF-8 truncated sequence", kCFStringEncodingUTF8, "\xE6\x97"},
    {"UTF-8 overlong slash", kCFStringEncodingUTF8, "\xC0\xAF"},
    {"UTF-8 encoded surrogate", kCFStringEncodingUTF8, "\xED\xA0\x80"},
    {"Windows Latin 1 undefined byte", kCFStringEncodingWindowsLatin1, "x\x81y"},
    {"Shift-JIS cut lead byte", kCFStringEncodingShiftJIS, "A\x88"},
    {"Shift-JIS bad trail byte", kCFStringEncodingShiftJIS, "\x88\x20"},
};

TEST(StringEncoding, InvalidBytesGiveNoString) {
  for (const InvalidBytesCase& c : kInvalidBytes) {
    SCOPED_TRACE(c.name);
    // Bad input is refused as a whole, with no partial string or replacement characters. Null also
    // means there is nothing to release.
    EXPECT_EQ(CFStringCreateWithCString(nullptr, c.bytes.c_str(), c.encoding), nullptr);
    EXPECT_EQ(CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(c.bytes.data()),
                                      static_cast<CFIndex>(c.bytes.size()), c.encoding, false),
              nullptr);
  }
}

struct UnconvertibleCase {
  const char* name;
  std::string utf8;
  CFStringEncoding encoding;
  // Counting stops at the first failure, even if later characters would convert: Łódź gives 0 for
  // ISO Latin 5 although its ó exists there.
  CFIndex convertibleCharacters;  // characters before the first one without a form
};

const UnconvertibleCase kUnconvertible[] = {
    {"Japanese to Mac Roman", "ab日本", kCFStringEncodingMacRoman, 2},
    {"accent to ASCII", "café", kCFStringEncodingASCII, 3},
    {"euro to ISO Latin 1", "1 €", kCFStringEncodingISOLatin1, 2},
    {"Polish to ISO Latin 5", "Łódź", kCFStringEncodingISOLatin5, 0},
    {"Turkish to ISO Latin 2", "Ağ", kCFStringEncodingISOLatin2, 1},
    {"Cyrillic to Windows Latin 1", "Да", kCFStringEncodingWindowsLatin1, 0},
    {"accent to Shift-JIS", "é", kCFStringEncodingShiftJIS, 0},
};

TEST(StringEncoding, UnconvertibleCharactersFailOrUseTheLossByte) {
  for (const UnconvertibleCase& c : kUnconvertible) {
    SCOPED_TRACE(c.name);
    CFRef<CFStringRef> string = Str(c.utf8);
    char buffer[64] = "untouched";
    // The C string and Pascal calls take no loss byte, so one character without a form makes them
    // fail.
    EXPECT_FALSE(CFStringGetCString(string.get(), buffer, sizeof buffer, c.encoding));
    Str255 pascal;
    EXPECT_FALSE(CFStringGetPascalString(string.get(), pascal, sizeof pascal, c.encoding));

    CFIndex length = CFStringGetLength(string.get());
    UInt8 bytes[64];
    CFIndex used = -1;
    // A loss byte of 0 means no substitution. The call stops at the first character it cannot
    // convert and returns the number converted before it, for example 2 for the euro row.
    EXPECT_EQ(CFStringGetBytes(string.get(), CFRangeMake(0, length), c.encoding, 0, false, bytes, sizeof bytes, &used),
              c.convertibleCharacters);
    // With a question mark as the loss byte the conversion runs to the end, and replaced
    // characters count as converted.
    EXPECT_EQ(
        CFStringGetBytes(string.get(), CFRangeMake(0, length), c.encoding, '?', false, bytes, sizeof bytes, &used),
        length);
    // Unlike CFStringGetBytes, this call gives no partial result: without a loss byte it returns
    // null.
    EXPECT_EQ(CFStringCreateExternalRepresentation(nullptr, string.get(), c.encoding, 0), nullptr);
  }
}

// In MacRoman the text takes 4 bytes and the terminator a fifth, so a size of 4 fails and 5 is
// just enough. The failed call leaves an empty string in the buffer. In UTF-8 the é takes two
// bytes, so 6 would be needed.
TEST(StringEncoding, CStringMustFitWithItsTerminator) {
  CFRef<CFStringRef> string = Str("café");
  char buffer[8];
  EXPECT_FALSE(CFStringGetCString(string.get(), buffer, 4, kCFStringEncodingMacRoman));
  EXPECT_STREQ(buffer, "");
  EXPECT_TRUE(CFStringGetCString(string.get(), buffer, 5, kCFStringEncodingMacRoman));
  EXPECT_STREQ(buffer, "caf\x8E");
  EXPECT_FALSE(CFStringGetCString(string.get(), buffer, 5, kCFStringEncodingUTF8));
}

TEST(StringEncoding, GetBytesNeverSplitsACharacterAtTheBufferEnd) {
  CFRef<CFStringRef> string = Str("aé日");
  UInt8 bytes[4];
  CFIndex used = 0;
  // The characters take 1, 2 and 3 bytes. With room for 4, the first two use 3, and the last would
  // need 6 in total, so it is left out whole and one byte stays unused.
  EXPECT_EQ(CFStringGetBytes(string.get(), CFRangeMake(0, 3), kCFStringEncodingUTF8, 0, false, bytes, 4, &used), 2);
  EXPECT_EQ(used, 3);
  // A null buffer only measures: the size of 0 does not limit the count, and the full 6 bytes are
  // reported.
  EXPECT_EQ(CFStringGetBytes(string.get(), CFRangeMake(0, 3), kCFStringEncodingUTF8, 0, false, nullptr, 0, &used), 3);
  EXPECT_EQ(used, 6);
}

TEST(StringEncoding, GetBytesStopsAtTheBufferEndAmongPlainAndAccentedCharacters) {
  // Plain ASCII and table characters interleaved: the count stops at the same character either way.
  CFRef<CFStringRef> string = Str("ab\u00e9cd\u00e9");
  struct Case {
    CFStringEncoding encoding;
    // Room is the buffer size in bytes and converted the number of characters, so they differ once
    // é takes two bytes. In UTF-8 with room for 3, a and b fit but é would end at byte 4, which
    // leaves 2. The ASCII row has room to spare and stops at 2 because é has no form.
    CFIndex room;
    CFIndex converted;
    const char* bytes;
  };
  const Case cases[] = {
      {kCFStringEncodingMacRoman, 2, 2, "ab"},
      {kCFStringEncodingMacRoman, 3, 3, "ab\x8E"},
      {kCFStringEncodingMacRoman, 6, 6,
       "ab\x8E"
       "cd\x8E"},
      {kCFStringEncodingISOLatin1, 4, 4,
       "ab\xE9"
       "c"},
      {kCFStringEncodingWindowsLatin1, 5, 5,
       "ab\xE9"
       "cd"},
      {kCFStringEncodingUTF8, 3, 2, "ab"},
      {kCFStringEncodingUTF8, 5, 4,
       "ab\xC3\xA9"
       "c"},
      {kCFStringEncodingASCII, 6, 2, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.encoding << " in " << c.room);
    UInt8 bytes[16] = {};
    CFIndex used = -1;
    EXPECT_EQ(CFStringGetBytes(string.get(), CFRangeMake(0, 6), c.encoding, 0, false, bytes, c.room, &used),
              c.converted);
    // Only the reported number of bytes is compared, so the count and the content must both be
    // right.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(used)), c.bytes);
  }
  // A mark alone, or no bytes at all, is the empty string.
  const UInt8 markOnly[] = {0xFE, 0xFF};
  CFRef<CFStringRef> empty =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithBytes(nullptr, markOnly, 2, kCFStringEncodingUnicode, true));
  ASSERT_TRUE(empty);
  EXPECT_EQ(CFStringGetLength(empty.get()), 0);
  // A null pointer is accepted when the length is 0, and the result is an empty string, not null.
  CFRef<CFStringRef> none =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithBytes(nullptr, nullptr, 0, kCFStringEncodingUTF16LE, false));
  ASSERT_TRUE(none);
  EXPECT_EQ(CFStringGetLength(none.get()), 0);
}

TEST(StringEncoding, ExternalRepresentationIsUtf16WithByteOrderMark) {
  CFRef<CFStringRef> string = Str("Aé");
  CFRef<CFDataRef> data =
      CFRef<CFDataRef>::Adopt(CFStringCreateExternalRepresentation(nullptr, string.get(), kCFStringEncodingUnicode, 0));
  ASSERT_TRUE(data);
  // A two-byte mark followed by two units, low byte first, makes 6 bytes. The expected order is
  // that of a little-endian machine.
  const UInt8 expected[] = {0xFF, 0xFE, 'A', 0, 0xE9, 0};
  ASSERT_EQ(CFDataGetLength(data.get()), 6);
  EXPECT_EQ(std::memcmp(CFDataGetBytePtr(data.get()), expected, 6), 0);
  CFRef<CFStringRef> back = CFRef<CFStringRef>::Adopt(
      CFStringCreateFromExternalRepresentation(nullptr, data.get(), kCFStringEncodingUnicode));
  EXPECT_TRUE(CFEqual(back.get(), string.get()));

  // Data written on a big-endian machine reads the same.
  const UInt8 bigEndian[] = {0xFE, 0xFF, 0, 'A', 0, 0xE9};
  CFRef<CFStringRef> swapped =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithBytes(nullptr, bigEndian, 6, kCFStringEncodingUnicode, true));
  EXPECT_TRUE(CFEqual(swapped.get(), string.get()));
  // One byte is left after the mark, which is half a unit, so no string is made.
  const UInt8 oddLength[] = {0xFF, 0xFE, 'A'};
  EXPECT_EQ(CFStringCreateWithBytes(nullptr, oddLength, 3, kCFStringEncodingUnicode, true), nullptr);
}

// A mark decides the order in either form and does not become part of the text. Without one,
// external data is read as big-endian and internal data in the machine's own order, here
// little-endian. An encoding that names its order needs no mark.
TEST(StringEncoding, Utf16OrderComesFromTheMarkTheEncodingOrTheForm) {
  struct Case {
    const char* name;
    std::string bytes;
    CFStringEncoding encoding;
    bool external;
    const char* utf8;  // null: no string
  };
  // The lengths are given explicitly because the bytes contain zeros, where a string built from a
  // plain literal would end.
  const Case cases[] = {
      {"little-endian mark",
       std::string("\xFF\xFE"
                   "A\0\xE9\0",
                   6),
       kCFStringEncodingUnicode, true, "Aé"},
      {"big-endian mark", std::string("\xFE\xFF\0A\0\xE9", 6), kCFStringEncodingUnicode, true, "Aé"},
      {"internal with mark",
       std::string("\xFF\xFE"
                   "A\0",
                   4),
       kCFStringEncodingUnicode, false, "A"},
      {"external without mark", std::string("\0A", 2), kCFStringEncodingUnicode, true, "A"},
      {"internal without mark", std::string("A\0", 2), kCFStringEncodingUnicode, false, "A"},
      {"named little-endian", std::string("A\0", 2), kCFStringEncodingUTF16LE, false, "A"},
      {"named big-endian", std::string("\0A", 2), kCFStringEncodingUTF16BE, false, "A"},
      {"only a mark", std::string("\xFF\xFE", 2), kCFStringEncodingUnicode, true, ""},
      {"odd length",
       std::string("\xFF\xFE"
                   "A",
                   3),
       kCFStringEncodingUnicode, true, nullptr},
  };
  for (const Case& c : cases) {
    CFRef<CFStringRef> string = CFRef<CFStringRef>::Adopt(
        CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(c.bytes.data()),
                                static_cast<CFIndex>(c.bytes.size()), c.encoding, c.external));
    // This row expects no string, so there is no text to compare.
    if (c.utf8 == nullptr) {
      EXPECT_FALSE(string) << c.name;
      continue;
    }
    ASSERT_TRUE(string) << c.name;
    EXPECT_EQ(Text(string.get()), c.utf8) << c.name;
  }
}

TEST(StringEncoding, PascalStrings) {
  // The first byte is the length, 5, and the text follows without a terminator. The literal is
  // split because A and d are hexadecimal digits and would join the escapes before them.
  const unsigned char pascal[] =
      "\x05"
      "Abc\x8E"
      "d";
  CFRef<CFStringRef> string =
      CFRef<CFStringRef>::Adopt(CFStringCreateWithPascalString(nullptr, pascal, kCFStringEncodingMacRoman));
  EXPECT_EQ(Text(string.get()), "Abcéd");
  Str255 out;
  ASSERT_TRUE(CFStringGetPascalString(string.get(), out, sizeof out, kCFStringEncodingMacRoman));
  // Six bytes are compared: the length byte and the five characters.
  EXPECT_EQ(std::memcmp(out, pascal, 6), 0);
  // Five bytes of room are one too few, because the length byte counts as well.
  unsigned char small[5];
  EXPECT_FALSE(CFStringGetPascalString(string.get(), small, sizeof small, kCFStringEncodingMacRoman));
  // A single length byte can count up to 255, so 256 characters cannot be stored as a Pascal
  // string.
  CFRef<CFStringRef> tooLong = Str(std::string(256, 'x'));
  EXPECT_FALSE(CFStringGetPascalString(tooLong.get(), out, sizeof out, kCFStringEncodingMacRoman));
}

TEST(StringEncoding, SystemEncodingsAndMacCompatibility) {
  EXPECT_EQ(CFStringGetSystemEncoding(), kCFStringEncodingMacRoman);
  EXPECT_EQ(CFStringGetMostCompatibleMacStringEncoding(kCFStringEncodingUTF8), kCFStringEncodingUnicode);
  EXPECT_EQ(CFStringGetMostCompatibleMacStringEncoding(kCFStringEncodingISOLatin1), kCFStringEncodingMacRoman);
  EXPECT_EQ(CFStringGetMostCompatibleMacStringEncoding(kCFStringEncodingShiftJIS), kCFStringEncodingMacJapanese);
  // The number 0x7777 stands for an encoding that is not available. Creating a string with it must
  // return null, even for text that is plain ASCII.
  EXPECT_FALSE(CFStringIsEncodingAvailable(0x7777));
  EXPECT_EQ(CFStringCreateWithCString(nullptr, "x", 0x7777), nullptr);
}

}  // namespace
