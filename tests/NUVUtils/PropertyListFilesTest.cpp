// Property-list files, the bundle's printer list, the bundle cache and localized strings.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>

#include <cstdlib>

#include "PDEBundle.h"
#include "PropertyListFile.h"
#include "TempHome.h"
#include "TestSupport.h"

// Checks how property-list files are found, judged and saved, and how a bundle and its localized
// strings are looked up. A printer list is valid only if its dictionary holds an array of names,
// whereas a plain property-list file that is missing still counts as valid, with nothing in it. In
// the bundle test the order of calls matters: the unknown identifier is asked for first, because a
// cached bundle is returned for other identifiers too.
TEST(PrinterListFileTest, ValidOnlyWithADictionaryHoldingNames) {
  TempDir dir;
  struct Case {
    char const* contents;  // null: no file
    bool valid;
  };
  Case const cases[] = {
      {nullptr, false},
      {"<plist version=\"1.0\"><array><string>A</string></array></plist>", false},
      {"<plist version=\"1.0\"><dict><key>OTHER</key><array/></dict></plist>", false},
      {"<plist version=\"1.0\"><dict><key>PCFILENAME</key><string>A</string></dict></plist>", false},
      {"not a property list", false},
      {"<plist version=\"1.0\"><dict><key>PCFILENAME</key><array><string>A.PPD</string></array></dict></plist>", true},
  };
  int n = 0;
  for (Case const& c : cases) {
    std::string folder = "case" + std::to_string(n++);
    // Both branches create the folder, so the null row tests a folder that lacks the file, not a
    // missing folder.
    if (c.contents != nullptr)
      dir.Write(folder + "/PrinterList.plist", c.contents);
    else
      dir.Write(folder + "/.keep", "");
    // The URL names the folder; PrinterListFile looks for PrinterList.plist inside it.
    auto url = CFRef<CFURLRef>::Adopt(CFURLCreateWithFileSystemPath(
        nullptr, Str((dir.path() + "/" + folder).c_str()).get(), kCFURLPOSIXPathStyle, true));
    PrinterListFile list(url.get(), kCFPropertyListImmutable);
    EXPECT_EQ(list.Valid(), c.valid) << folder;
    // Get has to be null for an invalid list even when the file parses, as it does in the second
    // to fourth rows.
    EXPECT_EQ(list.Get() != nullptr, c.valid) << folder;
  }
}

TEST(PropertyListFileTest, HomeRelativePathAndSave) {
  TempHome home{false};
  {
    // Despite its leading slash the path counts from HOME, not from the root folder.
    PropertyListFile missing("/list.plist", kCFPropertyListImmutable);
    // Missing is not a fault here: the object stays valid so that Save can create the file.
    EXPECT_TRUE(missing.Valid());
    EXPECT_EQ(missing.Get(), nullptr);
    CFStringRef values[] = {CFSTR("a"), CFSTR("b")};
    auto array = CFRef<CFArrayRef>::Adopt(
        CFArrayCreate(nullptr, reinterpret_cast<void const**>(values), 2, &kCFTypeArrayCallBacks));
    EXPECT_TRUE(missing.Save(array.get()));
    PropertyListFile reread("/list.plist", kCFPropertyListImmutable);
    ASSERT_NE(reread.GetAsArray(), nullptr);
    EXPECT_EQ(CFArrayGetCount(reread.GetAsArray()), 2);
  }
  unsetenv("HOME");
  {
    // Without HOME the path counts from the root folder.
    std::string relative = home.Folder() / "list.plist";
    PropertyListFile rooted(relative.c_str(), kCFPropertyListImmutable);
    // The full path leads to the list saved above through the home-relative path, so a non-null
    // array shows that nothing was put in front of it.
    EXPECT_NE(rooted.GetAsArray(), nullptr);
  }
}

TEST(PDEBundleTest, ConvertCFStringBeepsWhenOneByteShort) {
  char buffer[6];
  UInt32 beeps = SysBeepCount();
  // Five letters and the terminating zero fill the six bytes exactly; "hello!" would need seven.
  EXPECT_TRUE(PDEBundle::ConvertCFString(CFSTR("hello"), buffer, 6, kCFStringEncodingMacRoman));
  EXPECT_STREQ(buffer, "hello");
  EXPECT_FALSE(PDEBundle::ConvertCFString(CFSTR("hello!"), buffer, 6, kCFStringEncodingMacRoman));
  // A string that doesn't fit leaves the buffer empty, not cut short.
  EXPECT_STREQ(buffer, "");
  // One beep in all: the conversion that fitted made none.
  EXPECT_EQ(SysBeepCount(), beeps + 1);
}

TEST(PDEBundleTest, BundleCacheAndStrings) {
  TempDir dir;
  std::string path = MakeBundle(dir, "Strings", "com.test.strings", {"A.PPD"});
  dir.Write("Strings.plugin/Contents/Resources/English.lproj/Localizable.strings", "\"hello\" = \"Hello there\";\n");
  dir.Write("Strings.plugin/Contents/Resources/English.lproj/Dialogs.strings", "\"ok\" = \"OK!\";\n");

  // Asked while nothing is cached. The failure must not be remembered either, or the look-up of
  // the real bundle below would fail too.
  EXPECT_EQ(MyGetBundle(CFSTR("com.test.not.there")), nullptr);
  auto url = CFRef<CFURLRef>::Adopt(
      CFURLCreateWithFileSystemPath(nullptr, Str(path.c_str()).get(), kCFURLPOSIXPathStyle, true));
  // Creating the bundle makes it known to Core Foundation by its identifier, which is all that
  // MyGetBundle is given.
  auto bundle = CFRef<CFBundleRef>::Adopt(CFBundleCreate(nullptr, url.get()));
  ASSERT_TRUE(bundle);
  CFBundleRef cached = MyGetBundle(CFSTR("com.test.strings"));
  ASSERT_NE(cached, nullptr);
  // Once cached, the identifier is not looked at.
  EXPECT_EQ(MyGetBundle(CFSTR("com.test.other")), cached);

  auto contents = CFRef<CFURLRef>::Adopt(CreatePDEContentsURL(CFSTR("com.test.strings")));
  ASSERT_TRUE(contents);
  PrinterListFile list(contents.get(), kCFPropertyListImmutable);
  // MakeBundle wrote PrinterList.plist into Contents, so a valid list shows that the URL points at
  // that folder and not at the bundle's root.
  EXPECT_TRUE(list.Valid());

  auto hello = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("hello"), cached));
  EXPECT_EQ(Text(hello.get()), "Hello there");
  // A key without a translation comes back as its own text, never as null, so a caller has
  // something to show.
  auto missing = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("absent"), cached));
  EXPECT_EQ(Text(missing.get()), "absent");
  // "ok" is only in Dialogs.strings, so finding it shows that the named table is used instead of
  // Localizable.strings.
  auto ok = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFStringFromFile(CFSTR("ok"), CFSTR("Dialogs"), cached));
  EXPECT_EQ(Text(ok.get()), "OK!");
  auto lacking =
      CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFStringFromFile(CFSTR("nope"), CFSTR("Dialogs"), cached));
  EXPECT_EQ(Text(lacking.get()), "nope");

  char buffer[64] = "untouched";
  // The result counts the characters without the terminating zero: "Hello there" has 11.
  EXPECT_EQ(PDEBundle::GetLocalizedString(CFSTR("hello"), buffer, sizeof(buffer), cached), 11);
  EXPECT_STREQ(buffer, "Hello there");
  MyFreeBundle(nullptr);
}
