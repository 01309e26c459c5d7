// Job notes: DSC lines and injected codes, the 511-character cut, texts, display, store items.
#include <gtest/gtest.h>

#include <memory>

#include "ControlTestSupport.h"
#include "PPDXJobNote.h"
#include "Settings.h"

using namespace ctltest;

namespace {

// Each of these bits by itself keeps a note's current text out of the store, as the save test
// checks one by one.
constexpr JobNoteFlag kPassword = 0x20;
constexpr JobNoteFlag kResume = 0x80;
constexpr JobNoteFlag kMember = 0x100;

// An empty code becomes a null pointer with length 0. A null defaultText gives a note with no text
// at all, which GetNotes reports as null.
std::unique_ptr<PPDXJobNote> MakeNote(char const* keyword, JobNoteFlag noteFlags, std::string const& code = "",
                                      char const* defaultText = nullptr, bool visible = true) {
  Flags flags;
  CString encoding("ISOLatin1");
  return std::make_unique<PPDXJobNote>(keyword, nullptr, flags.list(), Code(code), static_cast<long>(code.size()),
                                       defaultText ? new CString(defaultText) : nullptr, &encoding, visible, 127,
                                       noteFlags, 0);
}

TEST(PPDXJobNote, CodePartFollowsTheDscRules) {
  // Without code, keyword and flags choose the line: *Notes1 gives NUVCustom1, but DeptPassword
  // once kMember is set, and *Other gives EmptyOption. With code, the text replaces the <*Notes1>
  // mark, matched without regard to case, and parentheses and backslashes are escaped: (x) becomes
  // \(x\). The kResume row with code gets no password line.
  struct Case {
    char const* keyword;
    JobNoteFlag flags;
    std::string code;
    char const* text;
    std::string codePart;
  } const cases[] = {
      {"*Notes1", 0, "", "Hello", "%%NUVCustom1: Hello\n"},
      {"*Notes2", 0, "", "Hello", "%%NUVCustom2: Hello\n"},
      {"*Instruc", 0, "", "Hello", "%%NUVCustom3: Hello\n"},
      {"*Other", 0, "", "Hello", "%%EmptyOption\n\n"},
      {"*Notes2", kResume | kMember, "", "pw", "%%PersPassword: pw\n"},
      {"*Notes1", kMember, "", "pw", "%%DeptPassword: pw\n"},
      {"*Notes1", kResume, "(<*Notes1>) show\n", "a\\b", "(a\\\\b) show\n"},
      {"*Notes1", 0, "(<*notes1>) show\n", "(x)", "(\\(x\\)) show\n"},
  };
  for (auto const& c : cases) {
    auto note = MakeNote(c.keyword, c.flags, c.code);
    note->SetNotes(c.text);
    // The text stands unescaped in the BeginFeature line; escaping applies to the code part.
    EXPECT_EQ(Block(c.keyword, c.text, c.codePart), Emit(*note)) << c.keyword;
  }
}

TEST(PPDXJobNote, LongTextIsCutInTheCodePartOnly) {
  auto note = MakeNote("*Notes1", 0);
  std::string const text(600, 'x');
  note->SetNotes(text.c_str());
  // Of 600 characters the feature line keeps all and the code part the first 511. A text of
  // exactly 511 then passes whole, which fixes the limit from both sides.
  EXPECT_EQ(Block("*Notes1", text, "%%NUVCustom1: " + text.substr(0, 511) + "\n"), Emit(*note));
  std::string const exact(511, 'y');
  note->SetNotes(exact.c_str());
  EXPECT_EQ(Block("*Notes1", exact, "%%NUVCustom1: " + exact + "\n"), Emit(*note));
}

TEST(PPDXJobNote, NoTextWritesNothing) {
  auto note = MakeNote("*Notes1", 0);
  EXPECT_EQ(nullptr, note->GetNotes());
  EXPECT_EQ("", Emit(*note));
  note->SetNotes("");
  EXPECT_EQ("", Emit(*note));
  // No default was given, so the reset leaves the note without text.
  note->ResetToDefaultValue();
  EXPECT_EQ("", Emit(*note));
  CFRef<CFStringRef> text = CFRef<CFStringRef>::Adopt(note->GetCurrentControlValueString());
  EXPECT_EQ("", Text(text.get()));

  Flags flags;
  // This note has a text but no keyword, and still writes nothing.
  PPDXJobNote noKeyword(nullptr, nullptr, flags.list(), nullptr, 0, new CString("t"), nullptr, true, 10, 0, 0);
  EXPECT_EQ("", Emit(noKeyword));
}

TEST(PPDXJobNote, TextsDefaultAndReset) {
  auto note = MakeNote("*Notes1", 0, "", "Default");
  EXPECT_EQ(kCntlJobNote, note->Type());
  // The default serves as the current text from the start; SetNotes replaces the current one and
  // leaves the default for the reset below.
  EXPECT_STREQ("Default", note->GetNotes());
  EXPECT_EQ(Block("*Notes1", "Default", "%%NUVCustom1: Default\n"), Emit(*note));
  note->SetNotes("Other");
  EXPECT_STREQ("Default", note->GetDefaultNotes());
  EXPECT_EQ(Block("*Notes1", "Other", "%%NUVCustom1: Other\n"), Emit(*note));
  note->SetCurrentControlWithCFString(CF("Typed").get());
  EXPECT_STREQ("Typed", note->GetNotes());
  EXPECT_EQ(Block("*Notes1", "Typed", "%%NUVCustom1: Typed\n"), Emit(*note));
  note->ResetToDefaultValue();
  EXPECT_STREQ("Default", note->GetNotes());
  EXPECT_EQ(127, note->MaxLength());
  note->SetNotesOnValue(true);
  EXPECT_TRUE(note->GetNotesOnValue());
}

TEST(PPDXJobNote, FlagQueriesAndTable) {
  EXPECT_STREQ("Alpha", kJobNoteFlagTable[0]);
  EXPECT_STREQ("OnOfSwitch", kJobNoteFlagTable[9]);
  EXPECT_STREQ("MinLength", kJobNoteFlagTable[22]);
  auto note = MakeNote("*Acct", 0x1 | 0x20 | 0x200000);
  EXPECT_TRUE(note->IsAlpha());
  EXPECT_TRUE(note->IsPassword());
  EXPECT_TRUE(note->IsNoComma());
  EXPECT_FALSE(note->IsNumeric());
  EXPECT_FALSE(note->IsAnyText());
  // The 0x20 bit beside 0x8 doesn't stop IsAnyText from being true.
  EXPECT_TRUE(MakeNote("*Acct", 0x20 | 0x8)->IsAnyText());
}

// Neither note has a parent, yet kDisplayWithParent shows both: for notes the parent isn't asked,
// while an orphan popup is left out by that mode.
TEST(PPDXJobNote, DisplayByVisibleFlagOnly) {
  auto visible = MakeNote("*Notes1", 0, "", nullptr, true);
  auto hidden = MakeNote("*Notes2", 0, "", nullptr, false);
  struct Case {
    _DISPLAY_OPTIONS_ mode;
    bool visibleShown, hiddenShown;
  } const cases[] = {{kDisplayVisibleWithParent, true, false},
                     {kDisplayVisible, true, false},
                     {kDisplayWithParent, true, true},
                     {kDisplayAll, true, true}};
  for (auto const& c : cases) {
    EXPECT_EQ(c.visibleShown, visible->OkayToDisplay(c.mode));
    EXPECT_EQ(c.hiddenShown, hidden->OkayToDisplay(c.mode));
  }
}

TEST(PPDXJobNote, SaveRebuildRestoreAndNoPasswordInTheStore) {
  auto note = MakeNote("*Notes1", 0x2, "", "Def");
  note->SetNotes("Current");
  Settings store;
  ASSERT_EQ(noErr, note->Save(store, 5005));
  CString encoding("ISOLatin1");
  PPDXJobNote rebuilt(store, 5005, &encoding);
  EXPECT_STREQ("Current", rebuilt.GetNotes());
  EXPECT_STREQ("Def", rebuilt.GetDefaultNotes());
  EXPECT_EQ(127, rebuilt.MaxLength());
  EXPECT_TRUE(rebuilt.IsNumeric());
  EXPECT_EQ(Emit(*note), Emit(rebuilt));
  rebuilt.SetNotes("Changed");
  EXPECT_EQ(noErr, rebuilt.Restore(store, 5005));
  EXPECT_STREQ("Current", rebuilt.GetNotes());
  // Nothing is stored under 9999. Restore still returns noErr, but the text becomes null rather
  // than falling back to "Def".
  EXPECT_EQ(noErr, rebuilt.Restore(store, 9999));
  EXPECT_EQ(nullptr, rebuilt.GetNotes());

  for (JobNoteFlag secret : {kPassword, kResume, kMember}) {
    auto password = MakeNote("*Notes2", secret, "", "Def");
    password->SetNotes("s3cret");
    Settings secrets;
    ASSERT_EQ(noErr, password->Save(secrets, 5001));
    // The current text has no item, while the default and the flags do. The rebuilt note stays
    // without text although "Def" was stored, so it writes nothing.
    EXPECT_FALSE(secrets.Exists('jNtT', 5001));
    EXPECT_TRUE(secrets.Exists('jNDT', 5001));
    EXPECT_TRUE(secrets.Exists('jNtF', 5001));
    PPDXJobNote back(secrets, 5001, nullptr);
    EXPECT_EQ(nullptr, back.GetNotes());
    EXPECT_EQ("", Emit(back));
  }

  // An empty text is no text, so the saved and restored note writes what the original does.
  auto empty = MakeNote("*Notes1", 0);
  empty->SetNotes("");
  Settings emptyStore;
  ASSERT_EQ(noErr, empty->Save(emptyStore, 5001));
  PPDXJobNote emptyBack(emptyStore, 5001, nullptr);
  // Both sides come out as an empty string, as in NoTextWritesNothing.
  EXPECT_EQ(Emit(*empty), Emit(emptyBack));
}

}  // namespace
