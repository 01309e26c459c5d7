// PPD lines and values that used to be lost without a word: remarks inside definitions, long
// translations and values, keyword lines inside values and NUL bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayOptionsScope.h"
#include "PPDTestFile.h"
#include "PPDXBooleanControl.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"

namespace {

typedef std::vector<std::pair<int, std::string>> ErrorList;
typedef std::vector<std::string> Names;

std::string const kTree = RollDownTree();

// The feature block a control writes for its current value.
std::string PostScriptOf(PPDXControl& control) {
  long const size = control.PostScript(nullptr);
  if (size <= 0) return std::string();
  std::string bytes(static_cast<std::size_t>(size), '\0');
  control.PostScript(reinterpret_cast<unsigned char*>(&bytes[0]));
  return bytes;
}

// The PostScript an option of a popup carries, feature block included.
std::string OptionPostScript(PPDXPopupControl& popup, char const* option) {
  long const size = popup.GetKeywordPSData(option, nullptr);
  if (size <= 0) return std::string();
  std::string bytes(static_cast<std::size_t>(size), '\0');
  popup.GetKeywordPSData(option, reinterpret_cast<unsigned char*>(&bytes[0]));
  return bytes;
}

}  // namespace

TEST(ValueLoss, RemarksInsideADefinitionCostNoControl) {
  DisplayOptionsScope all(kDisplayAll);
  DocumentPtr doc = ParseFile(FixturePath("definition_remarks.ppd"), 0);
  EXPECT_EQ(ControlKeywords(*doc), (Names{"*NVImageFlag", "*NVImageUnit", "*NVImageAlign"}));
  // A line that is not the definition's is reported under its keyword and read on its own.
  EXPECT_EQ(Errors(*doc), (ErrorList{{16, "*NVStray"}}));
  PPDXPopupControl* units = doc->GetControls()->FindPopup("*NVImageUnit", true);
  ASSERT_NE(units, nullptr);
  EXPECT_EQ(PostScriptOf(*units), "%%BeginFeature: *NVImageUnit Inches\nuserdict /NVImageUnit 1 put\n%%EndFeature\n");
}

TEST(ValueLoss, ALongTranslationNeverShiftsTheRestOfTheLine) {
  DisplayOptionsScope all(kDisplayAll);
  DocumentPtr doc = ParseFile(FixturePath("long_translation.ppd"), 0);
  PPDXPopupControl* units = doc->GetControls()->FindPopup("*NVImageUnit", true);
  ASSERT_NE(units, nullptr);  // a 255-byte translation is still followed by its type
  EXPECT_EQ(units->GetValue(), 2);
  EXPECT_EQ(OptionPostScript(*units, "Inches"),
            "%%BeginFeature: *NVImageUnit Inches\nuserdict /NVImageUnit 1 put\n%%EndFeature\n");
  // The option's 300-byte translation is cut, and the cut is reported.
  EXPECT_EQ(Errors(*doc), (ErrorList{{2, "*NVImageUnit"}}));
}

TEST(ValueLoss, AKeywordLineEndsAValueWithAReportAndIsReadOn) {
  DisplayOptionsScope all(kDisplayAll);
  DocumentPtr doc = ParseFile(FixturePath("keyword_line_in_value.ppd"), 0);
  EXPECT_EQ(ControlKeywords(*doc), (Names{"*InputSlot", "*NVStaple", "*NVPunch"}));
  EXPECT_EQ(Errors(*doc), (ErrorList{{3, "*InputSlot"}, {3, "*NVStaple"}, {3, "*NVPunch"}}));
  EXPECT_TRUE(doc->IsValidPPD());
  PPDXBooleanControl* staple = doc->GetControls()->FindBoolean("*NVStaple", true);
  ASSERT_NE(staple, nullptr);
  // The keyword line after the open value is the False option, read as one.
  staple->SetValue(false);
  EXPECT_EQ(PostScriptOf(*staple), "%%BeginFeature: *NVStaple False\n<< /Staple 0 >> setpagedevice\n%%EndFeature\n");
}

TEST(ValueLoss, LongPostScriptValuesAreKeptWhole) {
  // Thirty lines of 200 bytes, well within a PPD line's limits.
  std::string value;
  for (int i = 0; i < 30; ++i) value += (i ? "\n" : "") + std::string(200, static_cast<char>('a' + i % 26));
  TempPPD file(WithHeader(kTree +
                          "*%NUVFlags *NVTray: \"\"\n*%NUVGroup *NVTray: TPGrp\n"
                          "*OpenUI *NVTray/Tray: PickOne\n*DefaultNVTray: Long\n"
                          "*NVTray Long/Long: \"" +
                          value + "\"\n*End\n*CloseUI: *NVTray\n"));
  DocumentPtr doc = ParseFile(file.Path(), 0);
  EXPECT_TRUE(Errors(*doc).empty());
  PPDXPopupControl* tray = doc->GetControls()->FindPopup("*NVTray", true);
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(OptionPostScript(*tray, "Long"), "%%BeginFeature: *NVTray Long\n" + value + "\n%%EndFeature\n");
}

TEST(ValueLoss, ANulByteIsReportedNotAnEmptyOption) {
  struct Case {
    char const* name;
    std::string lines;
    ErrorList errors;
    Names controls;
  } const cases[] = {
      {"InABooleanOption",
       "*%NUVFlags *NVFlag: \"\"\n*%NUVGroup *NVFlag: TPGrp\n*OpenUI *NVFlag/Flag: Boolean\n*DefaultNVFlag: True\n" +
           std::string("*NVFlag\0True/On: \"true\"\n", 24) + "*NVFlag False/Off: \"false\"\n*CloseUI: *NVFlag\n",
       {{13, "*NVFlag"}},
       {}},
      {"OnALineOfItsOwn", std::string("*%NUVSpecialOption *Mode\0: KTV\n", 31), {{13, "*%NUVSpecialOption"}}, {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayOptionsScope all(kDisplayAll);
    TempPPD file(WithHeader(kTree + c.lines + "*%NUVSpecialOption *After: Yes\n"));
    DocumentPtr doc = ParseFile(file.Path(), 0);
    ErrorList expected = c.errors;
    EXPECT_EQ(Errors(*doc), expected);
    Names controls = c.controls;
    controls.push_back("*After");
    EXPECT_EQ(ControlKeywords(*doc), controls);
  }
}
