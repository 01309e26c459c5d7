// Table of small PPDs through the parse loop: structure lines, option blocks and option lines,
// with the errors each records and the controls each makes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DisplayOptionsScope.h"
#include "PPDTestFile.h"
#include "PPDXControls.h"
#include "PPDXGroup.h"
#include "PPDXGroups.h"

namespace {

// Runs each row of a table as one parameterised test: the row's text goes into a temporary file,
// is parsed with the row's options, and the recorded errors, the control keywords and the validity
// flag are compared with the row. The rows are put together from shared text fragments, so that
// each shows little more than the line or block it is about, and a change to a fragment reaches
// all the rows built on it. A separate test covers parent lines, whose result lies in the
// document's groups, which the table does not compare.
typedef std::vector<std::pair<int, std::string>> ErrorList;
typedef std::vector<std::string> Names;

// Gives a document its page and groups, so rows built on it record neither error 25 nor 26. It is
// copied during static initialisation, so RollDownTree() must not rely on a namespace-scope object
// of another source file that may not be constructed yet.
std::string const kTree = RollDownTree();

// Makes the control *Mode without a page, group or flags line before it. Placed after the line
// under test it shows that parsing went on, and it keeps error 27, recorded when no control was
// made, out of the expected list.
std::string const kSpecial = "*%NUVSpecialOption *Mode: KTV\n";

// Leaves the block open: the caller appends the "*CloseUI" line, or omits it as PopupWithoutEnd
// does. The keyword is passed with its asterisk.
std::string PickOne(std::string const& keyword, std::string const& lines) {
  return "*OpenUI " + keyword + "/Pick: PickOne\n" + lines;
}

// The default is already included, so PopupTwoDefaultsIsFatal needs to append just one more
// "*DefaultNVTray" line. The lines fit only a block opened for *NVTray.
std::string const kThreeOptions =
    "*DefaultNVTray: One\n"
    "*NVTray One/One: \"(1) pop\"\n"
    "*NVTray Two/Two: \"(2) pop\"\n"
    "*NVTray Three/Three: \"(3) pop\"\n";

struct Case {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores; gtest rejects other names.
  char const* name;
  std::string text;  // the whole file
  _PARSE_OPTIONS_ options;
  // Compared in recording order: errors found at a line come first, and 25, 26 and 27 stand last
  // where they occur.
  ErrorList errors;
  // Listed under display options 3 whatever filter the test sets, so a control without a group
  // appears too: PopupWithoutGroupOptions1 expects *NVTray along with its error 29.
  Names controls;
  // Not derivable from the error codes alone: FirstCharacterBlank is invalid with 25 and 26, while
  // PageWithoutKeyword records both of them and stays valid.
  bool valid;
};

// A failing row is reported by its name, not its bytes.
void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

// Three codes report what the whole text lacks: 25 a page, 26 a group, 27 a control.
// ParentBeforeGroupNameIsDropped has a page but still expects 26, because its parent line precedes
// the group name it needs and so makes no group. A new row has to account for these three as well
// as for the error it is about.
std::vector<Case> Cases() {
  // 303 characters before the line end. As a comment line it passes without an error, while the
  // 300-character value in LongSpecialOptionValueIsCutAndReported records error 2 and still makes
  // its control.
  std::string const longLine = "*% " + std::string(300, 'x') + "\n";
  std::string const grouped = "*%NUVFlags *NVTray: \"\"\n*%NUVGroup *NVTray: TPGrp\n";
  // Whether reading goes on after an error decides the rest of a row. A second default in a popup,
  // error 11, ends it, so the *Mode line behind makes no control and 27 follows. A third boolean
  // option, error 9, costs only that control. A skipped block swallows lines up to its
  // "*CloseUINUV": closed, *Mode is still made; unclosed, *Mode is swallowed, 10 and 27 are added
  // and the document is invalid.
  return {
      {"FirstLineOnly", "*PPD-Adobe: \"4.3\"\n", 0, {{25, ""}, {26, ""}, {27, ""}}, {}, true},
      {"FirstLineVersion42",
       "*PPD-Adobe: \"4.2\"\n" + kSpecial,
       0,
       {{28, ""}, {25, ""}, {26, ""}, {27, ""}},
       {},
       false},
      {"FirstCharacterBlank", " *PPD-Adobe: \"4.3\"\n" + kSpecial, 0, {{25, ""}, {26, ""}}, {"*Mode"}, false},
      {"ParentBeforeGroupNameIsDropped",
       WithHeader("*%NUVPropPage TPMain/Main: \"True\"\n"
                  "*%NUVParent TPScroll/TPMain: \"True|Scrollpane\"\n"
                  "*%NUVGroupName TPScroll/Scroll: \"True\"\n" +
                  kSpecial),
       0,
       {{26, ""}},
       {"*Mode"},
       true},
      {"ParentPageMissing",
       WithHeader("*%NUVGroupName TPScroll/Scroll: \"True\"\n"
                  "*%NUVParent TPScroll/TPNone: \"True|Scrollpane\"\n" +
                  kSpecial),
       0,
       {{14, "TPNone"}, {25, ""}, {26, ""}},
       {"*Mode"},
       true},
      {"ParentWithoutKeywords",
       WithHeader("*%NUVParent :\n*%NUVParent TPA/: \"True\"\n" + kSpecial),
       0,
       {{15, ""}, {15, "TPA"}, {25, ""}, {26, ""}},
       {"*Mode"},
       true},
      {"PageDeclaredTwice",
       WithHeader("*%NUVPropPage TPMain/Main: \"True\"\n*%NUVPropPage TPMain/Again: \"True\"\n" + kSpecial),
       0,
       {{23, "TPMain"}, {26, ""}},
       {"*Mode"},
       true},
      {"PageWithoutKeyword",
       WithHeader("*%NUVPropPage /Main: \"True\"\n" + kSpecial),
       0,
       {{4, ""}, {25, ""}, {26, ""}},
       {"*Mode"},
       true},
      {"GroupNameWithoutKeyword",
       WithHeader(kTree + "*%NUVGroupName : \"True\"\n" + kSpecial),
       0,
       {{12, ""}},
       {"*Mode"},
       true},
      {"ShortcutRejectedAndUnresolved",
       WithHeader(kTree + "*%NVShortcut *NV_PROP_WATERMARK\n*%NVShortcut *Missing\n" + kSpecial),
       0,
       {{19, "*NV_PROP_WATERMARK"}, {19, "*Missing"}},
       {"*Mode"},
       true},
      {"ShortcutToHiddenControlUnderDisplayZero",
       WithHeader(kTree + kSpecial + "*%NVShortcut *Mode\n"),
       0,
       {{19, "*Mode"}},
       {"*Mode"},
       true},
      {"LongLineIsReadOn", WithHeader(kTree + longLine + kSpecial), 0, {}, {"*Mode"}, true},
      {"LongSpecialOptionValueIsCutAndReported",
       WithHeader(kTree + "*%NUVSpecialOption *Long: " + std::string(300, 'v') + "\n"),
       0,
       {{2, "*Long"}},
       {"*Long"},
       true},
      {"ByteFFIsReadOn", WithHeader(kTree + "*% caf\xff\n" + kSpecial), 0, {}, {"*Mode"}, true},
      {"LastLineWithoutLineEnd", WithHeader(kTree + "*%NUVSpecialOption *Mode: KTV"), 0, {}, {"*Mode"}, true},
      {"StandardBlockMakesNoControl",
       WithHeader(kTree + "*OpenUI *Resolution/Res: PickOne\n*DefaultResolution: 300\n"
                          "*Resolution 300/300: \"\"\n*CloseUI: *Resolution\n"),
       0,
       {{27, ""}},
       {},
       true},

      {"PopupInRollDown",
       WithHeader(kTree + grouped + PickOne("*NVTray", kThreeOptions) + "*CloseUI: *NVTray\n"),
       0,
       {},
       {"*NVTray"},
       true},
      {"PopupWithoutGroupOptions0",
       WithHeader(kTree + "*%NUVFlags *NVTray: \"\"\n" + PickOne("*NVTray", kThreeOptions) + "*CloseUI: *NVTray\n" +
                  kSpecial),
       0,
       {{21, "*NVTray"}},
       {"*Mode"},
       true},
      {"PopupWithoutGroupOptions1",
       WithHeader(kTree + "*%NUVFlags *NVTray: \"\"\n" + PickOne("*NVTray", kThreeOptions) + "*CloseUI: *NVTray\n"),
       kParseOrphans,
       {{29, "*NVTray"}},
       {"*NVTray"},
       true},
      {"PopupWithoutDefault",
       WithHeader(kTree + grouped + PickOne("*NVTray", "*NVTray One/One: \"\"\n") + "*CloseUI: *NVTray\n"),
       0,
       {{33, "*NVTray"}},
       {"*NVTray"},
       true},
      {"PopupTwoDefaultsIsFatal",
       WithHeader(kTree + grouped + PickOne("*NVTray", kThreeOptions + "*DefaultNVTray: Two\n") +
                  "*CloseUI: *NVTray\n" + kSpecial),
       0,
       {{11, "*NVTray"}, {27, ""}},
       {},
       false},
      {"PopupWithoutEnd",
       WithHeader(kTree + grouped + PickOne("*NVTray", kThreeOptions)),
       0,
       {{11, "*NVTray"}, {27, ""}},
       {},
       false},
      {"BooleanWithThirdOption",
       WithHeader(kTree + grouped +
                  "*OpenUI *NVTray/Tray: Boolean\n*DefaultNVTray: True\n*NVTray True/On: \"\"\n"
                  "*NVTray Maybe/Maybe: \"\"\n*CloseUI: *NVTray\n" +
                  kSpecial),
       0,
       {{9, "*NVTray"}},
       {"*Mode"},
       true},
      {"BooleanWithoutEnd",
       WithHeader(kTree + grouped + "*OpenUI *NVTray/Tray: Boolean\n*NVTray True/On: \"\"\n"),
       0,
       {{27, ""}},
       {},
       true},
      {"SkippedBlockClosed",
       WithHeader(kTree +
                  "*%NUVFlags *NVX: \"\"\n*OpenUINUV *NVX/X: PickOne\n*NVX A/A: \"\"\n"
                  "*CloseUINUV: *NVX\n" +
                  kSpecial),
       0,
       {{34, "*NVX"}},
       {"*Mode"},
       true},
      {"SkippedBlockUnclosed",
       WithHeader(kTree + "*%NUVFlags *NVX: \"\"\n*OpenUINUV *NVX/X: PickOne\n" + kSpecial),
       0,
       {{34, "*NVX"}, {10, "*NVX"}, {27, ""}},
       {},
       false},
      {"FlagsForExistingControl",
       WithHeader(kTree + grouped + PickOne("*NVTray", kThreeOptions) + "*CloseUI: *NVTray\n" + grouped +
                  PickOne("*NVTray", kThreeOptions) + "*CloseUI: *NVTray\n"),
       0,
       {{23, "*NVTray"}},
       {"*NVTray"},
       true},
      // The line that is not the definition's is read as a line of its own.
      {"FlagsFollowedByOtherLine",
       WithHeader(kTree + "*%NUVFlags *NVX: \"\"\n" + kSpecial),
       0,
       {{16, "*NVX"}},
       {"*Mode"},
       true},
      {"GroupLineForOtherKeyword",
       WithHeader(kTree + "*%NUVFlags *NVX: \"\"\n*%NUVGroup *NVY: TPGrp\n" + kSpecial),
       0,
       {},
       {"*Mode"},
       true},
      {"OpenUIWithoutTranslation",
       WithHeader(kTree + grouped + "*OpenUI *NVTray: PickOne\n" + kThreeOptions + "*CloseUI: *NVTray\n" + kSpecial),
       0,
       {{31, "*NVTray"}},
       {"*Mode"},
       true},

      {"RangeWithoutPostScript",
       WithHeader(kTree + "*%NUVFlags *NVR: \"\"\n*%NUVGroup *NVR: TPGrp\n"
                          "*%NUVRange *NVR/R: (0;100;5;10)\n"),
       0,
       {{35, "*NVR"}},
       {"*NVR"},
       true},
      {"RangeForOtherKeyword",
       WithHeader(kTree +
                  "*%NUVFlags *NVR: \"\"\n*%NUVGroup *NVR: TPGrp\n"
                  "*%NUVRange *NVQ/R: (0;100;5;10) \"x\"\n" +
                  kSpecial),
       0,
       {{7, "*NVQ"}},
       {"*Mode"},
       true},
      {"RangeNumberOverflow",
       WithHeader(kTree +
                  "*%NUVFlags *NVR: \"\"\n*%NUVGroup *NVR: TPGrp\n"
                  "*%NUVRange *NVR/R: (0;99999999999;5;10) \"x\"\n" +
                  kSpecial),
       0,
       {{7, "*NVR"}},
       {"*Mode"},
       true},
      {"RangeWithoutParenthesis",
       WithHeader(kTree +
                  "*%NUVFlags *NVR: \"\"\n*%NUVGroup *NVR: TPGrp\n"
                  "*%NUVRange *NVR/R: 0;100;5;10 \"x\"\n" +
                  kSpecial),
       0,
       {{7, "*NVR"}},
       {"*Mode"},
       true},
      {"JobNoteLineGivesBackUnrelatedLine",
       WithHeader(kTree +
                  "*%NUVFlags *Notes1: \"\"\n*%NUVGroup *Notes1: TPGrp\n"
                  "*%NUVJobNote *Notes1/Notes: 20 \"Alpha\"\n" +
                  kSpecial),
       0,
       {},
       {"*Notes1", "*Mode"},
       true},
      {"FreeJobNoteGivesBackUnrelatedLine",
       WithHeader(kTree + "*%NUVJobNote *Notes2/Notes: 20 \"Alpha\"\n" + kSpecial),
       0,
       {},
       {"*Notes2", "*Mode"},
       true},
      {"JobNoteLengthOverflow",
       WithHeader(kTree + "*%NUVJobNote *Notes2/Notes: 99999999999 \"Alpha\"\n" + kSpecial),
       0,
       {{6, "*Notes2"}},
       {"*Mode"},
       true},
      {"JobNoteForOtherKeyword",
       WithHeader(kTree +
                  "*%NUVFlags *Notes1: \"\"\n*%NUVGroup *Notes1: TPGrp\n"
                  "*%NUVJobNote *Notes9/Notes: 20 \"Alpha\"\n" +
                  kSpecial),
       0,
       {{6, "*Notes9"}},
       {"*Mode"},
       true},
      {"SpecialOptionWithoutColon", WithHeader(kTree + "*%NUVSpecialOption *Mode KTV\n"), 0, {{27, ""}}, {}, true},
      {"ConstraintWithoutSecondKeyword",
       WithHeader(kTree + kSpecial + "*UIConstraints: *PageSize A4\n"),
       0,
       {{36, ""}},
       {"*Mode"},
       true},
  };
}

class ParseCase : public ::testing::TestWithParam<Case> {};

TEST_P(ParseCase, RecordsItsErrorsAndControls) {
  Case const& c = GetParam();
  // Set before the parse because lookups made while parsing obey the filter too:
  // ShortcutToHiddenControlUnderDisplayZero expects error 19 for *Mode although that control is
  // made and listed.
  DisplayOptionsScope filter(kDisplayVisibleWithParent);
  TempPPD file(c.text);
  DocumentPtr doc = ParseFile(file.Path(), c.options);
  // EXPECT rather than ASSERT, so one run shows every difference of a failing row.
  EXPECT_EQ(Errors(*doc), c.errors);
  EXPECT_EQ(ControlKeywords(*doc), c.controls);
  EXPECT_EQ(doc->IsValidPPD(), c.valid);
}

// The name function replaces gtest's row numbers, so a row can be run alone, for example as
// Lines/ParseCase.RecordsItsErrorsAndControls/PageDeclaredTwice.
INSTANTIATE_TEST_SUITE_P(Lines, ParseCase, ::testing::ValuesIn(Cases()),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The second TPGrp line adds another group with the same keyword and no error, so group keywords
// need not be unique.
TEST(StructureLines, ParentLinesMakeOneElementEach) {
  TempPPD file(WithHeader(kTree +
                          "*%NUVGroupName TPMain/Not a group: \"True\"\n"
                          "*%NUVParent TPGrp/TPScroll: \"True|Rolldown\"\n"
                          "*%NUVParent TPMain/TPScroll: \"True|Rolldown\"\n" +
                          kSpecial));
  DocumentPtr doc = ParseFile(file.Path(), 0);
  // Set before the walk, so that no group is left out for being hidden or without a parent.
  DisplayOptionsScope all(kDisplayAll);
  std::vector<std::string> groups;
  // First() and Next() take no position, so the list itself keeps it: the body must not start
  // another walk over the same groups.
  for (PPDXGroup* g = doc->GetGroups()->First(); g; g = doc->GetGroups()->Next()) groups.push_back(g->Keyword());
  // The name of a page is not recorded as a group name, so its parent line is dropped.
  EXPECT_EQ(groups, (Names{"TPScroll", "TPGrp", "TPGrp"}));
  // The dropped parent line is silent. The list can be empty only because kTree supplies the page
  // and groups and kSpecial a control.
  EXPECT_TRUE(Errors(*doc).empty());
}

}  // namespace
