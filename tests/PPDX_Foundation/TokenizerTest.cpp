// The document tokenizer (NextToken, GetQuotedString, GetPostscriptString), header keywords and
// reference counting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PPDStream.h"
#include "PPDXFoundationTestSupport.h"
#include "TextConverter.h"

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
      {std::string(300, 'x'), nullptr, false, {std::string(255, 'x'), std::string(45, 'x')}},
      {"", nullptr, false, {}},
  };
  for (Case const& c : cases) EXPECT_EQ(c.tokens, Tokens(c.text, c.delimiters, c.strip)) << c.text;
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
      {": \"first part", "*Keyword: consumed\n*Next: 1\n", "first part", 11, "*Next: 1"},
      {": \"first part", "\n\nstill open\n", "first part", 0, ""},
      {": no quote here", "closing\"\n*Next: 1\n", "", 1, "*Next: 1"},
  };
  for (ValueCase const& c : cases) {
    HeaderDocument document;
    std::string rest(c.rest);
    PPDStream file(rest.data(), static_cast<long>(rest.size()));
    document.UseFileStream(&file);
    std::string line(c.line);
    PPDStream stream(line.data(), static_cast<long>(line.size()));
    char buffer[256];
    EXPECT_EQ(c.result, document.GetQuotedString(stream, buffer, 256)) << c.line;
    EXPECT_EQ(c.value, buffer) << c.line;
    char next[kPPDJoinedLineBufferSize] = "";
    file.GetLine(next);
    EXPECT_STREQ(c.next, next) << c.line;
  }
  HeaderDocument document;
  std::string longValue = "\"" + std::string(300, 'v') + "\"";
  PPDStream stream(longValue.data(), static_cast<long>(longValue.size()));
  char buffer[256];
  EXPECT_EQ(255u, document.GetQuotedString(stream, buffer, 256));
  EXPECT_EQ(std::string(255, 'v'), buffer);
}

TEST(Tokenizer, GetPostscriptStringJoinsLines) {
  ValueCase const cases[] = {
      {": \"abc\"", "", "abc\n", 4, ""},
      {": \"\"", "", "", 0, ""},
      {": no quote", "", "", 0, ""},
      {": \"abc", "def\"\n*Next: 1\n", "abc\ndef\n", 8, "*Next: 1"},
      {": \"abc", "\n*%def\"\n", "abc\ndef\n", 8, ""},
      {": \"abc", "*End\n*Next: 1\n", "abc\n", 4, "*Next: 1"},
      {": \"abc", "one\ntwo\"\n", "abc\none\ntwo\n", 12, ""},
      {": \"abc", "", "abc\n", 4, ""},
  };
  for (ValueCase const& c : cases) {
    HeaderDocument document;
    std::string rest(c.rest);
    PPDStream file(rest.data(), static_cast<long>(rest.size()));
    document.UseFileStream(&file);
    std::string line(c.line);
    PPDStream stream(line.data(), static_cast<long>(line.size()));
    char buffer[4096];
    unsigned long length = document.GetPostscriptString(stream, buffer, 4096);
    EXPECT_EQ(c.result, length) << c.line;
    EXPECT_EQ(c.value, std::string(buffer, length)) << c.line;
    char next[kPPDJoinedLineBufferSize] = "";
    file.GetLine(next);
    EXPECT_STREQ(c.next, next) << c.line;
  }
  HeaderDocument document;
  std::string big = "\"" + std::string(5000, 'p') + "\"";
  PPDStream stream(big.data(), static_cast<long>(big.size()));
  char buffer[4096];
  EXPECT_EQ(4096u, document.GetPostscriptString(stream, buffer, 4096));
  EXPECT_EQ('\n', buffer[4095]);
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
