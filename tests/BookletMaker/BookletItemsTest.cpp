// The generic PPD items, the paper source item list and the option control wrappers.
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BookletHarness.h"
#include "PPDControlItems.h"
#include "PPDItemList.h"
#include "PPDXBooleanControl.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"
#include "PPDXRangeControl.h"
#include "UI_CheckBoxControl.h"
#include "UI_PopupControl.h"
#include "WrittenPostScript.h"

namespace {

// Checks the layers between a parsed PPD and the pane's controls: items that wrap one option each,
// the list that gathers them, and the wrappers that tie an option to a control on screen. Every
// test parses paper_source.ppd afresh, so option values changed through controls_ don't reach the
// next test. controls_ is a raw pointer obtained from document_, and the items, list and wrappers
// built over it all work on those same option objects.
class BookletItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HIResetToolbox();
    document_ = ParseServedPPD(FixturePPD("paper_source.ppd"));
    // A fatal failure in SetUp keeps the test body from running, so neither the next line nor a
    // test dereferences a null document.
    ASSERT_TRUE(document_);
    controls_ = document_->GetControls();
  }
  void TearDown() override { HIResetToolbox(); }

  std::unique_ptr<NUVPPD> document_;
  PPDXControls* controls_ = nullptr;
};

TEST_F(BookletItemsTest, ItemsAnswerFromTheirControlAndGuardAMissingOne) {
  PopupControlItem tray(controls_->FindPopup("*NVTray", true));
  // Values count the options from 1, which leaves 0 free to mean that the keyword is not among
  // them, as for "Middle".
  EXPECT_EQ(tray.getValueByKeyword("Upper"), 1);
  EXPECT_EQ(tray.getValueByKeyword("Lower"), 2);
  EXPECT_EQ(tray.getValueByKeyword("Middle"), 0);
  EXPECT_STREQ(tray.getValueKeyword(), "Upper");
  // The walk copies each option's keyword and display name into the buffers given, cut to their sizes.
  char walkedKeyword[8] = {};
  char walkedName[8] = {};
  // The item remembers its place between the calls, so getFirstKeyword has to come before
  // getNextKeyword. An 8-byte buffer holds seven characters and the terminator, so "Upper Tray"
  // arrives as "Upper T".
  EXPECT_STREQ(tray.getFirstKeyword(walkedKeyword, sizeof(walkedKeyword), walkedName, sizeof(walkedName)), "Upper");
  EXPECT_STREQ(walkedKeyword, "Upper");
  EXPECT_STREQ(walkedName, "Upper T");
  EXPECT_STREQ(tray.getNextKeyword(walkedKeyword, sizeof(walkedKeyword), walkedName, sizeof(walkedName)), "Lower");
  EXPECT_STREQ(walkedKeyword, "Lower");
  EXPECT_STREQ(walkedName, "Lower T");
  EXPECT_EQ(tray.getNextKeyword(walkedKeyword, sizeof(walkedKeyword), walkedName, sizeof(walkedName)), nullptr);
  char name[6] = {};
  // The returned pointer gives the whole name even when the copy is cut: six bytes take "Upper"
  // and its terminator.
  EXPECT_STREQ(tray.getValueItemName(name, sizeof(name)), "Upper Tray");
  EXPECT_STREQ(name, "Upper");  // cut to the buffer
  char title[64] = {}, value[64] = {};
  bool enabled = false;
  EXPECT_TRUE(tray.getFeatureSummaryInfo(title, sizeof(title), value, sizeof(value), enabled));
  EXPECT_STREQ(title, "Tray");
  EXPECT_STREQ(value, "Upper Tray");
  EXPECT_TRUE(enabled);

  // Size query, too small a buffer, and a fill.
  const long size = -tray.getFeaturePostScript(nullptr, 0);
  // A null buffer of length 0 asks for the size, which comes back negated. The size must exceed 10
  // here, or the 10-byte buffer below would not be too small.
  ASSERT_GT(size, 10);
  unsigned char small[10] = {};
  // A buffer that is too small is left untouched and the needed size is returned as a positive
  // number. A successful fill returns the same number, so a caller has to compare it with its own
  // buffer length to tell the two apart.
  EXPECT_EQ(tray.getFeaturePostScript(small, sizeof(small)), size);
  EXPECT_EQ(small[0], 0);
  std::string code(static_cast<size_t>(size), '\0');
  EXPECT_EQ(tray.getFeaturePostScript(reinterpret_cast<unsigned char*>(&code[0]), size), size);
  EXPECT_NE(code.find("upper tray select"), std::string::npos);

  BooleanControlItem cover(controls_->FindBoolean("*NVCover", true));
  // Boolean item names are indexed by value: 0 is the off name and 1 the on name.
  EXPECT_STREQ(cover.getNthItemName(0), "No Cover");
  EXPECT_STREQ(cover.getNthItemName(1), "With Cover");
  cover.setValue(1);
  EXPECT_EQ(cover.getValue(), 1);
  // Its one keyword is its own, also copied into the buffer given (cut to its size); the name is left alone.
  char coverKeyword[6] = {};
  char coverName[8] = "unset";
  EXPECT_STREQ(cover.getFirstKeyword(coverKeyword, sizeof(coverKeyword), coverName, sizeof(coverName)), "*NVCover");
  EXPECT_STREQ(coverKeyword, "*NVCo");
  EXPECT_STREQ(coverName, "unset");
  EXPECT_EQ(cover.getNextKeyword(coverKeyword, sizeof(coverKeyword), coverName, sizeof(coverName)), nullptr);
  EXPECT_STREQ(cover.getValueKeyword(), "*NVCover");

  // A range control built on its own has no display name, so the item must answer false and leave
  // the caller's string null.
  PPDXRangeControl unnamed;
  RangeControlItem range(&unnamed);
  CFStringRef display = nullptr;
  EXPECT_FALSE(range.getFeatureDisplayNameCFString(display));
  EXPECT_EQ(display, nullptr);

  // The third item is given a popup where a boolean is expected, and must behave like the two that
  // have no control at all. The loop owns the items, and its checks are non-fatal so that each
  // pass reaches the delete.
  for (PPDItem* missing :
       std::initializer_list<PPDItem*>{new PopupControlItem(nullptr), new RangeControlItem(nullptr),
                                       new BooleanControlItem(controls_->FindPopup("*NVTray", true))}) {
    EXPECT_EQ(missing->getValue(), 0);
    EXPECT_EQ(missing->getFeatureKeyword(), nullptr);
    EXPECT_EQ(missing->getFeaturePostScript(nullptr, 0), 0);
    EXPECT_EQ(missing->getValueByKeyword(nullptr), 0);
    EXPECT_EQ(missing->getValueItemName(name, sizeof(name)), nullptr);
    // Setting a value with no control behind the item must simply do nothing.
    missing->setValue(3);
    delete missing;
  }
}

// Each kind's writer writes its control's own bytes, and the older contract answers the same length from it.
TEST_F(BookletItemsTest, EachKindWritesItsControlsPostScript) {
  PPDXPopupControl* tray = controls_->FindPopup("*NVTray", true);
  PPDXBooleanControl* cover = controls_->FindBoolean("*NVCover", true);
  PPDXRangeControl* margin = controls_->FindRangeControl("*NVBookMargin", true);
  PopupControlItem popup(tray);
  BooleanControlItem boolean(cover);
  RangeControlItem range(margin);
  struct Case {
    char const* name;
    PPDItem* item;
    std::string expected;
  } const cases[] = {{"popup", &popup, ControlText(tray)},
                     {"boolean", &boolean, ControlText(cover)},
                     {"range", &range, ControlText(margin)}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty expected text would let a writer that produces nothing pass the comparison below.
    ASSERT_FALSE(c.expected.empty());
    EXPECT_EQ(WrittenPostScript(c.item->postScriptWriter()), c.expected);
    // The length is cast to long before the minus sign, because negating the unsigned size would
    // wrap around to a huge value.
    EXPECT_EQ(c.item->getFeaturePostScript(nullptr, 0), -static_cast<long>(c.expected.size()));
  }
}

TEST_F(BookletItemsTest, PaperSourceListHoldsOneItemPerMemberAndCanBeRebuilt) {
  BookletMakerPPDItemList list(document_.get(), true);
  ASSERT_TRUE(list.isValid());
  EXPECT_EQ(list.featureCount(), 3u);
  EXPECT_TRUE(list.featureIsAvailable("*NVBookMargin"));
  EXPECT_FALSE(list.featureIsAvailable("*NVMissing"));
  // This lookup goes by the displayed title "Tray", while featureIsAvailable above takes the PPD
  // keyword with its asterisk.
  EXPECT_NE(list.findByItemName("Tray"), nullptr);
  int walked = 0;
  // The list keeps the walk's position itself, so getFirstFeature restarts it and getNextFeature
  // returns null after the last item.
  for (PPDItem* item = list.getFirstFeature(); item != nullptr; item = list.getNextFeature()) ++walked;
  EXPECT_EQ(walked, 3);

  // The margin is first moved to 40 so that the return to its default of 20 is visible. Reading it
  // back through controls_ shows that the list acts on the document's own controls and not on
  // copies.
  controls_->FindRangeControl("*NVBookMargin", true)->SetValue(40);
  EXPECT_TRUE(list.setToDefaults());
  EXPECT_EQ(controls_->FindRangeControl("*NVBookMargin", true)->GetValue(), 20);

  list.resetFeatureList();
  EXPECT_EQ(list.featureCount(), 0u);
  EXPECT_EQ(list.getFirstFeature(), nullptr);
  // Emptying the list doesn't use it up: the rebuild finds the same three features in the document
  // again.
  EXPECT_TRUE(list.rebuildFeatureList());
  EXPECT_EQ(list.featureCount(), 3u);

  BookletMakerPPDItemList withoutGroup(ParseServedPPD(SamplePPD("BookletMakerMargin.ppd")).get(), true);
  EXPECT_FALSE(withoutGroup.isValid());
}

TEST_F(BookletItemsTest, PopupAndCheckBoxHandTheUsersChoiceToTheirOptions) {
  WindowRef window = nullptr;
  const Rect content = {40, 40, 200, 400};
  CreateNewWindow(kDocumentWindowClass, kWindowStandardHandlerAttribute, &content, &window);
  ControlRef control = nullptr;
  const Rect titleBounds = {10, 10, 30, 100}, popupBounds = {10, 110, 30, 300}, boxBounds = {50, 10, 70, 300};
  // The variable control is reused for each new control, so the matching SetControlID has to run
  // before the next creation call. The title and the popup share ID number 1 and differ only in
  // signature.
  CreateStaticTextControl(window, &titleBounds, CFSTR(""), nullptr, &control);
  const ControlID titleID = {'Ttle', 1}, popupID = {'Cntl', 1}, boxID = {'Cntl', 2};
  SetControlID(control, &titleID);
  // The menu ID -12345 makes the popup button load no menu resource, so the empty menu created
  // next can be attached by hand.
  CreatePopupButtonControl(window, &popupBounds, nullptr, -12345, false, 0, 0, 0, &control);
  MenuRef menu = nullptr;
  CreateNewMenu(200, 0, &menu);
  SetControlPopupMenuHandle(control, menu);
  SetControlID(control, &popupID);
  CreateCheckBoxControl(window, &boxBounds, CFSTR(""), 0, true, &control);
  SetControlID(control, &boxID);
  ShowWindow(window);

  PPDXPopupControl* tray = controls_->FindPopup("*NVTray", true);
  PPDXBooleanControl* cover = controls_->FindBoolean("*NVCover", true);
  {
    // The inner block ends the wrappers' lives before the window goes away, which lets the checks
    // after it use the same controls without them.
    UI_PopupControl popup(window, 1, tray);
    UI_CheckBoxControl box(window, 2, cover);
    ASSERT_TRUE(popup.isReady());
    ASSERT_TRUE(box.isReady());
    // Choosing the second menu item gives the option the value 2, so menu positions and option
    // values match one to one.
    EXPECT_EQ(ScriptedUser::ChoosePopupItem(getControlByID(window, 'Cntl', 1), 2), noErr);
    EXPECT_EQ(tray->GetValue(), 2);
    EXPECT_EQ(ScriptedUser::ClickByID(window, boxID), noErr);
    EXPECT_TRUE(cover->IsTrue());
    // Defaults are the options' own (Upper, no cover), not what the user chose.
    popup.SetToDefault();
    box.SetToDefault();
    // Only the controls on screen have gone back to 1 and 0. The options keep the user's choice,
    // which is why the tray still reads 2 after the block.
    EXPECT_EQ(GetControlValue(getControlByID(window, 'Cntl', 1)), 1);
    EXPECT_EQ(GetControlValue(getControlByID(window, 'Cntl', 2)), 0);
    // Without an option to bind, the wrapper is not ready even though its control exists.
    UI_PopupControl unbound(window, 1, nullptr);
    EXPECT_FALSE(unbound.isReady());
  }
  // Gone wrappers leave nothing behind on their controls: no reference, no handler.
  EXPECT_EQ(GetControlReference(getControlByID(window, 'Cntl', 1)), nullptr);
  EXPECT_EQ(GetControlReference(getControlByID(window, 'Cntl', 2)), nullptr);
  EXPECT_EQ(ScriptedUser::ChoosePopupItem(getControlByID(window, 'Cntl', 1), 1), noErr);
  // The menu now stands at item 1 while the option stays at 2; a handler left on the control would
  // have changed it to 1.
  EXPECT_EQ(tray->GetValue(), 2);
  EXPECT_EQ(ScriptedUser::ClickByID(window, boxID), noErr);
  EXPECT_TRUE(cover->IsTrue());
  DisposeWindow(window);
}

}  // namespace
