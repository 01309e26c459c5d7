// The booklet view as a user sees it on each sample printer: a title, an edit text and little arrows for
// each option the printer has, and nothing in the window's other places for options.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BookletHarness.h"
#include "VisibleControls.h"

namespace {

TEST(BookletPanelTest, ShowsAFieldForEachOptionAndNothingInTheOtherPlaces) {
  struct Case {
    char const* ppd;
    int fields;
  } const cases[] = {{"BookletMakerFlagged.ppd", 3}, {"BookletMakerMargin.ppd", 1}, {"BookletMakerBoth.ppd", 1}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.ppd);
    HIResetToolbox();
    {
      BookletDialog dialog;
      ASSERT_TRUE(dialog.Open(SamplePPD(c.ppd)));
      std::set<std::string> shown;
      pdehost::ForEachVisibleControl(dialog.userPane(), [&](ControlRef control) {
        ControlID id = {0, 0};
        GetControlID(control, &id);
        if (id.id >= static_cast<SInt32>(UI_Panel::kFirstFieldID) &&
            id.id < static_cast<SInt32>(UI_Panel::kFirstFieldID) + BookletMakerData::kMaxFields) {
          shown.insert(std::string(reinterpret_cast<char const*>(&id.signature), 4) + std::to_string(id.id));
        }
      });
      std::set<std::string> expected;
      for (int field = 0; field < c.fields; ++field) {
        for (OSType signature : {'Ttle', 'Edit', 'Arro'})
          expected.insert(std::string(reinterpret_cast<char const*>(&signature), 4) +
                          std::to_string(UI_Panel::kFirstFieldID + field));
      }
      EXPECT_EQ(shown, expected);
    }
    HIResetToolbox();
  }
}

}  // namespace
