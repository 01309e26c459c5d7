// The user's printer address list: look-ups, updates, and what the file on disk ends up holding.
#include <gtest/gtest.h>

#include <cstdlib>

#include "NUVKorvellPrinterPList.h"
#include "TestSupport.h"

namespace {

// Points HOME at a fresh folder for the test's life.
struct HomeFixture : ::testing::Test {
  TempDir home;
  std::string savedHome;
  void SetUp() override {
    char const* current = std::getenv("HOME");
    savedHome = current != nullptr ? current : "";
    setenv("HOME", home.path().c_str(), 1);
  }
  void TearDown() override {
    if (savedHome.empty())
      unsetenv("HOME");
    else
      setenv("HOME", savedHome.c_str(), 1);
  }
  void WriteList(std::string const& body) {
    home.Write("Library/Preferences/NUV.KorvellPrinter.plist",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "</plist>\n");
  }
  void MakePreferencesFolder() { home.Write("Library/Preferences/.keep", ""); }
};

}  // namespace

TEST_F(HomeFixture, FindIgnoresCaseAndUsesTheFirstMatch) {
  WriteList(
      "<array><string>Office</string><string>10.0.0.1</string><true/>"
      "<string>OFFICE</string><string>10.0.0.2</string><false/></array>");
  NUVKorvellPrinterPList list;
  ASSERT_TRUE(list.Valid());
  EXPECT_EQ(Text(list.Find(CFSTR("office"))), "10.0.0.1");
  EXPECT_TRUE(list.getIPEnabled(CFSTR("oFFice")));
  EXPECT_EQ(list.Find(CFSTR("Lab")), nullptr);
  EXPECT_FALSE(list.getIPEnabled(CFSTR("Lab")));
  EXPECT_FALSE(list.setIPEnabled(CFSTR("Lab"), true));
}

TEST_F(HomeFixture, EntriesOfTheWrongTypeNeverMatch) {
  // The file is the user's to edit: a number where a name should be, an
  // incomplete last triple, a number where an address should be.
  WriteList(
      "<array><integer>5</integer><string>x</string><true/>"
      "<string>Lab</string><integer>7</integer><string>yes</string>"
      "<string>Tail</string><string>1.2.3.4</string></array>");
  NUVKorvellPrinterPList list;
  EXPECT_EQ(list.Find(CFSTR("5")), nullptr);
  EXPECT_EQ(list.Find(CFSTR("Lab")), nullptr);
  EXPECT_FALSE(list.getIPEnabled(CFSTR("Lab")));
  EXPECT_EQ(list.Find(CFSTR("Tail")), nullptr);
}

TEST_F(HomeFixture, AddReplacesInPlaceOrAppends) {
  WriteList("<array><string>Office</string><string>10.0.0.1</string><false/></array>");
  NUVKorvellPrinterPList list;
  EXPECT_TRUE(list.Add(CFSTR("OFFICE"), CFSTR("server.local"), true));
  EXPECT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.9"), false));
  ASSERT_TRUE(list.Save());

  NUVKorvellPrinterPList reread;
  ASSERT_NE(reread.GetAsArray(), nullptr);
  CFArrayRef stored = reread.GetAsArray();
  ASSERT_EQ(CFArrayGetCount(stored), 6);
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(stored, 0))), "Office");
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(stored, 1))), "server.local");
  EXPECT_EQ(CFArrayGetValueAtIndex(stored, 2), kCFBooleanTrue);
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(stored, 3))), "Lab");
}

TEST_F(HomeFixture, SetAddressKeepsTheTwoWayFlagAndAppendsWithItOff) {
  // The color pane switched two-way on for Office; the printer info pane only changes the address.
  WriteList("<array><string>Office</string><string>10.0.0.1</string><true/></array>");
  NUVKorvellPrinterPList list;
  EXPECT_TRUE(list.SetAddress(CFSTR("office"), CFSTR("server.local")));
  EXPECT_TRUE(list.SetAddress(CFSTR("Lab"), CFSTR("10.0.0.9")));
  EXPECT_FALSE(list.SetAddress(CFSTR("Lab"), nullptr));
  ASSERT_TRUE(list.Save());

  NUVKorvellPrinterPList reread;
  EXPECT_EQ(Text(reread.Find(CFSTR("Office"))), "server.local");
  EXPECT_TRUE(reread.getIPEnabled(CFSTR("Office")));
  EXPECT_EQ(Text(reread.Find(CFSTR("Lab"))), "10.0.0.9");
  EXPECT_FALSE(reread.getIPEnabled(CFSTR("Lab")));
}

TEST_F(HomeFixture, SetAddressReplayedOnASaveKeepsAFlagSavedMeanwhile) {
  WriteList("<array><string>Office</string><string>10.0.0.1</string><false/></array>");
  NUVKorvellPrinterPList infoPane;
  NUVKorvellPrinterPList colorPane;
  ASSERT_TRUE(colorPane.setIPEnabled(CFSTR("Office"), true));
  ASSERT_TRUE(colorPane.Save());
  ASSERT_TRUE(infoPane.SetAddress(CFSTR("Office"), CFSTR("10.0.0.2")));
  ASSERT_TRUE(infoPane.Save());

  NUVKorvellPrinterPList reread;
  EXPECT_EQ(Text(reread.Find(CFSTR("Office"))), "10.0.0.2");
  EXPECT_TRUE(reread.getIPEnabled(CFSTR("Office")));
}

TEST_F(HomeFixture, DictionaryRootGivesAnEmptyListReplacedByAnArray) {
  WriteList("<dict><key>a</key><string>b</string></dict>");
  NUVKorvellPrinterPList list;
  ASSERT_TRUE(list.Valid());
  EXPECT_EQ(list.Find(CFSTR("a")), nullptr);
  list.Add(CFSTR("P"), CFSTR("1.1.1.1"), true);
  ASSERT_TRUE(list.Save());
  NUVKorvellPrinterPList reread;
  EXPECT_EQ(Text(reread.Find(CFSTR("p"))), "1.1.1.1");
}

TEST_F(HomeFixture, MissingFileIsCreatedOnFirstSave) {
  MakePreferencesFolder();
  NUVKorvellPrinterPList list;
  ASSERT_TRUE(list.Valid());
  EXPECT_TRUE(list.Add(CFSTR("P"), CFSTR("1.1.1.1"), false));
  EXPECT_TRUE(list.Save());
  NUVKorvellPrinterPList reread;
  EXPECT_EQ(Text(reread.Find(CFSTR("P"))), "1.1.1.1");
}

TEST_F(HomeFixture, OnePaneDoesNotUndoAnother) {
  MakePreferencesFolder();
  NUVKorvellPrinterPList colorPane;
  NUVKorvellPrinterPList infoPane;
  colorPane.Add(CFSTR("Office"), CFSTR("10.0.0.1"), true);
  ASSERT_TRUE(colorPane.Save());
  infoPane.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false);
  ASSERT_TRUE(infoPane.Save());

  NUVKorvellPrinterPList reread;
  EXPECT_EQ(Text(reread.Find(CFSTR("Office"))), "10.0.0.1");
  EXPECT_EQ(Text(reread.Find(CFSTR("Lab"))), "10.0.0.2");
  // The later saver also sees what the earlier one wrote.
  EXPECT_EQ(Text(infoPane.Find(CFSTR("Office"))), "10.0.0.1");
}

TEST_F(HomeFixture, AnAddressFoundBeforeASaveOutlivesIt) {
  MakePreferencesFolder();
  NUVKorvellPrinterPList list;
  ASSERT_TRUE(list.Add(CFSTR("Office"), Str("10.0.0.1").get(), false));
  ASSERT_TRUE(list.Save());
  // Found after one save, then a flag change saved: the working copy is read anew.
  CFStringRef address = list.Find(CFSTR("Office"));
  ASSERT_NE(address, nullptr);
  ASSERT_TRUE(list.setIPEnabled(CFSTR("Office"), true));
  ASSERT_TRUE(list.Save());
  EXPECT_EQ(Text(address), "10.0.0.1");
  EXPECT_TRUE(list.getIPEnabled(CFSTR("office")));
}

TEST_F(HomeFixture, SaveUpdatesTheFileItWasReadFrom) {
  WriteList("<array><string>Office</string><string>10.0.0.1</string><false/></array>");
  NUVKorvellPrinterPList list;
  TempDir otherHome;
  otherHome.Write("Library/Preferences/NUV.KorvellPrinter.plist",
                  "<plist version=\"1.0\"><array><string>Elsewhere</string><string>1.1.1.1</string><true/></array>"
                  "</plist>\n");
  setenv("HOME", otherHome.path().c_str(), 1);
  ASSERT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false));
  ASSERT_TRUE(list.Save());
  setenv("HOME", home.path().c_str(), 1);
  NUVKorvellPrinterPList reread;
  EXPECT_EQ(Text(reread.Find(CFSTR("Office"))), "10.0.0.1");
  EXPECT_EQ(Text(reread.Find(CFSTR("Lab"))), "10.0.0.2");
  EXPECT_EQ(reread.Find(CFSTR("Elsewhere")), nullptr);
}
