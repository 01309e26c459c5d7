// The document tokenizer (NextToken, GetQuotedString, GetPostscriptString), header keywords and
// reference counting.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "PPDStream.h"
#include "PPDXFoundationTestSupport.h"
#include "TextConverter.h"
#include "TokenDelimiters.h"

namespace {

// Tokens read from `text` until NextToken returns false.
std::vector<std::string> Tokens(std::string const& text, char const* delimiters, bool strip) {
  HeaderDocument document;
  PPDStream stream(text.data(), static_cast<long>(text.size()));
  std::vector<std::string> tokens;
  char buffer[kPPDTokenBufferSize];
  while (document.NextToken(stream, buffer, delimiters, strip)) tokens.push_back(buffer);
  return tokens;
}

// The token rule taken one character at a time: delimiters, LF and a lone CR end a token; a CR
// before an LF (and not a delimiter) ends it with the LF; 255 bytes are kept; stripping works on
// the text up to its first NUL. The same result, stream position and status are expected.
bool ReferenceToken(PPDStream& stream, std::string& token, char const* delimiters, bool strip, bool& cut) {
  auto isDelimiter = [&](char c) {
    return delimiters != nullptr && c != '\0' && std::strchr(delimiters, c) != nullptr;
  };
  char buffer[kPPDTokenBufferSize];
  unsigned long stored = 0;
  bool crStored = false;
  cut = false;
  char c;
  while (stream.GetChar(c) && c != '\n') {
    if (c == '\r') {
      if (stream.PeekChar() != '\n' || isDelimiter(c)) break;
      if (stored < kPPDTokenBufferSize - 1) buffer[stored++] = c;
      crStored = true;
      continue;
    }
    if (isDelimiter(c)) break;
    if (stored < kPPDTokenBufferSize - 1)
      buffer[stored++] = c;
    else
      cut = true;
    crStored = false;
  }
  buffer[stored] = '\0';
  if (stored == 0) return false;
  if (crStored && buffer[stored - 1] == '\r') buffer[stored - 1] = '\0';
  if (strip) {
    PPDX::StripLeadingWhiteSpace(buffer);
    PPDX::StripTrailingWhiteSpace(buffer);
  }
  token = buffer;
  return true;
}

// Reads random bytes with `read` and by the character rule side by side, 500 times over the
// delimiter sets in turn, stripping where `stripIn` says: the same results, tokens, stream
// positions and status are expected.
void ExpectTheCharacterRule(unsigned seed, std::function<bool(int round)> const& stripIn,
                            std::function<bool(HeaderDocument&, PPDStream&, char const* delimiters, bool strip,
                                               std::string& token)> const& read) {
  std::mt19937 random(seed);
  char const* const delimiterSets[] = {" \t:", "\"", "a*", "\r", nullptr};
  for (int round = 0; round < 500; ++round) {
    std::string const bytes = RandomLines(random, random() % 2000);
    char const* const delimiters = delimiterSets[round % 5];
    bool const strip = stripIn(round);
    HeaderDocument document;
    PPDStream scanned(bytes.data(), static_cast<long>(bytes.size()));
    PPDStream reference(bytes.data(), static_cast<long>(bytes.size()));
    for (int call = 0; call < 3000; ++call) {
      std::string expected, token;
      bool cut = false;
      bool const expectedResult = ReferenceToken(reference, expected, delimiters, strip, cut);
      bool const result = read(document, scanned, delimiters, strip, token);
      ASSERT_EQ(expectedResult, result) << "round " << round << " call " << call;
      if (result) {
        ASSERT_EQ(expected, token) << "round " << round << " call " << call;
      }
      ASSERT_EQ(reference.Status(), scanned.Status()) << "round " << round << " call " << call;
      ASSERT_EQ(reference.PeekChar(), scanned.PeekChar()) << "round " << round << " call " << call;
      if (reference.EndOfFile()) break;
    }
  }
}

struct ValueCase {
  char const* line;  // the stream handed over
  char const* rest;  // the further lines of the file
  std::string value;
  unsigned long result;
  char const* next;  // the file's next line afterwards ("" when none)
};

}  // namespace

TEST(Tokenizer, NextTokenSplitsAndStrips) {
  struct Case {
    std::string text;
    char const* delimiters;
    bool strip;
    std::vector<std::string> tokens;
  } const cases[] = {
      {"*PPD-Adobe: \"4.3\"", " \t:", true, {"*PPD-Adobe"}},  // the blank after the colon stores nothing
      {"  abc  ", ":", true, {"abc"}},
      {"   ", ":", true, {""}},
      {"a:b/c", "/:", false, {"a", "b", "c"}},
      {"line\r\nnext", nullptr, false, {"line", "next"}},
      {"line\rnext", nullptr, false, {"line", "next"}},
      {"cr\r\nlf", "\r", false, {"cr"}},  // then the line feed alone: no token
      // A token longer than the buffer keeps 255 characters; the rest of it never becomes a token.
      {std::string(300, 'x'), nullptr, false, {std::string(255, 'x')}},
      {std::string(300, 'x') + ":PickOne", ":", false, {std::string(255, 'x'), "PickOne"}},
      {"", nullptr, false, {}},
  };
  for (Case const& c : cases) EXPECT_EQ(c.tokens, Tokens(c.text, c.delimiters, c.strip)) << c.text;
}

TEST(Tokenizer, NextTokenMatchesTheCharacterRule) {
  ExpectTheCharacterRule(
      1812, [](int round) { return round % 3 != 0; },
      [](HeaderDocument& document, PPDStream& stream, char const* delimiters, bool strip, std::string& token) {
        char buffer[kPPDTokenBufferSize];
        bool const result = document.NextToken(stream, buffer, delimiters, strip);
        if (result) token = buffer;
        return result;
      });
}

// A viewed token reads as a stripped NextToken does: the same tokens, position and status, whether
// it lies in place or goes through the buffer (CR, NUL, over 255 bytes).
TEST(Tokenizer, ViewTokenMatchesTheCharacterRule) {
  ExpectTheCharacterRule(
      1813, [](int) { return true; },
      [](HeaderDocument& document, PPDStream& stream, char const* delimiters, bool, std::string& token) {
        char buffer[kPPDTokenBufferSize];
        std::string_view view;
        bool const result = document.ViewToken(stream, buffer, TokenDelimiters(delimiters), view);
        if (result) token = std::string(view);
        return result;
      });
}

TEST(Tokenizer, StripsAndFindsMainKeyword) {
  char text[] = " \t abc \t ";
  PPDX::StripLeadingWhiteSpace(text);
  PPDX::StripTrailingWhiteSpace(text);
  EXPECT_STREQ("abc", text);
  char out[32];
  EXPECT_FALSE(PPDX::ParseMainKeyword("*InputSlot/Paper Source", out));
  EXPECT_STREQ("Paper Source", out);
  EXPECT_FALSE(PPDX::ParseMainKeyword("*InputSlot", out));
  EXPECT_STREQ("", out);
}

TEST(Tokenizer, GetQuotedStringContinuesOnTheFile) {
  ValueCase const cases[] = {
      {": \"EPSON LP-9800C\"", "", "EPSON LP-9800C", 15, ""},
      {": \"\"", "", "", 0, ""},
      {": \"first part", "second part\"\n*Next: 1\n", "first part", 11, "*Next: 1"},
      {": \"first part", "*Keyword: handed back\n*Next: 1\n", "first part", 11, "*Keyword: handed back"},
      {": \"first part", "\n\nstill open\n", "first part", 0, ""},
      {": no quote here", "closing\"\n*Next: 1\n", "", 1, "*Next: 1"},
  };
  for (ValueCase const& c : cases) {
    HeaderDocument document;
    std::string rest(c.rest);
    PPDStream file(rest.data(), static_cast<long>(rest.size()));
    PPDLineReader lines(file);
    document.UseLines(&lines);
    std::string line(c.line);
    PPDStream stream(line.data(), static_cast<long>(line.size()));
    char buffer[256];
    EXPECT_EQ(c.result, document.GetQuotedString(stream, buffer, 256)) << c.line;
    EXPECT_EQ(c.value, buffer) << c.line;
    std::string next;
    lines.Next(next);
    EXPECT_EQ(c.next, next) << c.line;
  }
  HeaderDocument document;
  std::string longValue = "\"" + std::string(300, 'v') + "\" after";
  PPDStream stream(longValue.data(), static_cast<long>(longValue.size()));
  char buffer[256];
  EXPECT_EQ(255u, document.GetQuotedString(stream, buffer, 256));
  EXPECT_EQ(std::string(255, 'v'), buffer);
  // The cut value is read to its closing quote: what follows it is where it was.
  char rest[kPPDTokenBufferSize];
  ASSERT_TRUE(document.NextToken(stream, rest, nullptr, true));
  EXPECT_STREQ("after", rest);
}

TEST(Tokenizer, GetPostscriptStringJoinsLines) {
  ValueCase const cases[] = {
      {": \"abc\"", "", "abc\n", 4, ""},
      {": \"\"", "", "", 0, ""},
      {": no quote", "", "", 0, ""},
      {": \"abc", "def\"\n*Next: 1\n", "abc\ndef\n", 8, "*Next: 1"},
      {": \"abc", "\n*%def\"\n", "abc\ndef\n", 8, ""},
      {": \"abc", "*End\n*Next: 1\n", "abc\n", 4, "*End"},
      {": \"abc", "* not a keyword\n", "abc\n", 4, "* not a keyword"},
      {": \"abc", "one\ntwo\"\n", "abc\none\ntwo\n", 12, ""},
      {": \"abc", "", "abc\n", 4, ""},
  };
  for (ValueCase const& c : cases) {
    HeaderDocument document;
    std::string rest(c.rest);
    PPDStream file(rest.data(), static_cast<long>(rest.size()));
    PPDLineReader lines(file);
    document.UseLines(&lines);
    std::string line(c.line);
    PPDStream stream(line.data(), static_cast<long>(line.size()));
    char buffer[4096];
    unsigned long length = document.GetPostscriptString(stream, buffer, 4096);
    EXPECT_EQ(c.result, length) << c.line;
    EXPECT_EQ(c.value, std::string(buffer, length)) << c.line;
    std::string next;
    lines.Next(next);
    EXPECT_EQ(c.next, next) << c.line;
  }
  HeaderDocument document;
  std::string big = "\"" + std::string(5000, 'p') + "\"";
  PPDStream stream(big.data(), static_cast<long>(big.size()));
  char buffer[4096];
  EXPECT_EQ(4096u, document.GetPostscriptString(stream, buffer, 4096));
  EXPECT_EQ('\n', buffer[4095]);
}

TEST(Tokenizer, GetPostscriptStringKeepsLongValuesWhole) {
  // Thirty lines of 200 bytes: longer than any fixed buffer the option lines used to read into.
  std::string rest;
  for (int i = 1; i < 30; ++i) rest += std::string(200, static_cast<char>('a' + i % 26)) + "\n";
  rest += "end\"\n*Next: 1\n";
  HeaderDocument document;
  PPDStream file(rest.data(), static_cast<long>(rest.size()));
  PPDLineReader lines(file);
  document.UseLines(&lines);
  std::string first = ": \"" + std::string(200, 'a');
  PPDStream stream(first.data(), static_cast<long>(first.size()));
  std::string value;
  unsigned long const length = document.GetPostscriptString(stream, value);
  EXPECT_EQ(30u * 201 + 4, length);
  EXPECT_EQ(length, value.size());
  EXPECT_EQ("end\n", value.substr(value.size() - 4));
  std::string next;
  ASSERT_TRUE(lines.Next(next));
  EXPECT_EQ("*Next: 1", next);
}

TEST(PPDX, ReadsHeaderKeywordsAndMakesTheConverter) {
  HeaderDocument document;
  struct Line {
    char const* keyword;
    char const* rest;
  } const lines[] = {
      {"*LanguageEncoding", " ISOLatin1"}, {"*PCFileName", " \"ABC123.PPD\""}, {"*ModelName", " \"Model <41>\""},
      {"*FormatVersion", " \"4.3\""},      {"*FileVersion", " \"1.0\""},       {"*Unrelated", " \"x\""},
  };
  for (Line const& line : lines) {
    PPDStream stream(line.rest, static_cast<long>(std::strlen(line.rest)));
    EXPECT_EQ(nullptr, document.ParsePSKeywords(stream, line.keyword));
  }
  EXPECT_EQ(nullptr, document.GetTextConverter());  // *LanguageVersion not read yet
  EXPECT_EQ(0u, document.GetStringTextEncoding());
  PPDStream version(" English", 8);
  document.ParsePSKeywords(version, "*LanguageVersion");
  TextConverter* first = document.GetTextConverter();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(kPPDEncodingISOLatin1, first->GetSourceEncoding());
  PPDStream again(" French", 7);
  document.ParsePSKeywords(again, "*LanguageVersion");
  EXPECT_STREQ("French", document.LanguageVersion());
  EXPECT_NE(nullptr, document.GetTextConverter());

  EXPECT_STREQ("ABC123.PPD", document.PCFileName());
  EXPECT_STREQ("Model <41>", document.ModelName());
  EXPECT_STREQ("4.3", document.FormatVersion());
  EXPECT_STREQ("1.0", document.FileVersion());
  EXPECT_STREQ("ISOLatin1", document.LanguageEncoding());

  PPDStream unreadable(" \"open", 6);
  document.ParsePSKeywords(unreadable, "*ModelName");
  EXPECT_STREQ("Model <41>", document.ModelName());  // the earlier value stays
  EXPECT_EQ(9, PPDX::PPDXManagerVersion());
}

TEST(PPDX, CountsReferencesAndJudgesValidity) {
  HeaderDocument* once = new HeaderDocument;
  EXPECT_TRUE(once->Release());
  HeaderDocument* twice = new HeaderDocument;
  twice->Retain();
  twice->Retain();
  EXPECT_FALSE(twice->Release());
  EXPECT_TRUE(twice->Release());

  HeaderDocument document;
  EXPECT_FALSE(document.IsValidPPD());
  document.mValidPPD = true;
  EXPECT_TRUE(document.IsValidPPD());  // no error list
}
