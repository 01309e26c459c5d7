// The user's printer address list: look-ups, updates, and what the file on disk ends up holding.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AddressListHome.h"
#include "FileProbes.h"
#include "FullDisk.h"
#include "NUVKorvellPrinterPList.h"
#include "TestSupport.h"

// Edits printer address lists through a working copy and checks what reaches the file, mostly by
// opening a second object after the save. The file is a flat array of triples: a name, an address
// and a two-way flag, so each entry takes three items. Changes stay in the working copy until
// Save, which reads the file again and applies them to what it finds there, so two objects open on
// one file keep each other's changes. After a save, SaveError, TakeKeptCopyPath and KeptCopyReason
// tell why it failed or where an unusable old file went.
TEST_F(HomeFixture, FindIgnoresCaseAndUsesTheFirstMatch) {
  WriteList(
      "<array><string>Office</string><string>10.0.0.1</string><true/>"
      "<string>OFFICE</string><string>10.0.0.2</string><false/></array>");
  NUVKorvellPrinterPList list;
  ASSERT_TRUE(list.Valid());
  EXPECT_EQ(Text(list.Find(CFSTR("office"))), "10.0.0.1");
  EXPECT_TRUE(list.getIPEnabled(CFSTR("oFFice")));
  EXPECT_EQ(list.Find(CFSTR("Lab")), nullptr);
  // False is also the answer for an unknown name, so the flag alone doesn't tell whether an entry
  // exists; Find does.
  EXPECT_FALSE(list.getIPEnabled(CFSTR("Lab")));
  // Setting the flag needs an existing entry, since there is no address to store with a new one.
  // Add and SetAddress append instead.
  EXPECT_FALSE(list.setIPEnabled(CFSTR("Lab"), true));
}

TEST_F(HomeFixture, EntriesOfTheWrongTypeNeverMatch) {
  // The file is the user's to edit: a number where a name should be, an
  // incomplete last triple, a number where an address should be.
  WriteList(
      "<array><integer>5</integer><string>x</string><true/>"
      "<string>Lab</string><integer>7</integer><string>yes</string>"
      "<string>Tail</string><string>1.2.3.4</string></array>");
  // The array holds eight items: two full triples at 0 to 5, then a name and an address at 6 and 7
  // with no flag.
  NUVKorvellPrinterPList list;
  // The integer 5 is not turned into text for the comparison; only a string counts as a name.
  EXPECT_EQ(list.Find(CFSTR("5")), nullptr);
  // The name matches but the address is a number. Returning it would hand the caller a CFNumber
  // typed as a CFStringRef.
  EXPECT_EQ(list.Find(CFSTR("Lab")), nullptr);
  EXPECT_FALSE(list.getIPEnabled(CFSTR("Lab")));
  // Both items present are strings, yet the triple starting at 6 would need an item 8, past the
  // end of the array.
  EXPECT_EQ(list.Find(CFSTR("Tail")), nullptr);
}

TEST_F(HomeFixture, AddReplacesInPlaceOrAppends) {
  WriteList("<array><string>Office</string><string>10.0.0.1</string><false/></array>");
  NUVKorvellPrinterPList list;
  // OFFICE matches Office, so this changes that entry; Lab matches nothing and goes to the end.
  EXPECT_TRUE(list.Add(CFSTR("OFFICE"), CFSTR("server.local"), true));
  EXPECT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.9"), false));
  ASSERT_TRUE(list.Save());

  NUVKorvellPrinterPList reread;
  ASSERT_NE(reread.GetAsArray(), nullptr);
  CFArrayRef stored = reread.GetAsArray();
  // Two entries of three items each. Nine items would mean that OFFICE had been appended as an
  // entry of its own.
  ASSERT_EQ(CFArrayGetCount(stored), 6);
  // The spelling already in the file survives a replacement: Add was given OFFICE, and only the
  // address and flag changed.
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(stored, 0))), "Office");
  EXPECT_EQ(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(stored, 1))), "server.local");
  // CFBoolean has just two shared instances, so comparing pointers is enough here, as it would not
  // be for strings.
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
  // Both objects are made while the stored flag is false, so infoPane's copy is out of date once
  // colorPane has saved.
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
  // A root of the wrong type still gives a valid object. The list just counts as empty, so it can
  // be added to and saved.
  ASSERT_TRUE(list.Valid());
  EXPECT_EQ(list.Find(CFSTR("a")), nullptr);
  list.Add(CFSTR("P"), CFSTR("1.1.1.1"), true);
  ASSERT_TRUE(list.Save());
  NUVKorvellPrinterPList reread;
  EXPECT_EQ(Text(reread.Find(CFSTR("p"))), "1.1.1.1");
}

TEST_F(HomeFixture, MissingFileIsCreatedOnFirstSave) {
  // Makes the folder but not the file. Save creates a missing file, but not a missing folder.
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
  // Both objects start without a file, so infoPane has not seen Office when its own save comes. It
  // must pick the entry up from the file rather than write Lab alone.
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
  // The address string is a temporary that is released when this statement ends, so the list can't
  // rely on the caller to keep it alive until Save.
  ASSERT_TRUE(list.Add(CFSTR("Office"), Str("10.0.0.1").get(), false));
  ASSERT_TRUE(list.Save());
  // Found after one save, then a flag change saved: the working copy is read anew.
  CFStringRef address = list.Find(CFSTR("Office"));
  ASSERT_NE(address, nullptr);
  ASSERT_TRUE(list.setIPEnabled(CFSTR("Office"), true));
  ASSERT_TRUE(list.Save());
  // The test never retained the address, so the list itself has to keep the string alive after
  // replacing the working copy it came from. Callers may go on using a found address across a
  // save.
  EXPECT_EQ(Text(address), "10.0.0.1");
  EXPECT_TRUE(list.getIPEnabled(CFSTR("office")));
}

TEST_F(HomeFixture, SaveUpdatesTheFileItWasReadFrom) {
  WriteList("<array><string>Office</string><string>10.0.0.1</string><false/></array>");
  NUVKorvellPrinterPList list;
  {
    // A second home with its own address list exists only inside this block. The list was opened
    // before it, so Save has to remember the file it started with instead of working out the path
    // again.
    TempHome otherHome;
    otherHome.StoreAddress("Elsewhere", "1.1.1.1", true);
    ASSERT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false));
    ASSERT_TRUE(list.Save());
  }
  NUVKorvellPrinterPList reread;
  EXPECT_EQ(Text(reread.Find(CFSTR("Office"))), "10.0.0.1");
  EXPECT_EQ(Text(reread.Find(CFSTR("Lab"))), "10.0.0.2");
  // An Elsewhere entry here would mean that the save had merged the other home's list into this
  // one.
  EXPECT_EQ(reread.Find(CFSTR("Elsewhere")), nullptr);
}

TEST_F(HomeFixture, AddAfterStrayItemsIsFoundAndTheStrayItemsStayLast) {
  // A name without its address, or without its flag, left at the end of the array by hand.
  struct {
    char const* name;
    char const* stray;
    CFIndex strayCount;
  } const rows[] = {{"a name alone", "<string>Stray</string>", 1},
                    {"a name and its address", "<string>Stray</string><string>10.9.9.9</string>", 2}};
  for (auto const& row : rows) {
    SCOPED_TRACE(row.name);
    WriteList(std::string("<array><string>Office</string><string>10.0.0.1</string><true/>") + row.stray + "</array>");
    NUVKorvellPrinterPList list;
    // With one stray item the array holds four items, so appending at the end would put Lab at
    // index 4. Triples start at 0, 3 and 6, and Find would miss it. Lab has to go in at index 3,
    // pushing the stray item back to 6.
    ASSERT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), true));
    EXPECT_EQ(Text(list.Find(CFSTR("Lab"))), "10.0.0.2");
    ASSERT_TRUE(list.Save());

    NUVKorvellPrinterPList reread;
    EXPECT_EQ(Text(reread.Find(CFSTR("Lab"))), "10.0.0.2");
    EXPECT_TRUE(reread.getIPEnabled(CFSTR("Lab")));
    EXPECT_EQ(Text(reread.Find(CFSTR("Office"))), "10.0.0.1");
    CFArrayRef stored = reread.GetAsArray();
    ASSERT_NE(stored, nullptr);
    // Two entries make six items, so the count is seven with one stray item and eight with two:
    // nothing left by hand is dropped.
    ASSERT_EQ(CFArrayGetCount(stored), 6 + row.strayCount);
    EXPECT_EQ(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(stored, 6))), "Stray");
  }
}

TEST_F(HomeFixture, AFileHoldingNoListIsKeptBesideItBeforeTheFirstSave) {
  // Builds a one-entry list around the given address, so the rows using it differ only in the
  // character that address brings in.
  auto const other = [](std::string const& address) {
    return std::string(kHeader) + "<array><string>Office</string><string>" + address +
           "</string><true/></array></plist>\n";
  };
  struct {
    char const* name;
    std::string bytes;
    char const* reason;  // what the reason names; empty when there is none
  } const rows[] = {
      {"truncated", std::string(kHeader) + "<array><string>Office</string><string>10.0.0.1</str", "XML parser error"},
      {"not a property list", "Office = 10.0.0.1\n", "XML parser error"},
      {"a dictionary root", std::string(kHeader) + "<dict><key>Office</key><string>10.0.0.1</string></dict></plist>\n",
       ""},
      // Text that could not be written back is never read short, nor read and then refused by every save.
      {"an address holding a reference to U+0000", other("office&#0;.example"), "U+0000"},
      {"an address holding a hexadecimal reference to U+0000", other("A&#x0;B"), "U+0000"},
      {"an address holding a reference to U+0001", other("a&#1;b"), "U+0001"},
      {"an address holding a raw U+0001",
       other("a\x01"
             "b"),
       "U+0001"},
  };
  for (auto const& row : rows) {
    SCOPED_TRACE(row.name);
    // Starts each row without the previous row's kept copy. With that still there, this row's copy
    // would get a numbered name and the path check would fail.
    std::filesystem::remove_all(home.Preferences());
    WriteListBytes(row.bytes);
    NUVKorvellPrinterPList list;
    // The object is valid and empty although the file holds something. The save below therefore
    // replaces the file, and without the kept copy its contents would be lost.
    ASSERT_TRUE(list.Valid());
    EXPECT_EQ(list.Find(CFSTR("Office")), nullptr);
    ASSERT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false));
    ASSERT_TRUE(list.Save()) << list.SaveError();
    std::string const kept = home.Preferences() + "/NUV.KorvellPrinter.plist.unreadable";
    EXPECT_EQ(list.TakeKeptCopyPath(), kept);
    EXPECT_EQ(list.TakeKeptCopyPath(), "");  // told once
    // A dictionary root parses without error and is merely the wrong type, so that row keeps a
    // copy but has no reason to give.
    if (*row.reason == '\0') {
      EXPECT_EQ(list.KeptCopyReason(), "");
    } else {
      EXPECT_NE(list.KeptCopyReason().find(row.reason), std::string::npos) << list.KeptCopyReason();
    }
    // The copy has to match byte for byte, not as a rewritten property list, since the contents
    // may not parse at all.
    EXPECT_EQ(FileBytes(kept), row.bytes);
    // Mode 0600 lets the owner alone read and write the copy.
    EXPECT_EQ(FileMode(kept), 0600);

    // The list is an array now: a later save keeps nothing more.
    ASSERT_TRUE(list.Add(CFSTR("Shop"), CFSTR("10.0.0.3"), false));
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(list.TakeKeptCopyPath(), "");
    EXPECT_EQ(list.KeptCopyReason(), "");
    // The whole folder is compared, so a second kept copy or a leftover temporary file would show
    // up as well.
    EXPECT_EQ(PreferencesNames(),
              (std::vector<std::string>{"NUV.KorvellPrinter.plist", "NUV.KorvellPrinter.plist.unreadable"}));
    NUVKorvellPrinterPList reread;
    EXPECT_EQ(Text(reread.Find(CFSTR("Lab"))), "10.0.0.2");
    EXPECT_EQ(Text(reread.Find(CFSTR("Shop"))), "10.0.0.3");
  }
}

TEST_F(HomeFixture, AnEarlierKeptCopyIsNeverOverwritten) {
  home.Folder().Write("Library/Preferences/NUV.KorvellPrinter.plist.unreadable", "first");
  home.Folder().Write("Library/Preferences/NUV.KorvellPrinter.plist.unreadable-2", "second");
  WriteListBytes("third");
  NUVKorvellPrinterPList list;
  ASSERT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false));
  ASSERT_TRUE(list.Save());
  std::string const prefix = home.Preferences() + "/NUV.KorvellPrinter.plist.unreadable";
  // The plain name and -2 are both taken, so the copy gets the next free number. Numbering starts
  // at 2, the plain name being the first copy.
  EXPECT_EQ(list.TakeKeptCopyPath(), prefix + "-3");
  EXPECT_EQ(FileBytes(prefix), "first");
  EXPECT_EQ(FileBytes(prefix + "-2"), "second");
  EXPECT_EQ(FileBytes(prefix + "-3"), "third");
}

TEST_F(HomeFixture, AFileThatCannotBeReadOrCopiedIsLeftAsItWasAndTheSaveFails) {
  MakePreferencesFolder();
  std::string const path = home.AddressList();
  {
    // Too large to be read (it takes no room on disk): its bytes could not be kept, so it stays.
    ASSERT_TRUE(MakeSparseFile(path, off_t{33} << 20));
    NUVKorvellPrinterPList list;
    ASSERT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false));
    EXPECT_FALSE(list.Save());
    EXPECT_NE(list.SaveError(), 0);
    EXPECT_EQ(list.TakeKeptCopyPath(), "");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The file still has its 33 << 20, or 34603008, bytes, so the failed save neither replaced nor
    // shortened it.
    EXPECT_EQ(info.st_size, off_t{33} << 20);
    EXPECT_EQ(PreferencesNames(), std::vector<std::string>{"NUV.KorvellPrinter.plist"});
    // The working copy keeps the address.
    EXPECT_EQ(Text(list.Find(CFSTR("Lab"))), "10.0.0.2");
  }
  {
    // No room for the copy: the file is not replaced, and no half copy is left.
    WriteListBytes("not a list");
    NUVKorvellPrinterPList list;
    ASSERT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false));
    // Starts only after the file is written and the entry added, so that Save is the step that
    // finds no room.
    FullDisk full;
    ASSERT_TRUE(full.Active());
    EXPECT_FALSE(list.Save());
    EXPECT_EQ(list.SaveError(), dskFulErr);
  }
  EXPECT_EQ(FileBytes(path), "not a list");
  EXPECT_EQ(PreferencesNames(), std::vector<std::string>{"NUV.KorvellPrinter.plist"});
}

TEST_F(HomeFixture, AFailedSaveSaysWhyAndLeavesNoKeptCopy) {
  {
    // No Preferences folder: nothing is written.
    NUVKorvellPrinterPList list;
    ASSERT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false));
    EXPECT_FALSE(list.Save());
    EXPECT_EQ(list.SaveError(), kCFURLResourceNotFoundError);
    // Save reports the missing folder and does not create it.
    EXPECT_FALSE(std::filesystem::exists(home.Preferences()));
  }
  WriteListBytes("not a list");
  NUVKorvellPrinterPList list;
  ASSERT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false));
  {
    // Room for the small copy, none for the list: the copy goes again, the file stays.
    FullDisk full(64);
    ASSERT_TRUE(full.Active());
    EXPECT_FALSE(list.Save());
    EXPECT_NE(list.SaveError(), 0);
  }
  // The copy was made and then removed again, so reporting its path would send the user to a file
  // that isn't there.
  EXPECT_EQ(list.TakeKeptCopyPath(), "");
  EXPECT_EQ(FileBytes(home.AddressList()), "not a list");
  EXPECT_EQ(PreferencesNames(), std::vector<std::string>{"NUV.KorvellPrinter.plist"});
  // Once there is room, the same list saves, and keeps the copy then.
  ASSERT_TRUE(list.Save());
  // The failed attempt must not use up the keeping of the copy. The file still holds no list, so
  // this save has to set it aside before replacing it.
  EXPECT_EQ(list.TakeKeptCopyPath(), home.Preferences() + "/NUV.KorvellPrinter.plist.unreadable");
}

TEST_F(HomeFixture, ANameOrAddressTheFileCannotHoldIsRefusedAndTheOthersStillSave) {
  MakePreferencesFolder();
  NUVKorvellPrinterPList list;
  ASSERT_TRUE(list.Add(CFSTR("Office"), CFSTR("10.0.0.1"), true));
  // XML 1.0 can't hold U+0001, nor the U+001B used below, not even as a reference. Refusing such
  // text here keeps one bad entry from making every later save fail.
  EXPECT_FALSE(list.Add(CFSTR("Lab\x01"), CFSTR("10.0.0.2"), false));
  // The refused Add sets the error itself; no save has been tried yet.
  EXPECT_EQ(list.SaveError(), NUVKorvellPrinterPList::kUnstorableTextErr);
  EXPECT_FALSE(list.SetAddress(CFSTR("Office"), CFSTR("10.0.0.\x1b")));
  EXPECT_EQ(list.Find(CFSTR("Lab\x01")), nullptr);
  // A refused address leaves the entry with the one it had.
  EXPECT_EQ(Text(list.Find(CFSTR("Office"))), "10.0.0.1");
  ASSERT_TRUE(list.Save()) << list.SaveError();
  NUVKorvellPrinterPList reread;
  EXPECT_EQ(Text(reread.Find(CFSTR("Office"))), "10.0.0.1");
  // Three items are the Office entry alone; a stored Lab would make six.
  EXPECT_EQ(CFArrayGetCount(reread.GetAsArray()), 3);
}
