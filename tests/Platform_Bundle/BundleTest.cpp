// Bundles as folders: the registry, Info.plist, resource search, the executable and the resource map.
#include <CoreServices/CoreServices.h>
#include <gtest/gtest.h>

#include "BundleTestSupport.h"

namespace {

TEST(Bundle, IsFoundByIdentifierOnlyOnceKnown) {
  auto identifier = Str(kTestBundleID);
  // The null answer holds only while nothing in this process has made the test bundle, so this
  // look-up has to come before the first TestBundle() call, here or in another test run in the
  // same process.
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(identifier.get()), nullptr);

  CFBundleRef bundle = TestBundle();
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(CFGetTypeID(bundle), CFBundleGetTypeID());
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(identifier.get()), bundle);
  EXPECT_EQ(Text(CFBundleGetIdentifier(bundle)), kTestBundleID);

  // The same folder, however it is spelled, is the same bundle.
  auto again = CFRef<CFBundleRef>::Adopt(CFBundleCreate(kCFAllocatorDefault, FolderURL(TEST_BUNDLE_DIR "/./").get()));
  // Pointers are compared, not contents: creating a bundle for a folder already known has to hand
  // back the existing object. The create call still gives the caller a reference, which Adopt
  // takes over.
  EXPECT_EQ(again.get(), bundle);
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(Str("com.nuv.test.Other").get()), nullptr);
}

TEST(Bundle, RefusesFoldersThatDoNotExist) {
  EXPECT_EQ(CFBundleCreate(kCFAllocatorDefault, FolderURL(TEST_BUNDLES_DIR "/Missing.plugin").get()), nullptr);
  // A null URL has to give null, the same answer as a missing folder.
  EXPECT_EQ(CFBundleCreate(kCFAllocatorDefault, nullptr), nullptr);
}

TEST(Bundle, BundlesOfAFolderAreMadeKnown) {
  // The last argument is a file extension without its dot and selects which subfolders become
  // bundles. The returned array belongs to the caller.
  auto bundles = CFRef<CFArrayRef>::Adopt(
      CFBundleCreateBundlesFromDirectory(kCFAllocatorDefault, FolderURL(TEST_BUNDLES_DIR).get(), CFSTR("plugin")));
  ASSERT_NE(bundles.get(), nullptr);
  ASSERT_EQ(CFArrayGetCount(bundles.get()), 1);
  // The array must hold the very object the registry returns for the identifier, not a second
  // bundle for the same folder.
  EXPECT_EQ(CFArrayGetValueAtIndex(bundles.get(), 0), CFBundleGetBundleWithIdentifier(Str(kTestBundleID).get()));

  // With no folder of that extension, the result is an empty array rather than null.
  auto none = CFRef<CFArrayRef>::Adopt(
      CFBundleCreateBundlesFromDirectory(kCFAllocatorDefault, FolderURL(TEST_BUNDLES_DIR).get(), CFSTR("bundle")));
  EXPECT_EQ(CFArrayGetCount(none.get()), 0);
}

TEST(Bundle, InfoDictionaryAndURLs) {
  CFBundleRef bundle = TestBundle();
  ASSERT_NE(bundle, nullptr);
  // A Get function lends its value, so it is not adopted, unlike the URLs from the Copy functions
  // below.
  CFTypeRef language = CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("ServerLanguage"));
  EXPECT_EQ(Text(static_cast<CFStringRef>(language)), "en");
  EXPECT_EQ(CFBundleGetValueForInfoDictionaryKey(bundle, CFSTR("NoSuchKey")), nullptr);
  EXPECT_NE(CFDictionaryGetValue(CFBundleGetInfoDictionary(bundle), CFSTR("CFPlugInTypes")), nullptr);

  auto url = CFRef<CFURLRef>::Adopt(CFBundleCopyBundleURL(bundle));
  EXPECT_EQ(PathOf(url.get()), TEST_BUNDLE_DIR);
  EXPECT_TRUE(CFURLHasDirectoryPath(url.get()));
  auto resources = CFRef<CFURLRef>::Adopt(CFBundleCopyResourcesDirectoryURL(bundle));
  EXPECT_EQ(PathOf(resources.get()), TEST_BUNDLE_DIR "/Contents/Resources");
  auto executable = CFRef<CFURLRef>::Adopt(CFBundleCopyExecutableURL(bundle));
  EXPECT_EQ(PathOf(executable.get()), TEST_BUNDLE_DIR "/Contents/MacOS/TestPane.so");
}

TEST(Bundle, ResourcesAreSearchedLocalizedFirst) {
  CFBundleRef bundle = TestBundle();
  ASSERT_NE(bundle, nullptr);
  struct Case {
    const char* languages;  // comma-separated preference, null for the default
    const char* name;
    const char* type;
    const char* subfolder;
    const char* found;  // below Contents/Resources, null when absent
  };
  // A null type means the name carries its own extension, and a type may have a leading dot: "dat"
  // and ".dat" find the same file. French has no picture.dat, so that search goes on to
  // English.lproj. The last two rows would climb from Contents/Resources to Contents and must find
  // nothing.
  const Case cases[] = {
      {nullptr, "picture", "dat", nullptr, "English.lproj/picture.dat"},
      {nullptr, "picture", ".dat", nullptr, "English.lproj/picture.dat"},
      {nullptr, "top", "txt", nullptr, "top.txt"},
      {nullptr, "top.txt", nullptr, nullptr, "top.txt"},
      {nullptr, "icon", "png", "Images", "Images/icon.png"},
      {nullptr, "fr_only", "txt", nullptr, nullptr},
      {"fr", "fr_only", "txt", nullptr, "French.lproj/fr_only.txt"},
      {"French", "picture", "dat", nullptr, "English.lproj/picture.dat"},  // the development region next
      {nullptr, "missing", "txt", nullptr, nullptr},
      {nullptr, "../Info", "plist", nullptr, nullptr},
      {nullptr, "Info", "plist", "..", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.languages ? std::string(" in ") + c.languages : std::string()));
    if (c.languages != nullptr) {
      auto language = Str(c.languages);
      // The whole string becomes the single element of the list, so each case prefers at most one
      // language.
      const void* values[] = {language.get()};
      auto list = CFRef<CFArrayRef>::Adopt(CFArrayCreate(kCFAllocatorDefault, values, 1, &kCFTypeArrayCallBacks));
      CFBundleSetPreferredLanguages(list.get());
    } else {
      // The preference outlives a loop pass, so a case without a language has to clear what an
      // earlier one set.
      CFBundleSetPreferredLanguages(nullptr);
    }
    // The temporary strings live until the end of this full expression, so the borrowed pointers
    // stay valid throughout the call.
    auto url =
        CFRef<CFURLRef>::Adopt(CFBundleCopyResourceURL(bundle, Str(c.name).get(), c.type ? Str(c.type).get() : nullptr,
                                                       c.subfolder ? Str(c.subfolder).get() : nullptr));
    if (c.found == nullptr) {
      EXPECT_EQ(url.get(), nullptr) << PathOf(url.get());
    } else {
      EXPECT_EQ(PathOf(url.get()), std::string(TEST_BUNDLE_DIR "/Contents/Resources/") + c.found);
    }
  }
  // Later tests in the same process would otherwise search with the last preference set here.
  CFBundleSetPreferredLanguages(nullptr);
}

TEST(Bundle, ExecutableIsLoadedAndItsFunctionsFound) {
  CFBundleRef bundle = TestBundle();
  ASSERT_NE(bundle, nullptr);
  // Asking for a function loads the executable first.
  using AnswerFunction = SInt32 (*)();
  // The cast is unchecked: AnswerFunction must match the signature the plug-in exports.
  auto answer = reinterpret_cast<AnswerFunction>(CFBundleGetFunctionPointerForName(bundle, CFSTR("TestPaneAnswer")));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_TRUE(CFBundleIsExecutableLoaded(bundle));
  // Loading an executable that is already loaded succeeds again.
  EXPECT_TRUE(CFBundleLoadExecutable(bundle));
  EXPECT_EQ(CFBundleGetFunctionPointerForName(bundle, CFSTR("NoSuchFunction")), nullptr);
  // Its initializers could use their own bundle while it loaded.
  using GreetingFunction = CFStringRef (*)();
  auto greeting =
      reinterpret_cast<GreetingFunction>(CFBundleGetFunctionPointerForName(bundle, CFSTR("TestPaneLoadTimeGreeting")));
  ASSERT_NE(greeting, nullptr);
  EXPECT_EQ(Text(greeting()), "English only");
}

TEST(Bundle, MainBundleIsTheProgramsFolder) {
  CFBundleRef main = CFBundleGetMainBundle();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(CFBundleGetMainBundle(), main);
  EXPECT_EQ(CFBundleGetIdentifier(main), nullptr);
  EXPECT_FALSE(CFBundleLoadExecutable(main));
  // With no string table to search, the look-up returns the key itself, as a string the caller
  // owns.
  auto text = CFRef<CFStringRef>::Adopt(CFCopyLocalizedString(CFSTR("Anything"), "no table in a program folder"));
  EXPECT_EQ(Text(text.get()), "Anything");
}

TEST(Bundle, ResourceMapIsOpenedThroughTheResourceManager) {
  CFBundleRef bundle = TestBundle();
  ASSERT_NE(bundle, nullptr);
  // Opening the map changes the current resource file, so the old one is noted to check that
  // closing brings it back.
  const ResFileRefNum before = CurResFile();
  const CFBundleRefNum map = CFBundleOpenBundleResourceMap(bundle);
  ASSERT_NE(map, -1);
  EXPECT_EQ(CurResFile(), map);
  Str255 text;
  // GetIndString reads from the current resource file and counts strings from 1, so index 2 is the
  // second string of list 128.
  GetIndString(text, 128, 2);
  // A Str255 keeps its length in byte 0 and its characters from byte 1: for "Second string",
  // text[0] is 13.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), "Second string");
  CFBundleCloseBundleResourceMap(bundle, map);
  EXPECT_EQ(CurResFile(), before);

  // Failure is reported as -1, both for a bundle without a resource map and for a null bundle.
  EXPECT_EQ(CFBundleOpenBundleResourceMap(CFBundleGetMainBundle()), -1);
  EXPECT_EQ(CFBundleOpenBundleResourceMap(nullptr), -1);
}

}  // namespace
