// Localized strings: tables in UTF-8 and UTF-16, two localizations, and every fallback.
#include <gtest/gtest.h>

#include "BundleTestSupport.h"

namespace {

struct LookUp {
  const char* languages;  // the one preferred language, null for the default
  const char* table;      // null for the default table
  const char* key;
  const char* value;  // the caller's fallback, may be null
  const char* expected;
};

class LocalizedString : public ::testing::Test {
 protected:
  void TearDown() override { CFBundleSetPreferredLanguages(nullptr); }

  static void Prefer(const char* language) {
    if (language == nullptr) {
      CFBundleSetPreferredLanguages(nullptr);
      return;
    }
    auto name = Str(language);
    const void* values[] = {name.get()};
    auto list = CFRef<CFArrayRef>::Adopt(CFArrayCreate(kCFAllocatorDefault, values, 1, &kCFTypeArrayCallBacks));
    CFBundleSetPreferredLanguages(list.get());
  }
};

TEST_F(LocalizedString, TablesLocalizationsAndFallbacks) {
  CFBundleRef bundle = TestBundle();
  ASSERT_NE(bundle, nullptr);
  const LookUp cases[] = {
      // The default table in English is UTF-16 with a byte-order mark.
      {nullptr, nullptr, "Greeting", nullptr, "Hello"},
      {nullptr, "Localizable", "Accented", nullptr, "Caf\u00e9 cr\u00e8me"},
      {nullptr, "", "PDE Panel Title", nullptr, "Test Pane"},
      // Missing keys give the caller's value, else the key itself.
      {nullptr, nullptr, "Missing", "Given", "Given"},
      {nullptr, nullptr, "Missing", "", "Missing"},
      {nullptr, nullptr, "Missing", nullptr, "Missing"},
      {nullptr, "NoSuchTable", "Greeting", nullptr, "Greeting"},
      {nullptr, "../English.lproj/Localizable", "Greeting", nullptr, "Greeting"},
      // The second table is UTF-8 with comments, escapes and the short forms.
      {nullptr, "Dialogs", "Escapes", nullptr, "one\ntwo\tthree \"quoted\" back\\slash \u00e9 A"},
      {nullptr, "Dialogs", "Unquoted", nullptr, "plain_value-1.0"},
      {nullptr, "Dialogs", "Self", "other", "Self"},
      {nullptr, "Dialogs", "Multi\nline", nullptr, "kept"},
      {nullptr, "Dialogs", "Duplicate", nullptr, "second"},
      // Other encodings and forms of a table.
      {nullptr, "BigEndian", "Key", nullptr, "Big \u00e9ndian"},
      {nullptr, "ByteOrderMark", "Key", nullptr, "Marked"},
      {nullptr, "Plist", "Key", nullptr, "From a property list"},
      // A table with a syntax or encoding error is not used at all.
      {nullptr, "Broken", "Good", nullptr, "Good"},
      {nullptr, "OpenComment", "Key", nullptr, "Key"},
      {nullptr, "BadUTF8", "Key", nullptr, "Key"},
      {nullptr, "OddUTF16", "Key", nullptr, "Key"},
      // A folder where the table would be is no table, and no abort either.
      {nullptr, "Folder", "Key", nullptr, "Key"},
      // French first, then the development region (English).
      {"fr", nullptr, "Greeting", nullptr, "Bonjour"},
      {"French", nullptr, "Accented", nullptr, "Caf\u00e9 cr\u00e8me \u00e0 la fran\u00e7aise"},
      {"fr", nullptr, "OnlyEnglish", nullptr, "English only"},
      {"fr", "Dialogs", "Unquoted", nullptr, "plain_value-1.0"},
      {"German", nullptr, "Greeting", nullptr, "Hello"},
  };
  for (const LookUp& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " in " + (c.table ? c.table : "(default)") + " for " +
                 (c.languages ? c.languages : "(default)"));
    Prefer(c.languages);
    auto text = CFRef<CFStringRef>::Adopt(CFBundleCopyLocalizedString(
        bundle, Str(c.key).get(), c.value ? Str(c.value).get() : nullptr, c.table ? Str(c.table).get() : nullptr));
    EXPECT_EQ(Text(text.get()), c.expected);
  }
}

TEST_F(LocalizedString, WithoutABundleTheFallbackIsReturned) {
  auto text = CFRef<CFStringRef>::Adopt(CFBundleCopyLocalizedString(nullptr, CFSTR("Key"), CFSTR("Value"), nullptr));
  EXPECT_EQ(Text(text.get()), "Value");
  EXPECT_EQ(CFBundleCopyLocalizedString(TestBundle(), nullptr, nullptr, nullptr), nullptr);
}

}  // namespace
