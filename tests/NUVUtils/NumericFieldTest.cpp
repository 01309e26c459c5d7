// The one reading of a numeric field's text that every pane shares: numbers, texts that stand for no number,
// and typos; and a paste that would leave a typo in the field is refused.
#include <Carbon/Carbon.h>
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CFRef.h"
#include "CFText.h"
#include "NumericField.h"

namespace {

using NumericField::Reading;

TEST(NumericFieldTest, ReadsANumberWholeAndCallsATypoOne) {
  struct Case {
    char const* text;
    Reading reading;
    double value;
  } const cases[] = {
      {"12", Reading::kNumber, 12},      {" 0.39", Reading::kNumber, 0.39},  // a shown value, padded
      {"-1.5", Reading::kNumber, -1.5},  {"1,5", Reading::kNumber, 1.5},     // a decimal comma
      {".5", Reading::kNumber, 0.5},     {"7.", Reading::kNumber, 7},
      {"", Reading::kNoDigits, 0},       {"   ", Reading::kNoDigits, 0},
      {"-", Reading::kNoDigits, 0},      {"-.", Reading::kNoDigits, 0},
      {"1,2.3", Reading::kMalformed, 0}, {"1.2.3", Reading::kMalformed, 0},
      {"12,,5", Reading::kMalformed, 0}, {"1-2", Reading::kMalformed, 0},
      {"--3", Reading::kMalformed, 0},   {" 0.781,9", Reading::kMalformed, 0},  // "1,9" pasted after " 0.78"
      {"1 2", Reading::kMalformed, 0},   {"12a", Reading::kMalformed, 0},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts at -1, a value no row expects, so the 0 expected for texts without a number shows
    // that Read writes the output in those cases too.
    double value = -1;
    EXPECT_EQ(NumericField::Read(Str(c.text).get(), &value), c.reading);
    EXPECT_DOUBLE_EQ(value, c.value);
  }
  // The output may be left out, and a null string counts as an empty field, not as a typo.
  EXPECT_EQ(NumericField::Read(nullptr), Reading::kNoDigits);
}

TEST(NumericFieldTest, APasteThatWouldMakeATypoIsRefused) {
  // Reset before and after, so that windows and scrap from this test and others don't mix.
  HIResetToolbox();
  WindowRef window = nullptr;
  Rect const bounds{0, 0, 100, 200};
  ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &bounds, &window), noErr);
  Rect const fieldBounds{10, 10, 30, 100};
  ControlRef field = nullptr;
  // The text is five characters long, space included: a selection of 5 to 5 is the caret at its
  // end, and 0 to 5 covers all of it.
  ASSERT_EQ(CreateEditUnicodeTextControl(window, &fieldBounds, CFSTR(" 0.78"), false, nullptr, &field), noErr);
  struct Case {
    char const* scrap;
    SInt16 start, end;  // the selection in " 0.78"
    NumericField::Paste result;
    char const* candidate;
  } const cases[] = {
      {"1,9", 5, 5, NumericField::Paste::kRefused, ""},       {"-2", 5, 5, NumericField::Paste::kRefused, ""},
      {"9", 5, 5, NumericField::Paste::kCandidate, " 0.789"}, {"1,9", 0, 5, NumericField::Paste::kCandidate, "1,9"},
      {"x", 0, 5, NumericField::Paste::kRefused, ""},
  };
  // The candidate is the field's text with the selection replaced by the scrap. At the end, "9"
  // gives " 0.789", but "1,9" would give " 0.781,9" with two separators and is refused; over the
  // whole text the same "1,9" is a number. Each row relies on the field still holding " 0.78", so
  // the call must only propose the text, not insert it.
  for (auto const& c : cases) {
    SCOPED_TRACE(c.scrap);
    ScrapRef scrap = nullptr;
    // Clearing comes first, because it starts a new scrap and a reference taken earlier would no
    // longer be valid.
    ClearCurrentScrap();
    GetCurrentScrap(&scrap);
    PutScrapFlavor(scrap, kScrapFlavorTypeText, kScrapFlavorMaskNone, static_cast<Size>(std::strlen(c.scrap)), c.scrap);
    ASSERT_EQ(ScriptedUser::SelectText(field, c.start, c.end), noErr);
    CFRef<CFStringRef> candidate;
    EXPECT_EQ(NumericField::CandidateFromScrap(field, candidate), c.result);
    // A refused paste leaves the candidate null, which the table writes as an empty text.
    EXPECT_EQ(candidate ? Text(candidate.get()) : std::string(), c.candidate);
  }
  // Disposing of the window also disposes of the field in it, so the control isn't released
  // separately.
  DisposeWindow(window);
  HIResetToolbox();
}

}  // namespace
