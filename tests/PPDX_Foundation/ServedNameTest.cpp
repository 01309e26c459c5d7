// The served-name check on small files: window, head size, and the keyword at the very end.
#include <gtest/gtest.h>

#include <string>

#include "PPDFile.h"
#include "PPDXFoundationTestSupport.h"

namespace {

// Writes the bytes to a file in a temporary folder and returns what ValidateFileName says about it
// for the given names. The folder object lives until the return, so the file is still there during
// the check. The list and the URL are created here and must be released here, after the call.
bool Served(std::string const& bytes, std::vector<char const*> const& names) {
  static int fileNumber = 0;
  TempDir folder;
  std::string path = folder.Write("served" + std::to_string(fileNumber++) + ".ppd", bytes);
  CFURLRef url = FileURL(path);
  CFArrayRef list = NameList(names);
  bool served = PPDX::ValidateFileName(url, list, nullptr);
  CFRelease(list);
  CFRelease(url);
  return served;
}

}  // namespace

// A name counts only within a short window after the keyword: 40 filler bytes push ABC123 out of
// its 32 bytes. The keyword itself must lie in the first 4096 bytes, so 4100 percent signs hide
// it. An empty name matches nothing.
TEST(ServedName, LooksForTheNameAfterTheKeyword) {
  std::string head = "*PPD-Adobe: \"4.3\"\n";
  struct Case {
    char const* what;
    std::string bytes;
    std::vector<char const*> names;
    bool served;
  } const cases[] = {
      {"listed", head + "*PCFileName: \"ABC123.PPD\"\n", {"XYZ", "ABC123"}, true},
      {"not listed", head + "*PCFileName: \"ABC123.PPD\"\n", {"XYZ"}, false},
      {"tabs and blanks", head + "*PCFileName:\t  \"ABC123.PPD\"\n", {"ABC123"}, true},
      {"beyond 32 bytes", head + "*PCFileName: \"" + std::string(40, 'x') + "ABC123\"\n", {"ABC123"}, false},
      {"beyond 4096 bytes", head + std::string(4100, '%') + "\n*PCFileName: \"ABC123.PPD\"\n", {"ABC123"}, false},
      {"no keyword", head + "*ModelName: \"ABC123\"\n", {"ABC123"}, false},
      {"empty file", "", {"ABC123"}, false},
      {"keyword at the end", head + "*PCFileName", {"ABC123"}, false},
      {"value cut by the end", head + "*PCFileName: \"ABC", {"ABC123"}, false},
      {"value at the end", head + "*PCFileName: \"ABC123", {"ABC123"}, true},
      {"empty name", head + "*PCFileName: \"ABC123.PPD\"\n", {""}, false},
  };
  for (Case const& c : cases) EXPECT_EQ(c.served, Served(c.bytes, c.names)) << c.what;
}

TEST(ServedName, KeywordEndingTheHeadIsNotReadPast) {
  // The keyword's last byte is byte 4096: the window would start past the bytes read.
  std::string bytes = std::string(4096 - 11, '%') + "*PCFileName" + ": \"ABC123.PPD\"\n";
  EXPECT_FALSE(Served(bytes, {"ABC123"}));
  // The filler ends at offset 4077, the keyword fills 4078 to 4088, and the value's first letter
  // sits at 4092, leaving four letters before 4096.
  std::string nearEnd = std::string(4096 - 18, '%') + "*PCFileName: \"ABC123.PPD\"\n";
  EXPECT_FALSE(Served(nearEnd, {"ABC123"}));  // only "ABC1" lies inside the head
  // A window cut short by the head is still searched, so a name that fits in the remaining bytes
  // is found.
  EXPECT_TRUE(Served(nearEnd, {"ABC"}));
}

// With no list the answer is true even for a file that does not exist; with a list, a file that
// cannot be read is refused.
TEST(ServedName, WithoutListEveryFileIsServed) {
  CFURLRef url = FileURL("/nonexistent.ppd");
  EXPECT_TRUE(PPDX::ValidateFileName(url, nullptr, nullptr));
  CFArrayRef names = NameList({"A"});
  EXPECT_FALSE(PPDX::ValidateFileName(url, names, nullptr));
  HeaderDocument document(url, names);
  EXPECT_FALSE(document.IsValidPrinterName());
  ASSERT_NE(nullptr, document.GetErrors());
  CFRelease(names);
  CFRelease(url);
}
