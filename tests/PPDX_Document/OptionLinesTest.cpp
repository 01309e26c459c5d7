// Range and job-note lines: their numbers, the MinLength token, extension levels and the line after.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PPDTestFile.h"
#include "PPDXControls.h"
#include "PPDXJobNote.h"
#include "PPDXPopupControl.h"
#include "PPDXRangeControl.h"

namespace {

// Feeds short PPD texts to the parser and checks the controls that come out of range, job-note and
// popup lines. Most bodies go through Parse, which puts the standard header and this group tree in
// front, so a test writes only the lines it is about. The chunk tests build the whole text
// themselves, because they must know the exact byte at which a line starts. Errors and StoredFlags
// show what the parser recorded besides the control.
std::string const kTree =
    "*%NUVPropPage TPMain/Main: \"True\"\n"
    "*%NUVGroupName TPScroll/Scroll: \"True\"\n"
    "*%NUVGroupName TPGrp/Group: \"True\"\n"
    "*%NUVGroupName TPNVNotes/Notes: \"True\"\n"
    "*%NUVParent TPScroll/TPMain: \"True|Scrollpane\"\n"
    "*%NUVParent TPGrp/TPScroll: \"True|Rolldown\"\n"
    "*%NUVParent TPNVNotes/TPScroll: \"True|Rolldown\"\n";

DocumentPtr Parse(std::string const& body, _PARSE_OPTIONS_ options = 0) {
  // The temporary file lives only until Parse returns, so the document has to be complete by then.
  TempPPD file(WithHeader(kTree + body));
  return ParseFile(file.Path(), options);
}

// Restores the job-note extension level after a test changes it.
class ExtensionLevel {
 public:
  // The old level is read in the initializer list, before the body sets the new one. The level is
  // static to NUVPPD, so without the restore it would carry over into later tests.
  explicit ExtensionLevel(_EXTENSIONS_SUPPORT_ level) : mSaved(NUVPPD::GetExtensions()) {
    NUVPPD::SetExtensions(level);
  }
  ~ExtensionLevel() { NUVPPD::SetExtensions(mSaved); }

 private:
  _EXTENSIONS_SUPPORT_ mSaved;
};

TEST(RangeLine, ReadsItsFourNumbers) {
  struct Row {
    char const* values;
    std::vector<long> expected;  // minimum, maximum, increment, default
  };
  // The rows show that a fraction is dropped, 0.5 becoming 0, that blanks around a number are
  // allowed, and that both ends of the 32-bit range come through unchanged.
  for (Row const& row : std::vector<Row>{{"(0;100;5;10)", {0, 100, 5, 10}},
                                         {"(0.5;10;1;1)", {0, 10, 1, 1}},
                                         {"( -5 ; 5 ; 1 ; 0 )", {-5, 5, 1, 0}},
                                         {"(-2147483648;2147483647;1;0)", {INT32_MIN, INT32_MAX, 1, 0}}}) {
    SCOPED_TRACE(row.values);
    DocumentPtr doc = Parse(std::string("*%NUVFlags *NVR: \"\"\n*%NUVGroup *NVR: TPGrp\n"
                                        "*%NUVRange *NVR/R: ") +
                            row.values + " \"/R <*NVR> def\"\n");
    PPDXRangeControl* range = doc->GetControls()->FindRangeControl("*NVR", true);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(std::vector<long>({range->MinVal(), range->MaxVal(), range->Increment(), range->DefaultValue()}),
              row.expected);
  }
}

TEST(JobNoteLine, MinLengthTokenSetsTheMinimumAndTheFlag) {
  struct Row {
    char const* token;
    long minimum;
  };
  // One or two digits give the minimum, and no digits give 0. Malformed tokens give a negative
  // number that differs by kind: -1 for a first character that is no digit, -3 for a bad second
  // one, -2 for a third digit.
  for (Row const& row : std::vector<Row>{{"MinLength7", 7},
                                         {"MinLength12", 12},
                                         {"MinLength123", -2},
                                         {"MinLengthX", -1},
                                         {"MinLength1X", -3},
                                         {"MinLength", 0}}) {
    SCOPED_TRACE(row.token);
    DocumentPtr doc = Parse(std::string("*%NUVFlags *Notes1: \"\"\n*%NUVGroup *Notes1: TPNVNotes\n"
                                        "*%NUVJobNote *Notes1/Notes: 20 \"Alpha|") +
                            row.token + "\"\n");
    PPDXJobNote* note = doc->GetControls()->FindJobNote("*Notes1", true);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->MinLength(), row.minimum);
    // The flag 0x400000 is set for the malformed tokens too, so a caller must look at MinLength()
    // to tell them apart.
    EXPECT_EQ(StoredFlags(*note), 0x1u | 0x400000u);
  }
}

TEST(JobNoteLine, FreeJobNoteIgnoresMinLengthWithDigits) {
  // No *%NUVFlags or *%NUVGroup line precedes this note, unlike in the test above. The same token
  // then leaves the minimum at 0 and the flag 0x400000 unset, while Alpha still counts.
  DocumentPtr doc = Parse("*%NUVJobNote *Notes2/Notes: 20 \"Alpha|MinLength7\"\n");
  PPDXJobNote* note = doc->GetControls()->FindJobNote("*Notes2", true);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->MinLength(), 0);
  EXPECT_EQ(StoredFlags(*note), 0x1u);
}

TEST(JobNoteLine, ExtensionLevelLimitsTheFlags) {
  struct Row {
    _EXTENSIONS_SUPPORT_ level;
    char const* flag;
    bool accepted;
  };
  for (Row const& row : std::vector<Row>{{0, "OnOfSwitch", false},
                                         {-1, "OnOfSwitch", true},
                                         {0, "Member", true},
                                         {1, "SecPrint", true},
                                         {1, "Command", false},
                                         {2, "Negative", true},
                                         {2, "Encrypt", false},
                                         {7, "MinLength", true}}) {
    SCOPED_TRACE(row.flag);
    // Must be set before Parse, since the level decides while the line is read; it is restored at
    // the end of each row.
    ExtensionLevel level(row.level);
    DocumentPtr doc = Parse(std::string("*%NUVJobNote *Notes2/Notes: 20 \"") + row.flag + "\"\n");
    // A refused flag costs the whole note, not just the flag, and leaves an error; an accepted one
    // leaves none.
    EXPECT_EQ(doc->GetControls()->FindJobNote("*Notes2", true) != nullptr, row.accepted);
    EXPECT_EQ(Errors(*doc).empty(), row.accepted);
  }
}

TEST(JobNoteLine, LineAfterGivesDefaultOrPostScript) {
  DocumentPtr doc = Parse(
      "*%NUVJobNote *Notes2/Account: 32 \"Numeric\"\n*%Default: \"guest\"\n"
      "*%NUVJobNote *Notes3/Code: 8 \"Numeric\"\n*%Notes3: \"(<*Notes3>) pop\"\n"
      "*%NUVSpecialOption *Mode: KTV\n");
  PPDXControls* controls = doc->GetControls();
  PPDXJobNote* account = controls->FindJobNote("*Notes2", true);
  PPDXJobNote* code = controls->FindJobNote("*Notes3", true);
  ASSERT_TRUE(account && code);
  EXPECT_STREQ(account->GetDefaultNotes(), "guest");
  // The note names no group itself, yet it ends up in TPNVNotes.
  EXPECT_STREQ(account->GetParent()->Keyword(), "TPNVNotes");
  code->SetNotes("42");
  // The call with a null buffer returns the size, and the second call fills a buffer of just that
  // size.
  long size = code->PostScript(nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  code->PostScript(reinterpret_cast<unsigned char*>(&bytes[0]));
  // The note's text replaces the <*Notes3> placeholder, so (<*Notes3>) pop becomes (42) pop,
  // inside the feature comments.
  EXPECT_EQ(bytes, "%%BeginFeature: *Notes3 42\n(42) pop\n%%EndFeature\n");
  // Finding *Mode shows that looking at the line after a note does not swallow the line that
  // follows it.
  EXPECT_NE(controls->FindSpecialOption("*Mode", true), nullptr);
  EXPECT_TRUE(Errors(*doc).empty());
}

TEST(JobNoteLine, LookAheadWorksAcrossTheChunkBoundary) {
  // The file is read in 10,000-byte chunks; the line after each job note starts at, or
  // straddles, the boundary.
  for (std::size_t offset : {0u, 1u, 5u}) {
    SCOPED_TRACE(offset);
    std::string const note = "*%NUVJobNote *Notes2/Account: 32 \"Numeric\"\n";
    std::string head = WithHeader(kTree);
    std::size_t const used = head.size() + note.size() + 1;
    // The filler makes head and note together 10000 - offset bytes long. At offset 0 the *%Default
    // line starts the second chunk; at 5 its first five characters, *%Def, still lie in the first.
    head += "*%" + std::string(10000 - offset - used - 2, 'p') + "\n";
    TempPPD file(head + note + "*%Default: \"guest\"\n*%NUVSpecialOption *Mode: KTV\n");
    DocumentPtr doc = ParseFile(file.Path(), 0);
    PPDXJobNote* account = doc->GetControls()->FindJobNote("*Notes2", true);
    ASSERT_NE(account, nullptr);
    EXPECT_STREQ(account->GetDefaultNotes(), "guest");
    EXPECT_NE(doc->GetControls()->FindSpecialOption("*Mode", true), nullptr);
  }
}

}  // namespace

namespace {

TEST(OptionLines, LongLineJoinsAcrossTheChunkBoundary) {
  // An option line cut by the 10,000-byte chunk boundary, with 255 or more characters after
  // the cut, is read whole.
  for (std::size_t before : {1u, 10u, 200u}) {
    SCOPED_TRACE(before);
    std::string const value(300, 'x');
    std::string head = WithHeader(kTree +
                                  "*%NUVFlags *NVTray: \"\"\n*%NUVGroup *NVTray: TPGrp\n"
                                  "*OpenUI *NVTray/Pick: PickOne\n*DefaultNVTray: One\n");
    // Pads the head to 10000 - before bytes, so `before` characters of the option line fall into
    // the first chunk: only the asterisk at 1, *NVTray On at 10, and at 200 the 18 characters up
    // to the opening quote plus 182 of the 300 x.
    head += "*%" + std::string(10000 - before - head.size() - 3, 'p') + "\n";
    TempPPD file(head + "*NVTray One/One: \"" + value + "\"\n*CloseUI: *NVTray\n");
    DocumentPtr doc = ParseFile(file.Path(), 0);
    PPDXPopupControl* tray = doc->GetControls()->FindPopup("*NVTray", true);
    ASSERT_NE(tray, nullptr);
    std::string bytes(static_cast<std::size_t>(tray->GetKeywordPSData("One", nullptr)), '\0');
    tray->GetKeywordPSData("One", reinterpret_cast<unsigned char*>(&bytes[0]));
    EXPECT_EQ(bytes, "%%BeginFeature: *NVTray One\n" + value + "\n%%EndFeature\n");
    EXPECT_TRUE(Errors(*doc).empty());
  }
}

}  // namespace

namespace {

TEST(OptionLines, LineEndSplitByTheChunkBoundaryCountsOnce) {
  // CR ends the first 10,000-byte chunk and its LF opens the next; the definition goes on.
  std::string const flags = "*%NUVFlags *NVTray: \"\"\r";
  std::string head = WithHeader(kTree);
  // Head and flags line add up to exactly 10000 bytes, which puts the CR at index 9999 and the LF
  // at 10000. Counted twice, the pair would put an empty line between the flags and the group.
  head += "*%" + std::string(10000 - head.size() - flags.size() - 3, 'p') + "\n";
  TempPPD file(head + flags +
               "\n*%NUVGroup *NVTray: TPGrp\r\n*OpenUI *NVTray/Pick: PickOne\r\n"
               "*DefaultNVTray: One\r\n*NVTray One/One: \"\"\r\n*CloseUI: *NVTray\r\n");
  DocumentPtr doc = ParseFile(file.Path(), 0);
  EXPECT_NE(doc->GetControls()->FindPopup("*NVTray", true), nullptr);
  EXPECT_TRUE(Errors(*doc).empty());
}

}  // namespace
