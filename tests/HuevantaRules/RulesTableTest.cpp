// The expert color feature rules: (item, chosen keyword) -> enable, value and flag state, in PPD mode and in
// two-way mode against a simulated server with device links; media-defined profiles and the paper simulation
// control that takes over.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>
#include <Carbon/ScriptedUser.h>

#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "WrittenPostScript.h"

namespace {

using Flags = UI_ExpertColor::FlowFlags;

// What a control shows after the choice: enabled or not (-1: not looked at), the item's option keyword
// ("" not looked at), how many menu items stay enabled (-1: not looked at).
struct ControlState {
  int item;
  int enabled;
  char const* keyword;
  int enabledMenuItems;
};

struct FlagState {
  bool Flags::*flag;
  bool value;
};

struct Case {
  char const* name;
  int beforeItem;  // a choice made first (0: none)
  char const* beforeKeyword;
  int item;
  char const* keyword;
  std::vector<ControlState> controls;
  std::vector<FlagState> flags;
  // The device links in use after the choice (two-way mode; null: not looked at).
  char const* rgbLink = nullptr;
  char const* cmykLink = nullptr;
};

// A control's title, or a static text's text.
std::string Title(ControlRef control) {
  CFStringRef title = nullptr;
  ControlKind kind = {0, 0};
  GetControlKind(control, &kind);
  OSStatus const status =
      kind.kind == kControlKindStaticText
          ? GetControlData(control, kControlEntireControl, kControlStaticTextCFStringTag, sizeof title, &title, nullptr)
          : CopyControlTitleAsCFString(control, &title);
  if (status != noErr || title == nullptr) return "";
  char buffer[512] = {};
  CFStringGetCString(title, buffer, sizeof buffer, kCFStringEncodingUTF8);
  CFRelease(title);
  return buffer;
}

// The option number the group's selected radio button holds; -1 for a control that is no radio group.
long SelectedOption(ControlRef group) {
  ControlKind kind = {0, 0};
  ControlRef button = nullptr;
  if (GetControlKind(group, &kind) != noErr || kind.kind != kControlKindRadioGroup) return -1;
  if (GetIndexedSubControl(group, static_cast<UInt16>(GetControl32BitValue(group)), &button) != noErr) return 0;
  return static_cast<long>(reinterpret_cast<intptr_t>(GetControlReference(button)));
}

class RulesTableTest : public RulesTest {
 protected:
  void Check(Case const& c) {
    if (c.beforeItem != 0) Choose(c.beforeItem, c.beforeKeyword);
    Choose(c.item, c.keyword);
    for (ControlState const& s : c.controls) {
      SCOPED_TRACE("item " + std::to_string(s.item));
      ControlRef control = mDialog->getHuevantaUIControl(s.item);
      ASSERT_NE(control, nullptr);
      if (s.enabled >= 0) {
        EXPECT_EQ(IsControlEnabled(control), s.enabled == 1);
      }
      if (s.keyword[0] != '\0') {
        EXPECT_EQ(ValueKeyword(s.item), s.keyword);
        // A radio group shows the radio button that holds the item's option.
        const long selected = SelectedOption(control);
        if (selected >= 0) {
          EXPECT_EQ(selected, Item(s.item)->getValue());
        }
      }
      if (s.enabledMenuItems >= 0) {
        EXPECT_EQ(EnabledMenuItems(control), s.enabledMenuItems);
      }
    }
    for (FlagState const& f : c.flags) EXPECT_EQ(mDialog->flowFlags().*f.flag, f.value);
    if (c.rgbLink != nullptr) {
      EXPECT_EQ(mDialog->rgbDeviceLinkName(), c.rgbLink);
    }
    if (c.cmykLink != nullptr) {
      EXPECT_EQ(mDialog->cmykDeviceLinkName(), c.cmykLink);
    }
  }
};

TEST_F(RulesTableTest, PPDMode) {
  Case const cases[] = {
      {"RGB source OTHER shows Custom setup and enables the custom RGB values",
       0,
       "",
       1,
       "OTHER",
       {},
       {{&Flags::rgbSourceNone, false}}},
      {"RGB source NONE hides Custom setup, custom RGB values back to defaults",
       1,
       "OTHER",
       1,
       "NONE",
       {},
       {{&Flags::rgbSourceNone, true}}},
      {"separation to simulation with gray RGB on: gray RGB shown at its default and disabled",
       17,
       "ON",
       5,
       "SEPSIM",
       {{17, 0, "", -1}},
       {{&Flags::rgbSimulationPath, true}, {&Flags::rgbOutputPath, false}}},
      {"separation to output: gray RGB enabled again",
       5,
       "SEPSIM",
       5,
       "SEPOUT",
       {{17, 1, "", -1}},
       {{&Flags::rgbSimulationPath, false}, {&Flags::rgbOutputPath, true}}},
      {"CMYK simulation NONE: the method shows its default, only that menu item enabled",
       0,
       "",
       3,
       "NONE",
       {{6, -1, "", 1}},
       {{&Flags::cmykSimulationNone, true}}},
      {"CMYK simulation MATCHCOPY counts as none",
       0,
       "",
       3,
       "MATCHCOPY",
       {{6, -1, "", 1}},
       {{&Flags::cmykSimulationNone, true}}},
      {"a profile again: every method menu item enabled",
       3,
       "NONE",
       3,
       "SWOP",
       {{6, -1, "", 3}},
       {{&Flags::cmykSimulationNone, false}}},
      {"method FAST: paper simulation off and disabled", 11, "ON", 6, "FAST", {{11, 0, "OFF", -1}}, {}},
      {"method BETR: paper simulation off and disabled", 11, "ON", 6, "BETR", {{11, 0, "OFF", -1}}, {}},
      {"method S4X4: paper simulation enabled", 6, "FAST", 6, "S4X4", {{11, 1, "", -1}}, {}},
      {"spot colors OFF", 0, "", 7, "OFF", {}, {{&Flags::spotColorsOn, false}}},
      {"spot colors ON", 7, "OFF", 7, "ON", {}, {{&Flags::spotColorsOn, true}}},
      {"pure black BLACKRICHON forces black overprint OFF, only OFF selectable",
       12,
       "TEXTONLY",
       8,
       "BLACKRICHON",
       {{12, -1, "OFF", 1}, {9, 0, "", -1}},
       {{&Flags::blackOverprintForcedOff, true}, {&Flags::blackOverprintOn, false}, {&Flags::pureBlackHandled, true}}},
      {"pure black OFF again gives every black overprint item back",
       8,
       "BLACKRICHON",
       8,
       "OFF",
       {{12, -1, "", 4}},
       {{&Flags::blackOverprintForcedOff, false}}},
      {"black overprint TEXTONLY enables its style",
       0,
       "",
       12,
       "TEXTONLY",
       {{9, 1, "", -1}},
       {{&Flags::blackOverprintOn, true}, {&Flags::blackOverprintHandled, true}}},
      {"black overprint OFF disables its style",
       12,
       "TEXTONLY",
       12,
       "OFF",
       {{9, 0, "", -1}},
       {{&Flags::blackOverprintOn, false}}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OpenPPD(RulesPPD());
    Check(c);
  }
}

// The rules server's settings: RGB separation, method and black overprint style as radio groups, spot colors and
// paper simulation as check boxes, and device links from sRGB and from SWOP to the proof profile.
TEST_F(RulesTableTest, TwoWayMode) {
  Case const cases[] = {
      {"RGB separation radio button 1: the simulation path, gray RGB off and disabled",
       0,
       "",
       5,
       "SEPSIM",
       {{5, 1, "SEPSIM", -1}},
       {{&Flags::rgbSimulationPath, true}, {&Flags::rgbOutputPath, false}}},
      {"RGB separation radio button 2: the output path again",
       5,
       "SEPSIM",
       5,
       "SEPOUT",
       {{5, 1, "SEPOUT", -1}},
       {{&Flags::rgbSimulationPath, false}, {&Flags::rgbOutputPath, true}}},
      {"black overprint style radio button 1: text only", 0, "", 9, "TEXTONLY", {{9, 1, "TEXTONLY", -1}}, {}},
      {"black overprint style radio button 2: text and graphics",
       9,
       "TEXTONLY",
       9,
       "TEXTGRAPHICS",
       {{9, 1, "TEXTGRAPHICS", -1}},
       {}},
      {"black overprint OFF disables its style",
       0,
       "",
       12,
       "OFF",
       {{12, 1, "OFF", -1}, {9, 0, "", -1}},
       {{&Flags::blackOverprintOn, false}, {&Flags::blackOverprintHandled, true}}},
      {"black overprint TEXTONLY enables its style again",
       12,
       "OFF",
       12,
       "TEXTONLY",
       {{9, 1, "", -1}},
       {{&Flags::blackOverprintOn, true}}},
      {"spot colors check box off", 0, "", 7, "OFF", {{7, 1, "OFF", -1}}, {{&Flags::spotColorsOn, false}}},
      {"CMYK simulation NONE: the method disabled",
       0,
       "",
       3,
       "NONE",
       {{6, 0, "", -1}},
       {{&Flags::cmykSimulationNone, true}},
       "",
       ""},
      {"a simulation profile again: the method enabled",
       3,
       "NONE",
       3,
       "SWOP",
       {{6, 1, "", -1}},
       {{&Flags::cmykSimulationNone, false}},
       "",
       ""},
      {"output profile PROOF with sRGB: the RGB device link takes over the separation",
       0,
       "",
       4,
       "PROOF",
       {},
       {{&Flags::rgbSimulationPath, true}},
       "DL_SRGB_TO_PROOF",
       "DL_SWOP_TO_PROOF"},
      {"Adobe RGB to the proof profile: no RGB device link, the separation back",
       4,
       "PROOF",
       1,
       "ADOBE",
       {{5, 1, "", -1}},
       {},
       "",
       "DL_SWOP_TO_PROOF"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OpenTwoWay(RulesPPD("", "*%NUVSpecialOption *DeviceLink: True\n"), kRulesServer);
    Check(c);
  }
}

TEST_F(RulesTableTest, TwoWayControlsHandTheRulesTheirOptionWhateverTheServersOrder) {
  // Radio button numbers and check box states are no option numbers on this server.
  Case const cases[] = {
      {"RGB separation simulation (radio button 1, option 2): the simulation path, gray RGB off",
       0,
       "",
       5,
       "SEPSIM",
       {{5, 1, "SEPSIM", -1}},
       {{&Flags::rgbSimulationPath, true}, {&Flags::rgbOutputPath, false}}},
      {"RGB separation output (radio button 2, option 1): the output path again",
       5,
       "SEPSIM",
       5,
       "SEPOUT",
       {{5, 1, "SEPOUT", -1}},
       {{&Flags::rgbSimulationPath, false}, {&Flags::rgbOutputPath, true}}},
      {"method quick: paper simulation off and disabled",
       0,
       "",
       6,
       "FAST",
       {{6, 1, "FAST", -1}, {11, 0, "OFF", -1}},
       {}},
      {"method full source: paper simulation off and disabled",
       0,
       "",
       6,
       "BETR",
       {{6, 1, "BETR", -1}, {11, 0, "OFF", -1}},
       {}},
      {"method full output: paper simulation enabled again", 6, "FAST", 6, "S4X4", {{11, 1, "", -1}}, {}},
      {"pure black check box on: its ON option, black overprint left as it was",
       0,
       "",
       8,
       "ON",
       {{8, 1, "ON", -1}, {12, -1, "TEXTONLY", 4}},
       {{&Flags::pureBlackHandled, true}, {&Flags::blackOverprintForcedOff, false}, {&Flags::blackOverprintOn, true}}},
      {"black overprint style text only (radio button 1, option 2)",
       0,
       "",
       9,
       "TEXTONLY",
       {{9, 1, "TEXTONLY", -1}},
       {}},
      {"spot colors check box off", 0, "", 7, "OFF", {{7, 1, "OFF", -1}}, {{&Flags::spotColorsOn, false}}},
      {"spot colors check box on again", 7, "OFF", 7, "ON", {{7, 1, "ON", -1}}, {{&Flags::spotColorsOn, true}}},
      {"black overprint check box off (state 0, option 1), the control off too: the overprint style disabled",
       12,
       "OFF",
       10,
       "OFF",
       {{10, 1, "OFF", -1}, {9, 0, "", -1}},
       {{&Flags::blackOverprintOn, false}}},
      {"black overprint check box on again (state 1, option 2): the overprint style enabled",
       10,
       "OFF",
       10,
       "ON",
       {{10, 1, "ON", -1}, {9, 1, "", -1}},
       {{&Flags::blackOverprintOn, true}}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OpenTwoWay(RulesPPD(), kReorderedServer);
    Check(c);
  }
}

TEST_F(RulesTableTest, TwoWayControlsShowTheOptionTheirItemHolds) {
  OpenTwoWay(RulesPPD(), kReorderedServer);
  struct Shown {
    int item;
    SInt32 value;  // radio button number or check box state
  } const shown[] = {{5, 2}, {6, 1}, {9, 2}, {7, 1}, {11, 1}, {8, 0}, {10, 1}};
  for (Shown const& s : shown) {
    EXPECT_EQ(GetControl32BitValue(mDialog->getHuevantaUIControl(s.item)), s.value) << s.item;
  }
  EXPECT_TRUE(mDialog->flowFlags().spotColorsOn);
  EXPECT_EQ(LineBounds(15).bottom - LineBounds(15).top, 15);

  // Defaults show every group's default button and leave its item there.
  Choose(9, "TEXTONLY");
  Choose(6, "FAST");
  Command('rvrt');
  EXPECT_EQ(ValueKeyword(9), "TEXTGRAPHICS");
  EXPECT_EQ(GetControl32BitValue(mDialog->getHuevantaUIControl(9)), 2);
  EXPECT_EQ(ValueKeyword(6), "S4X4");
  EXPECT_EQ(GetControl32BitValue(mDialog->getHuevantaUIControl(6)), 1);
  EXPECT_EQ(ValueKeyword(11), "ON");

  // Cancel puts back what the items held when the dialog was shown.
  Command('ok  ');
  mDialog->show();
  Choose(9, "TEXTONLY");
  Choose(5, "SEPSIM");
  Command('not!');
  EXPECT_EQ(ValueKeyword(9), "TEXTGRAPHICS");
  EXPECT_EQ(ValueKeyword(5), "SEPOUT");
}

TEST_F(RulesTableTest, ATwoWayCheckBoxStandsForItsItemsTwoOptionsWhateverTheirNames) {
  // Pure black is off or rich black on these servers: no option is named ON. The box, the item and the job
  // ticket agree after every click, and the rich black rule forces black overprint off.
  struct State {
    char const* option;  // the item's option keyword
    SInt32 checked;
    bool forcedOff;
  };
  struct CheckBoxCase {
    char const* name;
    char const* server;
    State states[3];  // as shown, then after each of two clicks
  } const cases[] = {
      {"off by default", kRulesServer, {{"OFF", 0, false}, {"BLACKRICHON", 1, true}, {"OFF", 0, false}}},
      {"rich black by default",
       kRichBlackServer,
       {{"BLACKRICHON", 1, true}, {"OFF", 0, false}, {"BLACKRICHON", 1, true}}},
  };
  for (CheckBoxCase const& c : cases) {
    SCOPED_TRACE(c.name);
    OpenTwoWay(RulesPPD(), c.server);
    ControlRef box = Control('BIDI', 208);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(mDialog->getHuevantaUIControl(8), box);
    for (int step = 0; step < 3; ++step) {
      SCOPED_TRACE(step);
      if (step > 0) {
        ASSERT_EQ(ScriptedUser::Click(box), noErr);
        HIDrainMainEventQueue();
      }
      State const& s = c.states[step];
      EXPECT_EQ(ValueKeyword(8), s.option);
      EXPECT_EQ(GetControl32BitValue(box), s.checked);
      EXPECT_NE(WrittenPostScript(mFeatures->expertPostScript(Item(8))).find(std::string("*NVPureBlack ") + s.option),
                std::string::npos);
      EXPECT_EQ(mDialog->flowFlags().blackOverprintForcedOff, s.forcedOff);
      if (s.forcedOff) {
        EXPECT_EQ(ValueKeyword(12), "OFF");
      }
    }
  }
}

TEST_F(RulesTableTest, ARadioButtonLeftOutOfANewListHoldsNoOption) {
  // On the first server the quick method's button holds option 3; the next server, filled into the same
  // window, offers no quick method and its option 3 has no button. Its default selects no hidden button.
  OpenTwoWay(RulesPPD(), kReorderedServer);
  ExpertColorFeatures other(mDocument.get(), true, kNoQuickServer, true, false, nullptr);
  ASSERT_TRUE(other.isValid());
  // Filled again in the window it is showing.
  ASSERT_EQ(mDialog->setExpertColorFeatures(&other), 0u);
  Choose(6, "BETR");
  Command('rvrt');
  EXPECT_EQ(ValueKeyword(6), "SOFT");
  ControlRef group = mDialog->getHuevantaUIControl(6);
  ControlRef selected = nullptr;
  ASSERT_EQ(GetIndexedSubControl(group, static_cast<UInt16>(GetControl32BitValue(group)), &selected), noErr);
  EXPECT_TRUE(IsControlVisible(selected));
  mDialog.reset();
}

TEST_F(RulesTableTest, TwoWaySeparationsTurnSpotColorsOnThroughTheirRule) {
  OpenTwoWay(RulesPPD("", SeparationsOption(true)), kReorderedServer, false);
  // Spot colors kept off, as chosen before the separations were combined.
  Item(7)->setValue(Item(7)->getValueByKeyword("OFF"));
  // The showing applies the separations constraint: spot colors on, checked (not mixed), line 15 moved; the
  // check box is dimmed, as it cannot be turned off while the separations combine.
  mDialog->show();
  ControlRef spot = mDialog->getHuevantaUIControl(7);
  EXPECT_EQ(GetControl32BitValue(spot), 1);
  EXPECT_EQ(ValueKeyword(7), "ON");
  EXPECT_TRUE(mDialog->flowFlags().spotColorsOn);
  EXPECT_EQ(LineBounds(15).bottom - LineBounds(15).top, 15);
  EXPECT_FALSE(IsControlEnabled(spot));
}

TEST_F(RulesTableTest, ANewListWithoutBlackOverprintHidesItsPaths) {
  OpenPPD(RulesPPD());
  ASSERT_TRUE(mDialog->flowFlags().blackOverprintHandled);
  ASSERT_TRUE(IsControlVisible(Control('Line', 18)));
  Command('ok  ');
  auto other = RulesPPD(PickOne("*NVRGBOverride", "SRGB", {{"SRGB", "s"}, {"NONE", "n"}}) +
                        PickOne("*NVSimulation", "SWOP", {{"SWOP", "w"}, {"NONE", "n"}}));
  HuevantaPPDItemList list(other.get(), true, nullptr);
  ASSERT_EQ(mDialog->setExpertColorItemsList(&list), 0u);
  mDialog->show();
  EXPECT_FALSE(mDialog->flowFlags().blackOverprintHandled);
  EXPECT_FALSE(IsControlVisible(Control('Line', 18)));
  EXPECT_FALSE(IsControlVisible(Control('Line', 20)));
  mDialog.reset();
}

TEST_F(RulesTableTest, NewFeaturesForgetTheDeviceLinksInUse) {
  OpenTwoWay(RulesPPD("", "*%NUVSpecialOption *DeviceLink: True\n"), kRulesServer);
  Choose(4, "PROOF");
  ASSERT_EQ(mDialog->rgbDeviceLinkName(), "DL_SRGB_TO_PROOF");
  ASSERT_EQ(mDialog->cmykDeviceLinkName(), "DL_SWOP_TO_PROOF");
  Command('ok  ');
  ASSERT_EQ(mDialog->setExpertColorFeatures(mFeatures.get()), 0u);
  EXPECT_EQ(mDialog->rgbDeviceLinkName(), "");
  EXPECT_EQ(mDialog->cmykDeviceLinkName(), "");
  // A check that looks no link up (the RGB separation's) finds none in use.
  EXPECT_FALSE(mDialog->CheckForDeviceLink(Item(5)));
}

TEST_F(RulesTableTest, TwoWayControlsShowWhatTheServerOffers) {
  OpenTwoWay(RulesPPD("", "*%NUVSpecialOption *DeviceLink: True\n"), kRulesServer);
  // Simulation on radio button 1, output on 2; the group shows the server's default.
  ControlRef separation = Control('BIDI', 205);
  ASSERT_NE(separation, nullptr);
  EXPECT_TRUE(IsControlVisible(separation));
  EXPECT_EQ(mDialog->getHuevantaUIControl(5), separation);
  EXPECT_EQ(GetControl32BitValue(separation), 2);
  ControlRef button = nullptr;
  ASSERT_EQ(GetIndexedSubControl(separation, 1, &button), noErr);
  EXPECT_EQ(reinterpret_cast<long>(GetControlReference(button)), Item(5)->getValueByKeyword("SEPSIM"));
  ControlRef style = Control('BIDI', 209);
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(GetControl32BitValue(style), 2);  // TEXTGRAPHICS
  // The two-way check boxes stand for spot colors and black overprint.
  EXPECT_EQ(mDialog->getHuevantaUIControl(7), Control('BIDI', 207));
  EXPECT_EQ(GetControl32BitValue(Control('BIDI', 207)), 1);
  // What the server does not offer shows no empty popup: the PPD's gray RGB option, a rendering style.
  EXPECT_FALSE(IsControlVisible(Control('HVNT', 217)));
  EXPECT_FALSE(IsControlVisible(Control('HVNT', 202)));
  // Custom setup stays with the custom RGB source when the device-link rule runs after the source rule.
  Choose(1, "ADOBE");
  EXPECT_FALSE(IsControlVisible(Control('cust', 0)));
}

TEST_F(RulesTableTest, TwoWayCMYKDeviceLinkHidesTheTwoWayControlsItReplaces) {
  OpenTwoWay(RulesPPD("", "*%NUVSpecialOption *DeviceLink: True\n"), kRulesServer);
  ControlRef method = Control('BIDI', 206), paper = Control('BIDI', 211);
  ASSERT_NE(method, nullptr);
  ASSERT_NE(paper, nullptr);
  EXPECT_TRUE(IsControlVisible(method));
  EXPECT_TRUE(IsControlVisible(paper));
  Choose(4, "PROOF");
  EXPECT_EQ(mDialog->cmykDeviceLinkName(), "DL_SWOP_TO_PROOF");
  EXPECT_TRUE(IsControlVisible(Control('dev2', 0)));
  EXPECT_FALSE(IsControlVisible(method));
  EXPECT_FALSE(IsControlVisible(paper));
  // Without the link the two-way controls come back, and the popups they stand for stay hidden.
  Choose(4, "PRESS");
  EXPECT_TRUE(IsControlVisible(method));
  EXPECT_TRUE(IsControlVisible(paper));
  EXPECT_FALSE(IsControlVisible(Control('HVNT', 206)));
  EXPECT_FALSE(IsControlVisible(Control('HVNT', 211)));
}

TEST_F(RulesTableTest, CustomSetupAndCustomRGBValuesFollowTheRGBSource) {
  OpenPPD(RulesPPD());
  HuevantaItem* gamma = mList->findByKeyword("*NVRGBOtherGamma");
  ASSERT_NE(gamma, nullptr);
  Choose(1, "OTHER");
  EXPECT_TRUE(IsControlVisible(Control('cust', 0)));
  EXPECT_TRUE(gamma->featureIsEnabled());
  gamma->setValue(2);
  Choose(1, "NONE");
  EXPECT_FALSE(IsControlVisible(Control('cust', 0)));
  EXPECT_FALSE(gamma->featureIsEnabled());
  EXPECT_STREQ(gamma->getValueKeyword(), "G18");

  // A PPD that hides the Custom setup button keeps it hidden whatever the source.
  OpenPPD(RulesPPD("", "*%NUVSpecialOption *NVHideClrCstm: True\n"));
  Choose(1, "OTHER");
  EXPECT_FALSE(IsControlVisible(Control('cust', 0)));
}

TEST_F(RulesTableTest, SpotColorsMoveLine15) {
  OpenPPD(RulesPPD());
  Choose(7, "ON");
  Rect on = LineBounds(15);
  EXPECT_EQ(on.bottom - on.top, 15);
  Choose(7, "OFF");
  Rect const off = LineBounds(15), recorded = Recorded(15);
  EXPECT_TRUE(EqualRect(&off, &recorded));
}

std::string MediaProfiles(std::string const& first, std::string const& second, std::string const& third) {
  return PickOne("*NVOutProfile", "PAPER",
                 {{first, "1"}, {second, "2"}, {third, "3"}, {"PROOF", "4"}, {"PAPER", "5"}}) +
         PickOne("*NVRGBOverride", "SRGB", {{"SRGB", "s"}, {"ADOBE", "a"}});
}

TEST_F(RulesTableTest, MediaDefinedProfiles) {
  // The first two options in either order: the group shows, output profile 5 is choice 3 with control 4 at 3.
  OpenPPD(RulesPPD(MediaProfiles("NVOutProfileDEF", "DEFAULT_MEDIA", "PRESS")));
  ControlRef group = Control('mdpr', 100);
  ControlRef profile = mDialog->getHuevantaUIControl(4);
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(IsControlVisible(group));
  EXPECT_EQ(GetControl32BitValue(group), 3);
  EXPECT_EQ(GetControl32BitValue(profile), 3);
  EXPECT_TRUE(IsControlEnabled(profile));
  EXPECT_EQ(CountMenuItems(GetControlPopupMenuHandle(profile)), 3);  // the two media options are the group's
  ControlRef button = nullptr;
  ASSERT_EQ(GetIndexedSubControl(group, 2, &button), noErr);
  EXPECT_EQ(Title(button), "Use Media Defined Profile");  // DEFAULT_MEDIA is the second option

  // A menu choice lands two options further on.
  Choose(4, "PROOF");
  EXPECT_EQ(ValueKeyword(4), "PROOF");

  // 'mdpr' reads the group's own value, whatever control was clicked last.
  Choose(1, "ADOBE");
  SetControl32BitValue(group, 2);
  Command('mdpr');
  EXPECT_EQ(ValueKeyword(4), "DEFAULT_MEDIA");
  EXPECT_FALSE(IsControlEnabled(profile));
  EXPECT_EQ(UI_ExpertColor::mediaDefinedChoice(), 2);
  SetControl32BitValue(group, 3);
  Command('mdpr');
  EXPECT_TRUE(IsControlEnabled(profile));
  EXPECT_EQ(ValueKeyword(4), "PROOF");

  // "DEFAULT_MEDIA" as third option: the group is hidden.
  OpenPPD(RulesPPD(MediaProfiles("NVOutProfileDEF", "PRESS", "DEFAULT_MEDIA")));
  EXPECT_FALSE(IsControlVisible(Control('mdpr', 100)));
}

TEST_F(RulesTableTest, PaperSimulationAlternativeTakesOverOnceAndCommits) {
  OpenPPD(RulesPPD(PickOne("*NVPaperSim", "RELATIVE", {{"RELATIVE", "r"}, {"ABSOLUTE", "a"}}) +
                   PickOne("*NVSimSpeed", "S4X4", {{"FAST", "f"}, {"S4X4", "x"}})));
  ControlRef gone = Control('bye1', 0);
  ASSERT_NE(gone, nullptr);
  EXPECT_FALSE(IsControlVisible(gone));
  ControlRef taken = Control('HVNT', 211);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(Control('HVNT', 2111), nullptr);
  EXPECT_TRUE(IsControlVisible(taken));
  EXPECT_TRUE(IsControlEnabled(taken));
  // Filled with its item, so a choice in it commits.
  EXPECT_EQ(GetControlReference(taken), reinterpret_cast<SRefCon>(Item(11)));
  ASSERT_EQ(ScriptedUser::ChoosePopupItem(taken, 2), noErr);
  HIDrainMainEventQueue();
  EXPECT_EQ(ValueKeyword(11), "ABSOLUTE");
  // The method rule runs the rendering style again: the control that took over stays.
  Choose(6, "S4X4");
  EXPECT_EQ(Control('HVNT', 211), taken);
  EXPECT_TRUE(IsControlVisible(taken));
}

TEST_F(RulesTableTest, TwoWayDeviceLinksReplaceThePaths) {
  OpenTwoWay(ParseColorPPD(HuevantaFixture("ColorGroup.ppd")));
  struct LinkCase {
    char const* rgb;
    char const* simulation;
    char const* profile;
    char const* rgbLink;  // "" none
    char const* cmykLink;
  } const cases[] = {
      {"SRGB", "NONE", "PRESS", "sRGB to Press", ""},
      {"ADOBE", "SWOP", "PRESS", "", ""},
      {"ADOBE", "SWOP", "PROOF", "DL_ADOBE_TO_PROOF", "DL_SWOP_TO_PROOF"},
  };
  for (LinkCase const& c : cases) {
    SCOPED_TRACE(std::string(c.rgb) + "/" + c.simulation + "/" + c.profile);
    Choose(1, c.rgb);
    Choose(3, c.simulation);
    Choose(4, c.profile);
    EXPECT_EQ(mDialog->rgbDeviceLinkName(), c.rgbLink);
    EXPECT_EQ(mDialog->cmykDeviceLinkName(), c.cmykLink);
    const bool rgb = c.rgbLink[0] != '\0', cmyk = c.cmykLink[0] != '\0';
    EXPECT_EQ(IsControlVisible(Control('dev1', 0)), rgb);
    // The server offers no RGB separation: with a link or without, no group of the NIB's placeholder buttons
    // shows for it, nor the simulation path that would start there.
    EXPECT_FALSE(IsControlVisible(Control('HVNT', 105)));
    EXPECT_FALSE(IsControlVisible(Control('BIDI', 205)));
    for (SInt32 line : {8, 9, 10, 22}) {
      EXPECT_FALSE(IsControlVisible(Control('Line', line))) << line;
    }
    EXPECT_TRUE(IsControlVisible(Control('Line', 4)));
    // Nor does the PPD's paper simulation, which the server does not offer, come back with the CMYK path.
    EXPECT_FALSE(IsControlVisible(Control('HVNT', 211)));
    EXPECT_FALSE(IsControlVisible(Control('HVNT', 111)));
    // The server offers no rendering style: its popup stays hidden rather than empty, and the trunk (line 24)
    // runs from the source instead of line 2 ending in an arrowhead where it would be.
    EXPECT_FALSE(IsControlVisible(Control('HVNT', 202)));
    EXPECT_FALSE(IsControlVisible(Control('Line', 2)));
    EXPECT_TRUE(IsControlVisible(Control('Line', 24)));
    EXPECT_EQ(LineBounds(24).left, LineBounds(2).left);
    EXPECT_EQ(LineBounds(3).left, LineBounds(24).right);
    EXPECT_EQ(IsControlVisible(Control('dev2', 0)), cmyk);
    if (rgb) {
      EXPECT_NE(Title(Control('dev1', 0)).find(c.rgbLink), std::string::npos) << Title(Control('dev1', 0));
      EXPECT_TRUE(mDialog->flowFlags().rgbSimulationPath);
    }
  }
}

}  // namespace
