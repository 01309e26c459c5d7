// Real PPD files: the first-line test, the header keywords and the served-name check.
#include <gtest/gtest.h>

#include <string>

#include "PPDFile.h"
#include "PPDFileStream.h"
#include "PPDXFoundationTestSupport.h"
#include "TextConverter.h"

namespace {

// Reads the headers of five printer description files and compares them with a table of expected
// values, then repeats the main checks on a copy of one file under a very long name. The name
// check runs first, against a list of served names and before the header is read. ReadHeader then
// takes the first line straight from the file and hands the remaining lines one by one to the
// inherited keyword parser, whose results the accessors answer.
struct Header {
  char const* file;
  char const* pcFileName;
  // The PC file name without its extension, as C2670.ppd gives C2670. The file on disk may be
  // named quite differently, so the path alone cannot give the match.
  char const* servedName;
  char const* modelName;
  char const* languageVersion;
  char const* languageEncoding;
  TextEncoding sourceEncoding;
};

// Reads the header the way the parse loop does: first token and quoted value, then every line.
class CorpusDocument : public HeaderDocument {
 public:
  CorpusDocument(CFURLRef url, CFArrayRef names) : HeaderDocument(url, names) {}

  // Stays false unless ReadHeader finds both the right keyword and the value 4.3.
  bool firstLinePassed = false;

  void ReadHeader() {
    PPDFileStream file(GetPPDFile(), true);
    ASSERT_FALSE(file.Bad());
    PPDLineReader lines(file);
    UseLines(&lines);
    char token[kPPDTokenBufferSize];
    // Must run before the line loop, which goes on from where this leaves the file. The delimiters
    // end the token at the colon, so the quoted value is read next.
    if (NextToken(file, token, " \t:", true) && std::strcmp(token, "*PPD-Adobe") == 0) {
      char value[kPPDTokenBufferSize];
      firstLinePassed = GetQuotedString(file, value, kPPDTokenBufferSize) != 0 && std::strcmp(value, "4.3") == 0;
    }
    std::string line;
    while (lines.Next(line)) {
      PPDStream stream(line.data(), static_cast<long>(line.size()));
      if (NextToken(stream, token, " \t:", true)) ParsePSKeywords(stream, token);
    }
    // The reader is a local variable, so the document has to let go of it before this method
    // returns.
    UseLines(nullptr);
  }
};

}  // namespace

TEST(CorpusHeader, ReadsRealPPDHeaders) {
  Header const headers[] = {
      {"Epson__eplp980c.ppd", "EPLP980C.PPD", "EPLP980C", "EPSON LP-9800CPL", "Japanese", "JIS83-RKSJ",
       kPPDEncodingShiftJIS},
      {"Oki__ok4350u1.ppd", "OK4350U1.PPD", "OK4350U1", "OKI B4350", "English", "ISOLatin1", kPPDEncodingISOLatin1},
      {"Utax__Global__French__TA400ci.ppd", "UT400CI.PPD", "UT400CI", "UTAX 400ci KPDL", "French", "ISOLatin1",
       kPPDEncodingISOLatin1},
      {"Samsung__PS__Samsung_C2670_Series.ppd", "C2670.ppd", "C2670", "Samsung C2670 Series", "English", "ISOLatin1",
       kPPDEncodingISOLatin1},
      {"HP__HP_DesignJet_1050C_PS3.ppd", "HP100MC1.PPD", "HP100MC1", "HP DesignJet 1050C PS3", "English", "ISOLatin1",
       kPPDEncodingISOLatin1},
  };
  for (Header const& h : headers) {
    std::string path = std::string(NUV_CORPUS_DIR) + "/" + h.file;
    CFURLRef url = FileURL(path);
    // The matching name comes second, so the check has to look past the first entry.
    CFArrayRef served = NameList({"SOMETHINGELSE", h.servedName});
    CFArrayRef other = NameList({"SOMETHINGELSE"});
    CorpusDocument document(url, served);
    EXPECT_TRUE(document.IsValidPrinterName()) << h.file;
    // The same file must fail against a list without its name, which shows that the check above
    // really compares.
    EXPECT_FALSE(PPDX::ValidateFileName(url, other, nullptr)) << h.file;
    document.ReadHeader();
    EXPECT_TRUE(document.firstLinePassed) << h.file;
    EXPECT_STREQ(h.pcFileName, document.PCFileName()) << h.file;
    EXPECT_STREQ(h.modelName, document.ModelName()) << h.file;
    EXPECT_STREQ(h.languageVersion, document.LanguageVersion()) << h.file;
    EXPECT_STREQ(h.languageEncoding, document.LanguageEncoding()) << h.file;
    // The converter is used on the next line, so a null one has to end the test.
    ASSERT_NE(nullptr, document.GetTextConverter()) << h.file;
    EXPECT_EQ(h.sourceEncoding, document.GetTextConverter()->GetSourceEncoding()) << h.file;
    EXPECT_EQ(path, document.GetPPDFile()->getPath());
    CFRelease(other);
    CFRelease(served);
    CFRelease(url);
  }
}

// An FSSpec name holds at most 63 characters, while this one has 100 + 19 = 119. The contents are
// copied unchanged, so the served name and the model must read as they do from the short-named
// file, and the path must come back uncut.
TEST(CorpusHeader, ReadsAPPDWhoseNameIsLongerThanAnFSSpecHolds) {
  TempDir folder;
  std::string source = std::string(NUV_CORPUS_DIR) + "/Oki__ok4350u1.ppd";
  std::ifstream input(source, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
  std::string path = folder.Write(std::string(100, 'L') + "__Oki__ok4350u1.ppd", bytes);
  CFURLRef url = FileURL(path);
  CFArrayRef served = NameList({"OK4350U1"});
  CorpusDocument document(url, served);
  EXPECT_TRUE(document.IsValidPrinterName());
  document.ReadHeader();
  EXPECT_TRUE(document.firstLinePassed);
  EXPECT_STREQ("OKI B4350", document.ModelName());
  EXPECT_EQ(path, document.GetPPDFile()->getPath());
  CFRelease(served);
  CFRelease(url);
}
