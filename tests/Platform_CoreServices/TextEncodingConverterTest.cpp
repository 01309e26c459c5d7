// Script Manager encodings and the Text Encoding Converter.
#include <gtest/gtest.h>

#include <CoreServices/CoreServices.h>

#include <string>

namespace {

// Converts through an output buffer of the given size, grown when not even one character fits.
OSStatus ConvertAll(TECObjectRef converter, const std::string& input, size_t chunk, std::string& output) {
  // Each pass offers the input from offset onwards and advances by the bytes reported as read, so
  // whatever the converter left unread is offered again.
  size_t offset = 0;
  OSStatus status = noErr;
  std::string buffer(chunk, '\0');
  while (offset < input.size()) {
    ByteCount read = 0, written = 0;
    status = TECConvertText(converter, reinterpret_cast<ConstTextPtr>(input.data() + offset), input.size() - offset,
                            &read, reinterpret_cast<TextPtr>(&buffer[0]), buffer.size(), &written);
    output.append(buffer, 0, written);
    offset += read;
    // A full buffer is a normal stop here, while other errors end the conversion. The output was
    // appended before this check, so the caller still gets the text converted ahead of the error.
    if (status != noErr && status != kTECOutputBufferFullStatus) return status;
    // The buffer grows only when nothing at all was written. A three-byte UTF-8 character with a
    // chunk of 1 takes it from 1 to 2 to 4 bytes. The chunk must be above zero, since doubling
    // zero would never make room.
    if (status == kTECOutputBufferFullStatus && written == 0) buffer.resize(buffer.size() * 2);
  }
  // The flush comes after all input is handed over, because only then can a character left
  // incomplete be told from one still arriving. It repeats while output is waiting for room.
  ByteCount written = 0;
  do {
    status = TECFlushText(converter, reinterpret_cast<TextPtr>(&buffer[0]), buffer.size(), &written);
    output.append(buffer, 0, written);
    if (status == kTECOutputBufferFullStatus && written == 0) buffer.resize(buffer.size() * 2);
  } while (status == kTECOutputBufferFullStatus);
  return status;
}

TEST(TextEncodings, ScriptsAndEncodingValues) {
  EXPECT_EQ(GetApplicationTextEncoding(), kTextEncodingMacRoman);
  // The starting value is one that the call has to overwrite, so an untouched result cannot pass.
  TextEncoding encoding = 99;
  EXPECT_EQ(
      UpgradeScriptInfoToTextEncoding(smSystemScript, kTextLanguageDontCare, kTextRegionDontCare, nullptr, &encoding),
      noErr);
  EXPECT_EQ(encoding, kTextEncodingMacRoman);
  EXPECT_EQ(UpgradeScriptInfoToTextEncoding(smJapanese, kTextLanguageDontCare, kTextRegionDontCare, nullptr, &encoding),
            noErr);
  EXPECT_EQ(encoding, kTextEncodingMacJapanese);
  TextEncoding utf8 = CreateTextEncoding(kTextEncodingUnicodeDefault, kTextEncodingDefaultVariant, kUnicodeUTF8Format);
  // In hexadecimal this is 0x08000100, the number the converter tests below pass directly for
  // UTF-8.
  EXPECT_EQ(utf8, 134217984u);
  EXPECT_EQ(utf8, static_cast<TextEncoding>(kCFStringEncodingUTF8));
  EXPECT_EQ(GetTextEncodingBase(utf8), kTextEncodingUnicodeDefault);
  EXPECT_EQ(GetTextEncodingFormat(utf8), kUnicodeUTF8Format);
}

TEST(TextEncodingConverter, ConvertsBetweenTheSystemsEncodings) {
  struct Case {
    const char* name;
    TextEncoding from;
    TextEncoding to;
    std::string input;
    std::string expected;
  } const cases[] = {
      {"Latin 1 to Mac Roman", kTextEncodingISOLatin1, kTextEncodingMacRoman, "caf\xE9", "caf\x8E"},
      {"Windows Latin 1 to Mac Roman", kTextEncodingWindowsLatin1, kTextEncodingMacRoman, "\x93q\x94", "\xD2q\xD3"},
      {"Latin 2 to UTF-8", kTextEncodingISOLatin2, 0x08000100,
       "\xA3\xF3"
       "d\xBC",
       "Łódź"},
      {"Latin 5 to UTF-8", kTextEncodingISOLatin5, 0x08000100, "\xDE", "Ş"},
      {"Shift-JIS to UTF-8", kTextEncodingShiftJIS, 0x08000100, "\x88\xF3\x8D\xFC", "印刷"},
      {"Mac Roman to Shift-JIS", kTextEncodingMacRoman, kTextEncodingShiftJIS, "A4", "A4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TECObjectRef converter = nullptr;
    ASSERT_EQ(TECCreateConverter(&converter, c.from, c.to), noErr);
    // Buffers of 1 and 2 bytes cannot hold a three-byte UTF-8 character and force ConvertAll to
    // grow them, while 64 bytes take every expected text at once. The result must not depend on
    // the size.
    for (size_t chunk : {1, 2, 64}) {
      std::string output;
      EXPECT_EQ(ConvertAll(converter, c.input, chunk, output), noErr) << chunk;
      EXPECT_EQ(output, c.expected) << chunk;
      // The same converter serves all three sizes, so its state is cleared between runs to start
      // each one fresh.
      EXPECT_EQ(TECClearConverterContextInfo(converter), noErr);
    }
    EXPECT_EQ(TECDisposeConverter(converter), noErr);
  }
}

TEST(TextEncodingConverter, ReportsAFullOutputBuffer) {
  TECObjectRef converter = nullptr;
  ASSERT_EQ(TECCreateConverter(&converter, kTextEncodingShiftJIS, 0x08000100), noErr);
  const std::string input = "\x88\xF3\x8D\xFC";
  // Four bytes hold the first character, three bytes in UTF-8, but not the second. The converter
  // must stop between the two, with 2 input bytes read and 3 written, and never emit part of a
  // character.
  UInt8 output[4];
  ByteCount read = 0, written = 0;
  EXPECT_EQ(TECConvertText(converter, reinterpret_cast<ConstTextPtr>(input.data()), input.size(), &read, output,
                           sizeof output, &written),
            kTECOutputBufferFullStatus);
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(written, 3u);
  TECDisposeConverter(converter);
}

TEST(TextEncodingConverter, KeepsACharacterSplitAcrossCalls) {
  TECObjectRef converter = nullptr;
  ASSERT_EQ(TECCreateConverter(&converter, kTextEncodingShiftJIS, 0x08000100), noErr);
  UInt8 output[16];
  ByteCount read = 0, written = 0;
  // 0x88 is the first half of a two-byte Shift-JIS character. It counts as read but yields no
  // output yet, so 2 bytes are read and only the A is written.
  const UInt8 first[] = {'A', 0x88};
  EXPECT_EQ(TECConvertText(converter, first, 2, &read, output, sizeof output, &written), noErr);
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(written, 1u);
  // This byte completes the 0x88 held by the converter from the previous call.
  const UInt8 second[] = {0xF3};
  EXPECT_EQ(TECConvertText(converter, second, 1, &read, output, sizeof output, &written), noErr);
  EXPECT_EQ(read, 1u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(output), written), "印");

  // Input that stops in the middle of a character is reported at the flush.
  EXPECT_EQ(TECConvertText(converter, first, 2, &read, output, sizeof output, &written), noErr);
  EXPECT_EQ(TECFlushText(converter, output, sizeof output, &written), kTECPartialCharErr);
  TECDisposeConverter(converter);
}

TEST(TextEncodingConverter, BadInputAndImpossibleConversions) {
  TECObjectRef converter = nullptr;
  EXPECT_EQ(TECCreateConverter(&converter, 0x7777, kTextEncodingMacRoman), kTECNoConversionPathErr);
  EXPECT_EQ(converter, nullptr);

  ASSERT_EQ(TECCreateConverter(&converter, kTextEncodingShiftJIS, kTextEncodingMacRoman), noErr);
  std::string output;
  // The two bytes are valid Shift-JIS, but their character does not exist in Mac Roman. The text
  // before it must still be delivered.
  EXPECT_EQ(ConvertAll(converter, "ok \x88\xF3", 16, output), kTECUnmappableElementErr);
  EXPECT_EQ(output, "ok ");
  TECClearConverterContextInfo(converter);
  output.clear();
  // A space cannot be the second byte of a Shift-JIS pair, so the input itself is malformed,
  // unlike the unmappable character above.
  EXPECT_EQ(ConvertAll(converter, "\x88\x20", 16, output), kTextMalformedInputErr);
  TECDisposeConverter(converter);
  EXPECT_EQ(TECDisposeConverter(nullptr), paramErr);
}

}  // namespace
