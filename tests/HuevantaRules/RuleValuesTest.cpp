// What the expert dialog shows is what its items hold and what the job prints: after the rules that set an item,
// after Cancel, which puts back what the items held before the dialog showed and runs no rule, and in the flow
// diagram, whose paths follow what the items hold as a freshly opened dialog's do.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RulesTestSupport.h"
#include "WrittenPostScript.h"

namespace {

// Gray RGB as black beside the RGB separation, and pure black rich black by default.
constexpr char kGrayRGBServer[] = "10.20.30.50";
constexpr char kDeviceLinks[] = "*%NUVSpecialOption *DeviceLink: True\n";
// Black overprint by its on/off switch, which the two-way servers offer beside the control.
std::string const kOverprintSwitch = PickOne("*NVBlkOverprint", "ON", {{"OFF", "0"}, {"ON", "1"}});

// Shows the dialog again once OK or Cancel closed it, where a step names a command.
constexpr UInt32 kShowAgain = 'show';

// A choice of the user: item i's control set to the option with that keyword, or a command sent to the window
// (Update read as the pane reads it, kShowAgain the Settings button).
struct Step {
  int item;
  char const* keyword;
  UInt32 command = 0;
};

// What item i holds afterwards ("" not looked at), how many of its menu items stay enabled and whether its
// control is enabled (-1: not looked at).
struct Held {
  int item;
  char const* keyword;
  int enabledMenuItems;
  int enabled;
};

// What the diagram shows: the flags it draws from, the pens of its shown line panes, whether each item's
// control is enabled.
struct Diagram {
  std::vector<bool> flags;
  std::map<int, std::vector<int16_t>> pens;
  std::map<int, bool> enabled;
};

class RuleValuesTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    UseColorServers(NUV_FIXTURES_DIR "/huevanta_rules/reordered-server.plist:" NUV_FIXTURES_DIR
                                     "/huevanta_rules/gray-rgb-server.plist");
  }

  // Makes the dialog over the document's own list, or over the server's at `server`; shows it when asked.
  void Open(char const* server, std::unique_ptr<NUVPPD> document, bool show = true) {
    // The last case's features go before the document they read.
    mDialog.reset();
    mFeatures.reset();
    if (server == nullptr) {
      OpenPPD(std::move(document), show);
    } else {
      OpenTwoWay(std::move(document), server, show);
    }
  }

  void Do(Step const& step) {
    if (step.command == kShowAgain) {
      mDialog->show();
      ASSERT_NE(mDialog->getWindow(), nullptr);
    } else if (step.command == UI_ExpertColor::kUpdateCommand) {
      Update();
    } else if (step.command != 0) {
      Command(step.command);
    } else {
      Choose(step.item, step.keyword);
    }
  }

  // Sets the items as the print settings keep them, with no dialog shown.
  void Store(std::vector<Step> const& stored) {
    for (Step const& step : stored) {
      HuevantaItem* item = Item(step.item);
      ASSERT_NE(item, nullptr) << step.item;
      ASSERT_GT(item->getValueByKeyword(step.keyword), 0) << step.keyword;
      item->setValue(item->getValueByKeyword(step.keyword));
    }
  }

  // The PostScript the job prints for the item.
  std::string Printed(HuevantaItem* item) {
    return WrittenPostScript(mFeatures ? mFeatures->expertPostScript(item) : item->postScriptWriter());
  }

  // Every item's option keyword, by its index.
  std::map<int, std::string> HeldKeywords() {
    std::map<int, std::string> held;
    HuevantaItemList* list = mDialog->getExpertColorItemsList();
    for (HuevantaItem* item = list->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item))
      held[item->getIndex()] = ValueKeyword(item->getIndex());
    return held;
  }

  // Every shown control of an item shows the option the item holds, and the job prints that option.
  void ExpectShowsWhatItHolds() {
    HuevantaItemList* list = mDialog->getExpertColorItemsList();
    for (HuevantaItem* item = list->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item)) {
      const int i = item->getIndex();
      SCOPED_TRACE("item " + std::to_string(i));
      const std::string keyword = ValueKeyword(i);
      EXPECT_NE(Printed(item).find(std::string(item->getFeatureKeyword()) + " " + keyword + "\n"), std::string::npos)
          << Printed(item);
      ControlRef control = mDialog->getHuevantaUIControl(i);
      if (control == nullptr || !IsControlVisible(control) ||
          GetControlReference(control) != reinterpret_cast<SRefCon>(item))
        continue;
      // The output profile's menu leaves the media-defined options to their radio group.
      if (i == 4 && IsControlVisible(Control('mdpr', 100))) continue;
      ControlKind kind = {0, 0};
      GetControlKind(control, &kind);
      const long held = item->getValue();
      if (kind.kind == kControlKindPopupButton) {
        EXPECT_EQ(GetControl32BitValue(control), held) << keyword;
      } else if (kind.kind == kControlKindCheckBox) {
        EXPECT_EQ(GetControl32BitValue(control), mDialog->checkBoxOptions(item).checks(held) ? 1 : 0) << keyword;
      } else if (kind.kind == kControlKindRadioGroup) {
        ControlRef button = nullptr;
        ASSERT_EQ(GetIndexedSubControl(control, static_cast<UInt16>(GetControl32BitValue(control)), &button), noErr);
        EXPECT_EQ(reinterpret_cast<intptr_t>(GetControlReference(button)), held) << keyword;
      }
    }
  }

  void ExpectHeld(Held const& h) {
    SCOPED_TRACE("item " + std::to_string(h.item));
    ControlRef control = mDialog->getHuevantaUIControl(h.item);
    ASSERT_NE(control, nullptr);
    if (h.keyword[0] != '\0') {
      EXPECT_EQ(ValueKeyword(h.item), h.keyword);
    }
    if (h.enabledMenuItems >= 0) {
      EXPECT_EQ(EnabledMenuItems(control), h.enabledMenuItems);
    }
    if (h.enabled >= 0) {
      EXPECT_EQ(IsControlEnabled(control), h.enabled == 1);
    }
  }

  Diagram Capture() {
    Diagram d;
    UI_ExpertColor::FlowFlags const& f = mDialog->flowFlags();
    d.flags = {f.spotColorsOn,      f.pureBlackHandled, f.blackOverprintOn, f.blackOverprintForcedOff,
               f.rgbSimulationPath, f.rgbOutputPath,    f.rgbSourceNone,    f.blackOverprintHandled,
               f.cmykSimulationNone};
    for (int n = 1; n <= 25; ++n) {
      ControlRef line = Control('Line', n);
      if (line == nullptr || !IsControlVisible(line)) continue;
      for (PaintedShape const& shape : PaintedShapes(DrawLine(n))) d.pens[n].push_back(shape.brush);
    }
    HuevantaItemList* list = mDialog->getExpertColorItemsList();
    for (HuevantaItem* item = list->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item))
      if (ControlRef control = mDialog->getHuevantaUIControl(item->getIndex()))
        d.enabled[item->getIndex()] = IsControlEnabled(control);
    return d;
  }

  // The dialog as the user left it matches the same dialog opened afresh on what its items hold (OK keeps them).
  void ExpectSameAsReopened() {
    Diagram const driven = Capture();
    Command('ok  ');
    mDialog->show();
    ASSERT_NE(mDialog->getWindow(), nullptr);
    Diagram const fresh = Capture();
    EXPECT_EQ(driven.flags, fresh.flags);
    EXPECT_EQ(driven.pens, fresh.pens);
    EXPECT_EQ(driven.enabled, fresh.enabled);
  }
};

TEST_F(RuleValuesTest, ARuleThatSetsAnItemShowsAndPrintsWhatItSet) {
  struct Case {
    char const* name;
    char const* server;  // null: the PPD's own options
    std::string extra;
    std::vector<Step> stored;  // what the items hold when the dialog shows (Step::keyword of Step::item)
    std::vector<Step> steps;
    std::vector<Held> held;
  } const cases[] = {
      {"combined separations: black overprint holds OFF, the only option offered, and its style is dimmed",
       nullptr,
       SeparationsOption(true),
       {{12, "TEXTONLY"}},
       {},
       {{12, "OFF", 1, -1}, {9, "", -1, 0}}},
      {"combined separations on a server whose default overprints text: OFF all the same",
       kRulesServer,
       SeparationsOption(true),
       {},
       {},
       {{12, "OFF", 1, -1}, {9, "", -1, 0}}},
      {"combined separations, then Defaults: black overprint stays OFF",
       nullptr,
       SeparationsOption(true),
       {},
       {{0, "", 'rvrt'}},
       {{12, "OFF", -1, -1}, {9, "", -1, 0}}},
      {"gray RGB on, then the simulation separation: gray RGB back to its default and dimmed",
       nullptr,
       "",
       {},
       {{17, "ON"}, {5, "SEPSIM"}},
       {{17, "OFF", -1, 0}}},
      {"shown with gray RGB on and the simulation separation: gray RGB at its default and dimmed",
       nullptr,
       "",
       {{17, "ON"}, {5, "SEPSIM"}},
       {},
       {{17, "OFF", -1, 0}}},
      {"the quick method, then no CMYK simulation: the method back to its default, alone in its menu",
       nullptr,
       "",
       {},
       {{6, "FAST"}, {3, "NONE"}},
       {{6, "S4X4", 1, -1}}},
      {"shown with the quick method and no CMYK simulation: the method at its default",
       nullptr,
       "",
       {{6, "FAST"}, {3, "NONE"}},
       {},
       {{6, "S4X4", -1, -1}}},
      {"a simulation again: the method keeps its default and offers every option",
       nullptr,
       "",
       {},
       {{6, "FAST"}, {3, "NONE"}, {3, "SWOP"}},
       {{6, "S4X4", 3, -1}}},
      {"matching copies counts as no simulation",
       nullptr,
       "",
       {},
       {{6, "BETR"}, {3, "MATCHCOPY"}},
       {{6, "S4X4", 1, -1}}},
      {"two-way gray RGB goes off and dims with the simulation separation",
       kGrayRGBServer,
       "",
       {},
       {{5, "SEPSIM"}},
       {{17, "OFF", -1, 0}}},
      {"two-way gray RGB comes on with the output separation",
       kGrayRGBServer,
       "",
       {},
       {{5, "SEPSIM"}, {5, "SEPOUT"}},
       {{17, "ON", -1, 1}}},
      {"two-way gray RGB turned off comes on when the user chooses the output separation again",
       kGrayRGBServer,
       "",
       {{17, "OFF"}},
       {{5, "SEPSIM"}, {5, "SEPOUT"}},
       {{17, "ON", -1, 1}}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.server, RulesPPD("", c.extra), false);
    Store(c.stored);
    mDialog->show();
    ASSERT_NE(mDialog->getWindow(), nullptr);
    for (Step const& step : c.steps) Do(step);
    for (Held const& h : c.held) ExpectHeld(h);
    ExpectShowsWhatItHolds();
  }
}

TEST_F(RuleValuesTest, ShowingTheDialogKeepsEveryChoiceButOnesThatCannotGoWithAnother) {
  // Shown, the dialog shows what the items hold: a rule that picks an option for the user (gray RGB on with the
  // output separation) waits for the user's own change; one that keeps two items from contradicting each other
  // sets the one that cannot apply.
  struct Case {
    char const* name;
    char const* server;
    std::string extra;
    std::vector<Step> stored;
    std::map<int, std::string> changed;  // what the showing sets, by item
  } const cases[] = {
      // This server's pure black is rich black: black overprint goes off.
      {"two-way gray RGB off with the output separation", kGrayRGBServer, "", {{17, "OFF"}}, {{12, "OFF"}}},
      {"two-way gray RGB on with the simulation separation: off",
       kGrayRGBServer,
       "",
       {{5, "SEPSIM"}, {17, "ON"}},
       {{17, "OFF"}, {12, "OFF"}}},
      {"two-way, the server's defaults", kReorderedServer, kOverprintSwitch, {}, {}},
      {"two-way choices that go together",
       kReorderedServer,
       kOverprintSwitch,
       {{5, "SEPSIM"}, {6, "BETR"}, {7, "OFF"}, {9, "TEXTGRAPHICS"}, {10, "OFF"}, {11, "OFF"}},
       {}},
      {"two-way paper simulation with the quick method: off",
       kReorderedServer,
       kOverprintSwitch,
       {{6, "FAST"}},
       {{11, "OFF"}}},
      {"two-way rich black by default: black overprint off", kRichBlackServer, "", {}, {{12, "OFF"}}},
      {"gray RGB on with the output separation", nullptr, "", {{17, "ON"}}, {}},
      {"gray RGB on with the simulation separation: its default",
       nullptr,
       "",
       {{17, "ON"}, {5, "SEPSIM"}},
       {{17, "OFF"}}},
      {"choices that go together",
       nullptr,
       "",
       {{1, "OTHER"}, {14, "G22"}, {6, "BETR"}, {7, "OFF"}, {12, "TEXTGRAPHICS"}, {9, "TEXTGRAPHICS"}},
       {}},
      {"custom RGB rows with another RGB source: their defaults", nullptr, "", {{14, "G22"}}, {{14, "G18"}}},
      {"the quick method without a CMYK simulation: its default",
       nullptr,
       "",
       {{6, "FAST"}, {3, "NONE"}},
       {{6, "S4X4"}}},
      {"rich black: black overprint off", nullptr, "", {{8, "BLACKRICHON"}, {12, "TEXTONLY"}}, {{12, "OFF"}}},
      {"combined separations: black overprint off",
       nullptr,
       SeparationsOption(true),
       {{12, "TEXTONLY"}},
       {{12, "OFF"}}},
      {"combined separations: spot color matching on",
       nullptr,
       SeparationsOption(true),
       {{7, "OFF"}},
       {{7, "ON"}, {12, "OFF"}}},
      {"two-way combined separations: spot color matching on",
       kRulesServer,
       SeparationsOption(true),
       {{7, "OFF"}},
       {{7, "ON"}, {12, "OFF"}}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.server, RulesPPD("", c.extra), false);
    Store(c.stored);
    std::map<int, std::string> expected = HeldKeywords();
    for (auto const& [i, keyword] : c.changed) expected[i] = keyword;
    mDialog->show();
    ASSERT_NE(mDialog->getWindow(), nullptr);
    EXPECT_EQ(HeldKeywords(), expected);
    ExpectShowsWhatItHolds();
    // OK keeps what the dialog showed.
    Command('ok  ');
    EXPECT_EQ(HeldKeywords(), expected);
    for (auto const& [i, keyword] : expected)
      EXPECT_NE(Printed(Item(i)).find(" " + keyword + "\n"), std::string::npos) << i << ": " << Printed(Item(i));
  }
}

TEST_F(RuleValuesTest, EachPopupOffersTheOptionsItsRulesLeaveItAfterEveryWayItIsShown) {
  // The method alone at its default without a CMYK simulation (PPD mode); black overprint at OFF alone with rich
  // black or combined separations; spot color matching at its default or on with combined separations.
  Step const defaults = {0, "", 'rvrt'}, update = {0, "", UI_ExpertColor::kUpdateCommand}, cancel = {0, "", 'not!'},
             ok = {0, "", 'ok  '}, again = {0, "", kShowAgain};
  // The window shows the items' values again: closed and opened, and (when the rules hold at the defaults) reset.
  std::vector<Step> const reopened = {cancel, again, ok, again};
  std::vector<Step> const reset = {defaults, cancel, again, defaults, ok, again};
  std::vector<Step> const resetAndUpdated = {defaults, update, cancel, again, ok, again};
  struct Case {
    char const* name;
    char const* server;
    std::string options;  // the expert options ("": the rules' own)
    std::string extra;
    std::vector<Step> stored;
    std::vector<Step> steps;  // after the showing; the menus are looked at after the showing and after each step
    std::vector<Held> held;
  } const cases[] = {
      {"no CMYK simulation by default: the method's default alone",
       nullptr,
       PickOne("*NVSimulation", "NONE", {{"SWOP", "w"}, {"NONE", "n"}}) +
           PickOne("*NVSimSpeed", "S4X4", {{"FAST", "f"}, {"BETR", "b"}, {"S4X4", "x"}}) +
           PickOne("*NVOutProfile", "PRESS", {{"PRESS", "p"}, {"PROOF", "f"}}),
       "",
       {{6, "FAST"}},
       reset,
       {{6, "S4X4", 1, -1}}},
      {"no CMYK simulation chosen: the method's default alone",
       nullptr,
       "",
       "",
       {{6, "FAST"}, {3, "NONE"}},
       reopened,
       {{6, "S4X4", 1, -1}}},
      {"rich black: black overprint OFF alone", nullptr, "", "", {{8, "BLACKRICHON"}}, reopened, {{12, "OFF", 1, -1}}},
      {"combined separations: black overprint OFF alone, spot color matching on",
       nullptr,
       "",
       SeparationsOption(true),
       {},
       reset,
       {{12, "OFF", 1, -1}, {7, "ON", 1, -1}}},
      {"combined separations without pure black: Defaults keep black overprint OFF",
       nullptr,
       PickOne("*NVBlkOvpCtrl", "TEXTONLY", {{"NVBlkOvpCtrlDEF", "d"}, {"OFF", "0"}, {"TEXTONLY", "t"}}) +
           PickOne("*NVBlkOvpStyle", "TEXTONLY", {{"TEXTONLY", "t"}, {"TEXTGRAPHICS", "g"}}) +
           PickOne("*NVOutProfile", "PRESS", {{"PRESS", "p"}, {"PROOF", "f"}}),
       SeparationsOption(true),
       {},
       reset,
       {{12, "OFF", 1, -1}}},
      {"two-way rich black by default: black overprint OFF alone",
       kRichBlackServer,
       "",
       "",
       {},
       resetAndUpdated,
       {{12, "OFF", 1, -1}}},
      {"two-way combined separations: black overprint OFF alone",
       kRulesServer,
       "",
       SeparationsOption(true),
       {},
       resetAndUpdated,
       {{12, "OFF", 1, -1}}},
      {"two-way combined separations: spot color matching held on, its check box dimmed",
       kRulesServer,
       "",
       SeparationsOption(true),
       {{7, "OFF"}},
       resetAndUpdated,
       {{7, "ON", -1, 0}}},
      {"combined separations, spot color matching kept off: on alone",
       nullptr,
       "",
       SeparationsOption(true),
       {{7, "OFF"}},
       reopened,
       {{7, "ON", 1, -1}}},
      {"combined separations, spot color matching off by default: on alone",
       nullptr,
       PickOne("*NVSpotColors", "OFF", {{"OFF", "0"}, {"ON", "1"}}),
       SeparationsOption(true),
       {},
       reset,
       {{7, "ON", 1, -1}}},
      {"combined separations, spot color matching Off by default, its options in capitals and small letters",
       nullptr,
       PickOne("*NVSpotColors", "Off", {{"Off", "0"}, {"On", "1"}}),
       SeparationsOption(true),
       {},
       reset,
       {{7, "On", 1, -1}}},
      {"two-way without combined separations: spot color matching free",
       kRulesServer,
       "",
       SeparationsOption(false),
       {{7, "OFF"}},
       reopened,
       {{7, "OFF", -1, 1}}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.server, RulesPPD(c.options, c.extra), false);
    Store(c.stored);
    mDialog->show();
    ASSERT_NE(mDialog->getWindow(), nullptr);
    auto look = [&](char const* when) {
      SCOPED_TRACE(when);
      for (Held const& h : c.held) ExpectHeld(h);
      ExpectShowsWhatItHolds();
    };
    look("shown");
    for (Step const& step : c.steps) {
      Do(step);
      if (mDialog->getWindow() == nullptr) continue;
      char const name[] = {char(step.command >> 24), char(step.command >> 16), char(step.command >> 8),
                           char(step.command), '\0'};
      look(step.command != 0 ? name : step.keyword);
    }
  }
}

TEST_F(RuleValuesTest, CancelPutsBackWhatTheItemsHeldBeforeTheDialogShowed) {
  struct Case {
    char const* name;
    char const* server;
    std::string extra;
    std::vector<Step> before;  // chosen and kept with OK before the dialog is shown again
    std::vector<Step> during;  // chosen in the showing that Cancel closes
    std::vector<Held> again;   // what the items hold when the dialog shows once more
    bool newFetch = false;     // closed by a new fetch of the features, not by Cancel
  } const cases[] = {
      {"rich black by default: black overprint as the server set it, not as the showing forced it",
       kRichBlackServer,
       "",
       {},
       {},
       {}},
      {"gray RGB turned off with the output separation stays off", kGrayRGBServer, "", {{17, "OFF"}}, {}, {}},
      {"combined separations: black overprint as it was before the showing forced it",
       nullptr,
       SeparationsOption(true),
       {},
       {{12, "OFF"}},
       {}},
      {"every choice of the showing goes back",
       nullptr,
       "",
       {{6, "FAST"}, {12, "TEXTONLY"}},
       {{1, "OTHER"}, {17, "ON"}, {5, "SEPSIM"}, {7, "OFF"}, {8, "BLACKRICHON"}, {3, "NONE"}},
       {}},
      {"no CMYK simulation chosen and cancelled: the next showing keeps the method",
       nullptr,
       "",
       {{6, "FAST"}},
       {{3, "NONE"}},
       {{6, "FAST", 3, -1}, {3, "SWOP", -1, -1}}},
      {"rich black chosen and cancelled: the next showing keeps black overprint",
       nullptr,
       "",
       {{12, "TEXTONLY"}},
       {{8, "BLACKRICHON"}},
       {{12, "TEXTONLY", 4, -1}, {9, "", -1, 1}}},
      {"Defaults, then Cancel",
       kRulesServer,
       "",
       {{1, "ADOBE"}, {9, "TEXTONLY"}},
       {{0, "", 'rvrt'}},
       {{1, "ADOBE", -1, -1}, {9, "TEXTONLY", -1, -1}}},
      {"rich black by default, closed by a new fetch", kRichBlackServer, "", {}, {}, {}, true},
      {"choices of a showing that a new fetch closes go back",
       nullptr,
       "",
       {},
       {{6, "FAST"}, {3, "NONE"}, {8, "BLACKRICHON"}},
       {{6, "S4X4", 3, -1}, {12, "NVBlkOvpCtrlDEF", 4, -1}},
       true},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.server, RulesPPD("", c.extra), false);
    if (!c.before.empty()) {
      mDialog->show();
      for (Step const& step : c.before) Do(step);
      Command('ok  ');
    }
    std::map<int, std::string> const held = HeldKeywords();
    mDialog->show();
    for (Step const& step : c.during) Do(step);
    if (c.newFetch) {
      // The features go while the new fetch runs, and come back when it ends.
      mDialog->resetExpertColorItemsList();
      if (mFeatures) {
        ASSERT_EQ(mDialog->setExpertColorFeatures(mFeatures.get()), 0u);
      } else {
        ASSERT_EQ(mDialog->setExpertColorItemsList(mList.get()), 0u);
      }
    } else {
      Command('not!');
    }
    EXPECT_EQ(mDialog->getWindow(), nullptr);
    EXPECT_EQ(HeldKeywords(), held);
    for (auto const& [i, keyword] : held)
      EXPECT_NE(Printed(Item(i)).find(" " + keyword + "\n"), std::string::npos) << i << ": " << Printed(Item(i));
    mDialog->show();
    for (Held const& h : c.again) ExpectHeld(h);
    ExpectShowsWhatItHolds();
  }
}

TEST_F(RuleValuesTest, CancelPutsBackTheMediaDefinedProfileChoice) {
  // In two-way mode the choice outlives the showing; Cancel puts it back with the output profile.
  UI_ExpertColor::setMediaDefinedChoice(0);
  Open(kRulesServer,
       RulesPPD("", PickOne("*NVOutProfile", "PRESS",
                            {{"DEFAULT_MEDIA", "m"}, {"NVOutProfileDEF", "d"}, {"PRESS", "p"}, {"PROOF", "f"}})),
       false);
  Item(4)->setValue(Item(4)->getValueByKeyword("PROOF"));
  mDialog->show();
  ControlRef group = Control('mdpr', 100);
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(IsControlVisible(group));
  ASSERT_EQ(UI_ExpertColor::mediaDefinedChoice(), 3);
  ASSERT_EQ(ValueKeyword(4), "PROOF");
  SetControl32BitValue(group, 1);
  Command('mdpr');
  ASSERT_EQ(UI_ExpertColor::mediaDefinedChoice(), 1);
  Command('not!');
  // As before the showing: none yet, and the next showing takes it from what the output profile holds.
  EXPECT_EQ(UI_ExpertColor::mediaDefinedChoice(), 0);
  EXPECT_EQ(ValueKeyword(4), "PROOF");
  mDialog->show();
  EXPECT_EQ(ValueKeyword(4), "PROOF");
  EXPECT_EQ(GetControl32BitValue(Control('mdpr', 100)), 3);
  UI_ExpertColor::setMediaDefinedChoice(0);
}

TEST_F(RuleValuesTest, ADeviceLinkThatGoesLeavesTheSeparationsPaths) {
  Open(kRulesServer, RulesPPD("", kDeviceLinks));
  ASSERT_EQ(ValueKeyword(5), "SEPOUT");
  Choose(4, "PROOF");
  ASSERT_EQ(mDialog->rgbDeviceLinkName(), "DL_SRGB_TO_PROOF");
  Choose(4, "PRESS");
  ASSERT_EQ(mDialog->rgbDeviceLinkName(), "");
  EXPECT_FALSE(mDialog->flowFlags().rgbSimulationPath);
  EXPECT_TRUE(mDialog->flowFlags().rgbOutputPath);
  ExpectSameAsReopened();
}

TEST_F(RuleValuesTest, EachBlackOverprintItemKeepsItsOwnState) {
  // The switch (item 10) and the control (12): black overprint is on while either holds an option other than
  // off, and its style is offered then.
  struct State {
    Step step;
    bool on;
  };
  struct Case {
    char const* name;
    char const* server;
    std::string options;
    std::vector<State> states;
  } const cases[] = {
      {"two-way: a switch and a control that overprints text",
       kReorderedServer,
       "",
       {{{10, "OFF"}, true}, {{12, "OFF"}, false}, {{10, "ON"}, true}, {{10, "OFF"}, false}, {{12, "TEXTONLY"}, true}}},
      {"the PPD's own: a switch and a control at the printer's default",
       nullptr,
       PickOne("*NVBlkOverprint", "ON", {{"OFF", "0"}, {"ON", "1"}}) +
           PickOne("*NVBlkOvpCtrl", "NVBlkOvpCtrlDEF", {{"NVBlkOvpCtrlDEF", "d"}, {"OFF", "0"}, {"TEXTONLY", "t"}}) +
           PickOne("*NVBlkOvpStyle", "TEXTONLY", {{"TEXTONLY", "t"}, {"TEXTGRAPHICS", "g"}}) +
           PickOne("*NVPureBlack", "OFF", {{"OFF", "0"}, {"BLACKRICHON", "r"}}),
       {{{10, "OFF"}, true}, {{12, "OFF"}, false}, {{10, "ON"}, true}, {{8, "BLACKRICHON"}, true}}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.server, RulesPPD(c.options));
    for (State const& s : c.states) {
      SCOPED_TRACE(std::to_string(s.step.item) + " " + s.step.keyword);
      Do(s.step);
      EXPECT_EQ(mDialog->flowFlags().blackOverprintOn, s.on);
      EXPECT_EQ(IsControlEnabled(mDialog->getHuevantaUIControl(9)), s.on);
    }
    ExpectSameAsReopened();
  }
}

}  // namespace
