// The expert color dialog and the custom RGB dialog driven through the scripted user over a PPD-backed list.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>

#include <memory>
#include <string>
#include <vector>

#include "CFRef.h"
#include "HuevantaErrors.h"
#include "HuevantaItem.h"
#include "HuevantaItemList.h"
#include "HuevantaTestSupport.h"
#include "PDEBundle.h"
#include "ShownText.h"
#include "UI_ExpertColor.h"

namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

// Four expert options with two or three choices each, the two custom RGB values, and `extra` lines.
std::unique_ptr<NUVPPD> ExpertPPD(std::string const& extra = "") {
  // The second argument of each PickOne is the default. The order of the choices gives the option
  // numbers used below: for *NVRGBOverride, 1 is SRGB, 2 is ADOBE and 3 is OTHER.
  return ColorPPDWith(PickOne("*NVRGBOverride", "SRGB", {{"SRGB", "s"}, {"ADOBE", "a"}, {"OTHER", "o"}}) +
                          PickOne("*NVSimulation", "None", {{"None", "n"}, {"SWOP", "w"}}) +
                          PickOne("*NVOutProfile", "PRESS", {{"PRESS", "p"}, {"PROOF", "f"}}) +
                          PickOne("*NVSpotColors", "on", {{"on", "1"}, {"off", "0"}}) +
                          PickOne("*NVRGBOtherGamma", "G18", {{"G18", "1.8"}, {"G22", "2.2"}}) +
                          PickOne("*NVRGBOtherWtPt", "D50", {{"D50", "5"}, {"D65", "6"}}),
                      extra);
}

// Gives each test a fresh toolkit with a parent window. A test calls Open with a PPD, shows the
// dialog, acts on it through Choose and Press, and reads the outcome from the list's items, which
// the dialog changes in place.
class ExpertColorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HIResetToolbox();
    PDEBundle::InitBundle(HuevantaTestBundle());
    // A Rect is top, left, bottom, right, so the parent is 760 wide and 560 high.
    const Rect bounds = {40, 40, 600, 800};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &mParent), noErr);
    ShowWindow(mParent);
  }
  // Taken down from the outside in: the dialog uses the list and the list uses the document, both
  // through plain pointers. The toolkit is reset last, when no dialog is left that could still use
  // its window.
  void TearDown() override {
    mDialog.reset();
    mList.reset();
    mDocument.reset();
    HIResetToolbox();
  }

  // Builds the list from the PPD and a dialog on it.
  void Open(std::unique_ptr<NUVPPD> document) {
    mDocument = std::move(document);
    ASSERT_NE(mDocument, nullptr);
    // The constructor already fills the list, so an empty result can be caught here, before a
    // dialog is made on it.
    mList = std::make_unique<HuevantaPPDItemList>(mDocument.get(), true, nullptr);
    ASSERT_NE(mList->firstItem(), nullptr);
    mDialog = std::make_unique<UI_ExpertColor>(mList.get(), mParent);
  }
  HuevantaItem* Item(char const* keyword) { return mList->findByKeyword(keyword); }
  // The keyword must be one the PPD has, since the item is used without a null check. An item with
  // no selected option reads as an empty string.
  std::string Keyword(char const* keyword) {
    char const* value = Item(keyword)->getValueKeyword();
    return value != nullptr ? value : "";
  }
  // Answers null when the window has no such control, so callers check the result before they use
  // it.
  ControlRef Control(OSType signature, SInt32 id) {
    ControlID const controlID = {signature, id};
    ControlRef control = nullptr;
    GetControlByID(mDialog->getWindow(), &controlID, &control);
    return control;
  }
  // Menu items count from 1, as option numbers do. The queue is drained so that the dialog has
  // handled the choice before the test reads the item.
  void Choose(SInt32 id, MenuItemIndex item) {
    ASSERT_EQ(ScriptedUser::ChoosePopupItem(Control('HVNT', id), item), noErr);
    HIDrainMainEventQueue();
  }
  // Clicks the button that carries the command, then lets the dialog handle it. If that opens a
  // custom RGB dialog, its answers must have been queued beforehand.
  void Press(UInt32 command) {
    ASSERT_EQ(ScriptedUser::ClickCommand(mDialog->getWindow(), command), noErr);
    HIDrainMainEventQueue();
  }

  WindowRef mParent = nullptr;
  // Declared in the order of dependence: each member uses the one above it and is therefore
  // destroyed before it.
  std::unique_ptr<NUVPPD> mDocument;
  std::unique_ptr<HuevantaPPDItemList> mList;
  std::unique_ptr<UI_ExpertColor> mDialog;
};

// The PPD's option value picks the window by an exact match: "KTV" does, "ktv" and other values
// fall back to the common window, as does a PPD without the option.
TEST_F(ExpertColorDialogTest, SpecialOptionHuevantaChoosesTheWindow) {
  struct Case {
    char const* extra;
    char const* window;
  } const cases[] = {{"*%NUVSpecialOption *Huevanta: KTV\n", "HuevantaUIKTV"},
                     {"*%NUVSpecialOption *Huevanta: ktv\n", "HuevantaUI"},
                     {"*%NUVSpecialOption *Huevanta: Other\n", "HuevantaUI"},
                     {"", "HuevantaUI"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.extra);
    Open(ExpertPPD(c.extra));
    mDialog->show();
    ASSERT_NE(mDialog->getWindow(), nullptr);
    EXPECT_EQ(ScriptedUser::WindowNibName(mDialog->getWindow()), c.window);
    EXPECT_TRUE(IsWindowVisible(mDialog->getWindow()));
    mDialog.reset();
  }
}

// Two spellings count, "True" and "true"; "TRUE" does not. The button exists in the window in all
// cases, and only its visibility changes.
TEST_F(ExpertColorDialogTest, HideCustomSetupOnlyForTrueAndLowerCaseTrue) {
  struct Case {
    char const* extra;
    bool hidden;
  } const cases[] = {{"*%NUVSpecialOption *NVHideClrCstm: True\n", true},
                     {"*%NUVSpecialOption *NVHideClrCstm: true\n", true},
                     {"*%NUVSpecialOption *NVHideClrCstm: TRUE\n", false},
                     {"*%NUVSpecialOption *NVHideClrCstm: False\n", false},
                     {"", false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.extra);
    Open(ExpertPPD(c.extra));
    mDialog->show();
    EXPECT_EQ(mDialog->hidesCustomSetup(), c.hidden);
    Choose(201, 3);  // the RGB source "OTHER" offers the button
    ControlRef custom = Control('cust', 0);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(IsControlVisible(custom), !c.hidden);
    mDialog.reset();
  }
}

// The fixture's *NVSpotColors spells its options in lower case, "on" and "off", so both directions
// here depend on a comparison that ignores case.
TEST_F(ExpertColorDialogTest, CheckBoxFollowsOnAndOffKeywordsInAnyCase) {
  Open(ExpertPPD());
  HuevantaItem* spot = Item("*NVSpotColors");
  mDialog->show();
  const Rect bounds = {0, 0, 20, 100};
  ControlRef box = nullptr;
  ASSERT_EQ(CreateCheckBoxControl(mDialog->getWindow(), &bounds, CFSTR("Spot"), 0, true, &box), noErr);
  // The third argument is the option number to show. The box follows that number, and the item
  // itself is not set by this call.
  mDialog->setHuevantaControl(box, spot, 1, false);
  EXPECT_EQ(GetControl32BitValue(box), 1);  // "on"
  mDialog->setHuevantaControl(box, spot, 2, false);
  EXPECT_EQ(GetControl32BitValue(box), 0);  // "off"
  // Turning the box on finds the lower-case "on" option.
  SetControl32BitValue(box, 1);
  mDialog->setPPDFromControl(box, spot, 0);
  EXPECT_EQ(Keyword("*NVSpotColors"), "on");
  SetControl32BitValue(box, 0);
  mDialog->setPPDFromControl(box, spot, 0);
  EXPECT_EQ(Keyword("*NVSpotColors"), "off");
  // The second argument asks which state to test for. "yes" and the empty string are false for
  // both, so a false answer for on does not mean off.
  for (auto [text, on, off] :
       {std::tuple{"ON", true, false}, std::tuple{"true", true, false}, std::tuple{"Off", false, true},
        std::tuple{"FALSE", false, true}, std::tuple{"yes", false, false}, std::tuple{"", false, false}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(UI_HuevantaDialogBase::checkForBooleanValue(text, true), on);
    EXPECT_EQ(UI_HuevantaDialogBase::checkForBooleanValue(text, false), off);
  }
}

// The off option is known by its keyword: OFF, False, None or no. The on option is ON or True or,
// failing that, the other one of exactly two. So {"None", "Absolute"} gives 2 for on, but beside
// OFF both BLACKRICHON and BLACKNORMAL remain, which leaves no single on option and gives 0.
TEST_F(ExpertColorDialogTest, ACheckBoxStandsForTheItemsOffOptionAndItsOnOption) {
  struct Case {
    std::vector<std::string> options;  // the first is the default
    long on, off;                      // option numbers, 0 for none
  } const cases[] = {
      {{"OFF", "ON"}, 2, 1},
      {{"True", "False"}, 1, 2},
      {{"None", "Absolute"}, 2, 1},
      {{"Relative", "no"}, 1, 2},
      {{"BLACKRICHON", "OFF", "ON"}, 3, 2},
      {{"BLACKRICHON", "OFF", "BLACKNORMAL"}, 0, 2},
      {{"Relative", "Absolute"}, 0, 0},
      {{"ON"}, 1, 0},
  };
  for (Case const& c : cases) {
    std::string name;
    Options options;
    for (std::string const& option : c.options) {
      name += option + " ";
      options.push_back({option, option + " code"});
    }
    SCOPED_TRACE(name);
    // The old dialog goes first, because Open replaces the document and the list it works on.
    mDialog.reset();
    Open(ColorPPDWith(PickOne("*NVSpotColors", c.options.front(), options)));
    HuevantaItem* item = Item("*NVSpotColors");
    mDialog->show();
    const Rect bounds = {0, 0, 20, 100};
    ControlRef box = nullptr;
    ASSERT_EQ(CreateCheckBoxControl(mDialog->getWindow(), &bounds, CFSTR("Spot"), 0, true, &box), noErr);
    // With an off option, each other option counts as checked: for BLACKRICHON, OFF, ON the box is
    // set for 1 and 3. Without one, only the on option checks it. Number 0, no selection, leaves
    // it clear.
    auto checked = [&c](long option) { return option >= 1 && (c.off != 0 ? option != c.off : option == c.on); };
    // Shown: checked for every option but the off one.
    for (long option = 1; option <= static_cast<long>(c.options.size()); ++option) {
      mDialog->setHuevantaControl(box, item, static_cast<short>(option), false);
      EXPECT_EQ(GetControl32BitValue(box), checked(option) ? 1 : 0) << option;
    }
    // Clicked: the item takes the option of the box's state, and the box goes back to what the item holds
    // when there is none.
    for (SInt32 state : {1, 0, 1}) {
      const long before = item->getValue();
      SetControl32BitValue(box, state);
      mDialog->setPPDFromControl(box, item, 0);
      // For BLACKRICHON, OFF, BLACKNORMAL, which starts at 1: checking finds no on option and
      // keeps 1, so the box stays checked. Unchecking sets 2. Checking again keeps 2, and the box
      // returns to unchecked although it was just clicked.
      const long expected = state == 1 ? (c.on != 0 ? c.on : before) : (c.off != 0 ? c.off : before);
      EXPECT_EQ(item->getValue(), expected) << state;
      EXPECT_EQ(GetControl32BitValue(box), checked(item->getValue()) ? 1 : 0) << state;
    }
  }
}

TEST_F(ExpertColorDialogTest, SettingsBeforeFeaturesShowsNothing) {
  Open(ExpertPPD());
  // Takes the list away from the dialog, which then has nothing to show; show() returns without
  // making a window until a list is set again.
  mDialog->resetExpertColorItemsList();
  mDialog->show();
  EXPECT_EQ(mDialog->getWindow(), nullptr);
  mDialog->setExpertColorItemsList(mList.get());
  mDialog->show();
  EXPECT_NE(mDialog->getWindow(), nullptr);
}

// Opens the dialog three times on the same list, so each round starts from what the one before
// left behind: Cancel puts the old options back, OK keeps the new ones, and Defaults goes back to
// those of the PPD.
TEST_F(ExpertColorDialogTest, CancelRestoresByKeywordOKKeepsDefaultsReset) {
  Open(ExpertPPD());
  mDialog->show();
  Choose(201, 2);
  Choose(203, 2);
  Choose(204, 2);
  EXPECT_EQ(Keyword("*NVRGBOverride"), "ADOBE");
  Press('not!');
  EXPECT_EQ(mDialog->getWindow(), nullptr);
  EXPECT_EQ(Keyword("*NVRGBOverride"), "SRGB");
  EXPECT_EQ(Keyword("*NVSimulation"), "None");
  EXPECT_EQ(Keyword("*NVOutProfile"), "PRESS");

  mDialog->show();
  Choose(201, 2);
  Choose(203, 2);
  Press('ok  ');
  EXPECT_EQ(mDialog->getWindow(), nullptr);
  EXPECT_EQ(Keyword("*NVRGBOverride"), "ADOBE");
  EXPECT_EQ(Keyword("*NVSimulation"), "SWOP");

  mDialog->show();
  // The dialog opened on ADOBE and SWOP, kept by the OK before. Getting SRGB and None shows that
  // Defaults goes to the PPD's defaults and not to the values at opening.
  Press('rvrt');
  ASSERT_NE(mDialog->getWindow(), nullptr);  // Defaults keeps the window up
  EXPECT_EQ(Keyword("*NVRGBOverride"), "SRGB");
  // The popup must follow the item, or the window would go on showing the old choice.
  EXPECT_EQ(GetControl32BitValue(Control('HVNT', 201)), 1);
  EXPECT_EQ(Keyword("*NVSimulation"), "None");
}

TEST_F(ExpertColorDialogTest, CustomRGBCancelRestoresGammaAndWhitePoint) {
  Open(ExpertPPD());
  mDialog->show();
  // A script for the custom RGB dialog: choose the second item in both popups, then press Cancel.
  // It is queued before Press('cust') because the dialog runs and ends inside that call.
  ScriptedUser::DialogAnswer answer;
  ScriptedUser::Action choose;
  choose.kind = ScriptedUser::Action::kChoosePopupItem;
  choose.control = {'RGBs', 201};
  choose.item = 2;
  answer.actions.push_back(choose);
  choose.control = {'RGBs', 202};
  answer.actions.push_back(choose);
  ScriptedUser::Action cancel;
  cancel.command = 'not!';
  answer.actions.push_back(cancel);
  ScriptedUser::QueueDialogAnswer(answer);
  Choose(201, 3);  // the RGB source "OTHER" offers the button
  Press('cust');
  // An empty queue shows that the dialog came up and used the script. Otherwise unchanged values
  // could simply mean that it did not open.
  EXPECT_EQ(ScriptedUser::PendingDialogAnswers(), 0u);
  EXPECT_EQ(Keyword("*NVRGBOtherGamma"), "G18");
  EXPECT_EQ(Keyword("*NVRGBOtherWtPt"), "D50");

  // The same script with its last action changed from Cancel to OK, so the second run differs only
  // in how the dialog is closed.
  answer.actions.back().command = 'ok  ';
  ScriptedUser::QueueDialogAnswer(answer);
  Press('cust');
  EXPECT_EQ(Keyword("*NVRGBOtherGamma"), "G22");
  EXPECT_EQ(Keyword("*NVRGBOtherWtPt"), "D65");
  EXPECT_TRUE(mDialog->isChanged());
}

// The custom RGB dialog has one row for gamma and one for the white point. Each row appears only
// if the list has its item, and with neither item the button stays hidden even for the source
// OTHER.
TEST_F(ExpertColorDialogTest, CustomSetupOpensOnTheRowsOfTheItemsTheListHas) {
  std::string const gamma = PickOne("*NVRGBOtherGamma", "G18", {{"G18", "1.8"}, {"G22", "2.2"}});
  std::string const whitePoint = PickOne("*NVRGBOtherWtPt", "D50", {{"D50", "5"}, {"D65", "6"}});
  struct Case {
    char const* name;
    std::string rows;
    std::vector<std::string> shown;  // the custom RGB dialog's visible row controls: "ID text"
  } const cases[] = {
      {"gamma and white point",
       gamma + whitePoint,
       {"101 NVRGBOtherGamma", "201 G18", "102 NVRGBOtherWtPt", "202 D50"}},
      {"gamma only", gamma, {"101 NVRGBOtherGamma", "201 G18"}},
      {"white point only", whitePoint, {"102 NVRGBOtherWtPt", "202 D50"}},
      {"neither: no button opens an empty dialog", "", {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The custom RGB source by default: the filling shows the button, and choosing the source again does.
    Open(ColorPPDWith(PickOne("*NVRGBOverride", "OTHER", {{"SRGB", "s"}, {"OTHER", "o"}}) + c.rows));
    mDialog->show();
    ControlRef custom = Control('cust', 0);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(IsControlVisible(custom) != 0, !c.shown.empty());
    // Option 1 is SRGB, which hides the button; going back to option 2, OTHER, must show it again
    // under the same condition as when the window was first filled.
    Choose(201, 1);
    EXPECT_FALSE(IsControlVisible(custom));
    Choose(201, 2);
    EXPECT_EQ(IsControlVisible(custom) != 0, !c.shown.empty());
    if (c.shown.empty()) continue;
    std::vector<std::string> shown;
    ScriptedUser::DialogAnswer answer;
    ScriptedUser::Action look;
    // This action runs a function on the open dialog. It is needed because the dialog is gone
    // again by the time Press returns.
    look.kind = ScriptedUser::Action::kLook;
    look.look = [&shown](WindowRef window) {
      // The ids go row by row, the label in the 100s and its popup in the 200s. That is why the
      // number decides whether the static text or the chosen item is read. Controls that are
      // absent or hidden are skipped.
      for (SInt32 id : {101, 201, 102, 202}) {
        ControlID const controlID = {'RGBs', id};
        ControlRef control = nullptr;
        if (GetControlByID(window, &controlID, &control) != noErr || !IsControlVisible(control)) continue;
        shown.push_back(std::to_string(id) + " " + (id > 200 ? ShownChoice(control) : StaticText(control)));
      }
      return noErr;
    };
    answer.actions.push_back(look);
    ScriptedUser::Action ok;
    ok.command = 'ok  ';
    answer.actions.push_back(ok);
    ScriptedUser::QueueDialogAnswer(answer);
    Press('cust');
    EXPECT_EQ(ScriptedUser::PendingDialogAnswers(), 0u);
    EXPECT_EQ(shown, c.shown);
  }
}

// A radio button's number and a menu item's number look alike. The command sent here carries item
// 2, which as an option would turn SRGB into ADOBE or PRESS into PROOF; both items must stay as
// they were.
TEST_F(ExpertColorDialogTest, RadioButtonClickThenMenuCommandSetsNoItem) {
  Open(ExpertPPD());
  mDialog->show();
  ControlRef group = Control('mdpr', 100);
  ASSERT_NE(group, nullptr);
  // The group is made visible first, so that the click can reach its second button.
  SetControlVisibility(group, true, false);
  ControlRef button = nullptr;
  ASSERT_EQ(GetIndexedSubControl(group, 2, &button), noErr);
  ASSERT_EQ(ScriptedUser::Click(button), noErr);
  HIDrainMainEventQueue();
  // A menu command with a radio button as the last click: the option number it holds is no item.
  EventRef event = nullptr;
  ASSERT_EQ(CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, 0, kEventAttributeNone, &event), noErr);
  HICommand command = {};
  command.attributes = kHICommandFromMenu;
  command.commandID = 'menu';
  command.menu.menuItemIndex = 2;
  SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
  // The event goes straight to the window's handlers and is dealt with before the call returns, so
  // no draining is needed. The test created the event and therefore releases it.
  SendEventToEventTarget(event, GetWindowEventTarget(mDialog->getWindow()));
  ReleaseEvent(event);
  EXPECT_EQ(Keyword("*NVRGBOverride"), "SRGB");
  EXPECT_EQ(Keyword("*NVOutProfile"), "PRESS");
}

// There is no check after the last line: the test passes if the dialog, with its window still up
// and its custom RGB dialog used once, can be destroyed. TearDown then finds the pointer already
// null.
TEST_F(ExpertColorDialogTest, DestroyedWithWindowAndCustomRGBDialogOpen) {
  Open(ExpertPPD());
  mDialog->show();
  ScriptedUser::QueueDialogCommand('ok  ');
  Choose(201, 3);  // the RGB source "OTHER" offers the button
  Press('cust');
  ASSERT_NE(mDialog->getWindow(), nullptr);
  mDialog.reset();
}

// Taking the list away works like Cancel: the choice of ADOBE is undone while the items still
// exist, then the window closes. The list belongs to the fixture, so it can still be read
// afterwards.
TEST_F(ExpertColorDialogTest, NewFetchClosesAnOpenDialogAsCancel) {
  Open(ExpertPPD());
  mDialog->show();
  Choose(201, 2);
  mDialog->resetExpertColorItemsList();
  EXPECT_EQ(mDialog->getWindow(), nullptr);
  EXPECT_EQ(Keyword("*NVRGBOverride"), "SRGB");
}

TEST_F(ExpertColorDialogTest, FetchErrorsAlertUnderTheServerErrorTitle) {
  Open(ExpertPPD());
  struct Case {
    unsigned long code;
    bool handled;
    // The expected texts of the one alert, its title first and the message after it.
    std::vector<std::string> texts;  // empty: no alert
  } const cases[] = {
      {0, false, {}},
      {kHuevantaConnErr, true, {"Print server error", "Could not connect to the print server."}},
      {kHuevantaNotSupportedErr,
       true,
       {"Print server error", "Expert color settings are not supported by this printer."}},
      // Without a text of its own a code is told through the format of code 101, which has none either:
      // no alert, and the pane still turns two-way mode off.
      {101, true, {}},
      {25, true, {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.code);
    // The history is cleared for each code, so the single alert counted below belongs to this
    // case.
    ScriptedUser::ClearDialogHistory();
    // The result tells whether there was an error at all, not whether an alert came up: 101 and 25
    // show none and still answer true, and only 0 answers false.
    EXPECT_EQ(mDialog->handleHuevantaError(c.code), c.handled);
    std::vector<ScriptedUser::DialogRecord> const alerts = ScriptedUser::DialogHistory();
    if (c.texts.empty()) {
      EXPECT_TRUE(alerts.empty());
      continue;
    }
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].texts, c.texts);
    // Flags 0x201: no Cancel button, so the unanswered alert can only be acknowledged.
    EXPECT_EQ(alerts[0].command, static_cast<UInt32>('ok  '));
  }
}

TEST_F(ExpertColorDialogTest, DialogsTableKeepsTheToolkitEntries) {
  for (CFStringRef key : {CFSTR("OK"), CFSTR("Cancel"), CFSTR("Defaults"), CFSTR("Update")}) {
    // Adopt takes over the reference the call returns, so each string is released at the end of
    // its round.
    auto text = CFRef<CFStringRef>::Adopt(GetDialogsLocalizedString(key));
    EXPECT_TRUE(text) << Text(key);
  }
}

}  // namespace
