// Tests of the localization session: look-ups, the locale retry, locale and encoding lists.
#include "ConnectedServerTest.h"

#include "CFRef.h"
#include "Localization.h"
#include "Parvanel.h"
#include "TestBundle.h"

#include <string>
#include <vector>

#include "CFText.h"

namespace {

std::string Adopted(CFStringRef string) {
  CFRef<CFStringRef> held = CFRef<CFStringRef>::Adopt(string);
  return Text(held.get());
}

// Only reads the array and never releases it, unlike Adopted. A null array gives an empty list,
// because the loop tests the pointer before asking for the count.
std::vector<std::string> Strings(CFArrayRef array) {
  std::vector<std::string> out;
  for (CFIndex i = 0; array && i < CFArrayGetCount(array); ++i)
    out.push_back(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(array, i))));
  return out;
}

// Opens a localization session on a chosen host. The tests then change language and encoding
// through mParvanel and read the effect from the localization object, so both must belong to the
// same connection.
class ServerLocalization : public ConnectedServerTest {
 protected:
  Localization* Open(const char* host) {
    // A failed connection ends here, before mParvanel is used; callers check for null.
    if (Connect(host) == nullptr) return nullptr;
    Localization* localization = mParvanel->GetLocalizationObject();
    localization->OpenSession(0);
    return localization;
  }
};

TEST_F(ServerLocalization, LooksUpInTheContextThenWithout) {
  Localization* localization = Open("studio.example");
  ASSERT_NE(localization, nullptr);
  EXPECT_STREQ(localization->GetCurrentLocale(), "en_US");  // no bundle string
  struct Case {
    const char* key;
    const char* context;
    const char* text;
  } cases[] = {
      {"Tray1", "vidInput1Name", "Upper Tray"}, {"Tray1", "OtherContext", "Tray One"}, {"Tray1", nullptr, "Tray One"},
      {"Missing", "vidInput1Name", "<none>"},   {"Missing", nullptr, "<none>"},
  };
  // Tray1 has a text of its own in vidInput1Name. With OtherContext, or with no context, the
  // look-up ends at the general text, Tray One.
  for (const Case& c : cases) EXPECT_EQ(Adopted(localization->GetKeywordString(c.key, c.context)), c.text) << c.key;
  EXPECT_EQ(Adopted(localization->GetOptionString("RENDER", "Photo")), "Photographic");
  EXPECT_EQ(Adopted(localization->GetOptionString("RENDER", "Solid")), "<none>");  // no context fallback here
}

TEST_F(ServerLocalization, UnavailableLocaleFallsBackToEnglishOnce) {
  Localization* localization = Open("studio.example");
  ASSERT_NE(localization, nullptr);
  EXPECT_TRUE(mParvanel->SetLanguage("de_DE"));
  EXPECT_EQ(Adopted(localization->GetKeywordString("Tray1", nullptr)), "Fach 1");
  // The switch succeeds although the server lists no French. The gap shows only at the next
  // look-up, which finds the text in en_US and leaves the session in that locale. The locale must
  // therefore be checked once before the look-up and once after it.
  EXPECT_TRUE(mParvanel->SetLanguage("fr_FR"));
  EXPECT_STREQ(localization->GetCurrentLocale(), "fr_FR");
  EXPECT_EQ(Adopted(localization->GetKeywordString("Tray1", nullptr)), "Tray One");
  EXPECT_STREQ(localization->GetCurrentLocale(), "en_US");
  EXPECT_EQ(localization->SetLocaleAndEncoding("en_US", nullptr), 0);  // nothing changed
}

TEST_F(ServerLocalization, LocaleAndEncodingListsStartWithTheDefaults) {
  Localization* localization = Open("studio.example");
  ASSERT_NE(localization, nullptr);
  EXPECT_EQ(Strings(mParvanel->GetLanguages()), (std::vector<std::string>{"en_US", "de_DE", "ja_JP"}));
  // The session opened in the encoding the server offers that holds every character, not its Mac Roman default.
  EXPECT_STREQ(localization->GetCurrentEncoding(), "UTF-8");
  EXPECT_EQ(Strings(mParvanel->GetEncodings()), (std::vector<std::string>{"MacRoman", "UTF-8"}));
  // Checked a second time because the list begins with MacRoman: fetching the list must not switch
  // the session to its first entry.
  EXPECT_STREQ(localization->GetCurrentEncoding(), "UTF-8");
  EXPECT_TRUE(mParvanel->SetEncoding("MacRoman"));
  EXPECT_STREQ(localization->GetCurrentEncoding(), "MacRoman");
  EXPECT_STREQ(mParvanel->TextEncoding().Name(), "MacRoman");
}

TEST_F(ServerLocalization, ListsAreCappedAndLongNamesBounded) {
  std::string locales;
  for (int i = 0; i < 300; ++i) locales += "<string>xx_" + std::to_string(i) + "</string>";
  UseServers(
      {ServerDict("babel.example", "<key>Localization</key><dict><key>Locales</key><array>" + locales + "</array>" +
                                       PlistEntry("DefaultEncoding", std::string(500, 'e')) + "</dict>")});
  Localization* localization = Open("babel.example");
  ASSERT_NE(localization, nullptr);
  std::vector<std::string> list = Strings(mParvanel->GetLanguages());
  // Of the 300 locales offered, xx_0 to xx_299, the first 256 are kept and the rest are dropped.
  ASSERT_EQ(list.size(), 256u);
  EXPECT_EQ(list.front(), "xx_0");  // no default: the server's locales come first
  EXPECT_EQ(list.back(), "xx_255");
  mParvanel->GetEncodings();
  // The server's encoding name has 500 letters, of which 63 are kept.
  EXPECT_EQ(std::string(localization->GetCurrentEncoding()), std::string(63, 'e'));
  EXPECT_EQ(Adopted(localization->GetKeywordString("Tray1", nullptr)), "<none>");  // no strings at all
}

TEST_F(ServerLocalization, ServerLanguageComesFromTheBundle) {
  struct Case {
    const char* bundle;
    const char* locale;
    const char* text;
  } cases[] = {{"German", "de_DE", "Fach 1"}, {"Untranslated", "en_US", "Tray One"}};
  for (const Case& c : cases) {
    std::string path = std::string(NUV_FIXTURES_DIR) + "/servers/" + c.bundle + ".bundle";
    // The last argument is true because a bundle is a directory.
    CFRef<CFURLRef> url = CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.c_str()), static_cast<CFIndex>(path.size()), true));
    CFRef<CFBundleRef> bundle = CFRef<CFBundleRef>::Adopt(CFBundleCreate(kCFAllocatorDefault, url.get()));
    ASSERT_TRUE(bundle) << path;
    // Must be set before Open, since the session picks its locale from the bundle's language while
    // opening.
    SetTestBundle(bundle.get());
    Localization* localization = Open("studio.example");
    // Undone before the next check, which leaves the test at once on failure and would otherwise
    // leave the bundle set for later tests.
    SetTestBundle(nullptr);
    ASSERT_NE(localization, nullptr);
    EXPECT_STREQ(localization->GetCurrentLocale(), c.locale);
    EXPECT_EQ(Adopted(localization->GetKeywordString("Tray1", nullptr)), c.text);
    // Ends this connection so that the next round starts afresh with its own bundle.
    mParvanel.reset();
  }
}

}  // namespace
