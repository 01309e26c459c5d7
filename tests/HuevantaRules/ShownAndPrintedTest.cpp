// Two-way mode: what each expert control shows is the option the summary names and the job ticket prints, through
// every way a value reaches it (the filling, a click, Defaults, Cancel, Update); and no control stands for an
// option the list does not have.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>
#include <Carbon/ScriptedUser.h>
#include <kcore/SimulatedServer.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "CFRef.h"
#include "CFText.h"
#include "DescribedServerTest.h"
#include "HuevantaPPDItem.h"
#include "NUVPPD.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"
#include "RulesTestSupport.h"
#include "ShownText.h"
#include "TempDir.h"
#include "WrittenPostScript.h"

namespace {

// One color setting of a described server: its key, default and values in server order.
std::string Setting(std::string const& key, std::string const& defaultValue, std::vector<std::string> const& values) {
  std::string text =
      "<dict>" + PlistEntry("Key", key) + PlistEntry("Default", defaultValue) + "<key>Values</key><array>";
  for (std::string const& value : values) text += "<string>" + value + "</string>";
  return text + "</array></dict>";
}

// A server with the color feature and one device of these settings, profiles and device links.
std::string ColorServer(std::string const& host, std::vector<std::string> const& settings,
                        std::string const& more = "") {
  std::string text = "<key>Features</key><array><dict>" + PlistEntry("Name", "Huevanta") + PlistEntry("Value", "1") +
                     "</dict></array><key>Devices</key><array><dict>" + PlistEntry("PrettyName", "Test Press") +
                     "<key>ColorDefaults</key><array>";
  for (std::string const& setting : settings) text += setting;
  return ServerDict(host, text + "</array>" + more + "</dict></array>");
}

// A pick-one option whose options the user reads by names of their own, so that a PPD option shown in place of
// a server's is told from it.
std::string NamedPickOne(std::string const& keyword, std::string const& defaultOption,
                         std::vector<std::pair<std::string, std::string>> const& options) {
  std::string const bare = keyword.substr(1);
  std::string text = "*%NUVFlags " + keyword + ": \"Setup\"\n*%NUVGroup " + keyword + ": TPHuevanta\n*OpenUI " +
                     keyword + "/" + bare + ": PickOne\n*Default" + bare + ": " + defaultOption + "\n";
  for (auto const& [option, name] : options)
    text += keyword + " " + option + "/" + name + ": \"userdict /" + bare + " (" + option + ") put\"\n";
  return text + "*CloseUI: " + keyword + "\n";
}

// Server options are named by their keywords (the servers here translate nothing); the PPD's by names of their own.
std::string const kRGBSource =
    NamedPickOne("*NVRGBOverride", "SRGB", {{"SRGB", "sRGB (PPD)"}, {"OTHER", "Other (PPD)"}});
std::string const kRGBSeparation = NamedPickOne(
    "*NVRGBSep", "SEPOUT", {{"SEPOUT", "Output (PPD)"}, {"SEPSIM", "Simulation (PPD)"}, {"SEPNONE", "None (PPD)"}});
std::string const kMethod =
    NamedPickOne("*NVSimSpeed", "S4X4",
                 {{"FAST", "Quick (PPD)"}, {"BETR", "Source (PPD)"}, {"S4X4", "Output (PPD)"}, {"SOFT", "Soft (PPD)"}});
std::string const kOverprintStyle =
    NamedPickOne("*NVBlkOvpStyle", "TEXTONLY",
                 {{"TEXTONLY", "Text (PPD)"}, {"TEXTGRAPHICS", "Graphics (PPD)"}, {"TEXTBOLD", "Bold (PPD)"}});
std::string const kCustomRows = NamedPickOne("*NVRGBOtherGamma", "G18", {{"G18", "1.8"}, {"G22", "2.2"}}) +
                                NamedPickOne("*NVRGBOtherWtPt", "D50", {{"D50", "5000 K"}, {"D65", "6500 K"}});

// Radio group defaults that no button of the NIB names: a third RGB separation, a fourth method, a third overprint
// style; and the custom RGB source by default.
constexpr char kOwnOptionsServer[] = "10.20.30.61";

class ShownAndPrintedTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    UseExtraServer(ColorServer(kOwnOptionsServer,
                               {Setting("*NVRGBOverride", "OTHER", {"SRGB", "OTHER"}),
                                Setting("*NVRGBSep", "SEPNONE", {"SEPOUT", "SEPSIM", "SEPNONE"}),
                                Setting("*NVSimSpeed", "SOFT", {"FAST", "BETR", "S4X4", "SOFT"}),
                                Setting("*NVBlkOvpStyle", "TEXTBOLD", {"TEXTONLY", "TEXTGRAPHICS", "TEXTBOLD"})}));
  }

  // The rules' servers and this one, in place of the one described before.
  void UseExtraServer(std::string const& server) {
    mExtra = std::make_unique<TempFile>(
        "servers.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Servers</key><array>" + server +
                             "</array></dict></plist>");
    UseColorServers(std::string(NUV_FIXTURES_DIR "/huevanta_rules/reordered-server.plist:") + mExtra->path());
  }

  // What item i's control shows chosen.
  std::string Shown(int i) { return ShownChoice(mDialog->getHuevantaUIControl(i)); }
  // The summary's value for item i.
  std::string Summary(int i) {
    mFeatures->restartWalks();
    auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
    auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
    bool enabled = false;
    while (mFeatures->getExpertColorFeatureInfo(title.get(), value.get(), enabled)) {
      if (mFeatures->CurrentExpertColorItem() == Item(i)) return Text(value.get());
    }
    return "(no line)";
  }
  // What the job ticket prints for item i.
  std::string Printed(int i) { return WrittenPostScript(mFeatures->expertPostScript(Item(i))); }

  // Item i holds the option: its control shows `shown` (cut with an ellipsis where the control cannot hold it
  // whole), the summary names `named`, the job prints the option.
  void ExpectShownAndPrinted(int i, std::string const& keyword, std::string const& shown, std::string const& named) {
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(ValueKeyword(i), keyword);
    EXPECT_PRED2(ShowsWholeOrCut, Shown(i), shown);
    EXPECT_EQ(Summary(i), named);
    EXPECT_NE(Printed(i).find("%%BeginFeature: " + std::string(Item(i)->getFeatureKeyword()) + " " + keyword + "\n"),
              std::string::npos)
        << Printed(i);
  }

  std::unique_ptr<TempFile> mExtra;
};

TEST_F(ShownAndPrintedTest, ATwoWayRadioGroupSelectsNoButtonButTheOneOfTheOptionThatPrints) {
  struct Case {
    char const* name;
    char const* server;
    int item;
    char const* printed;  // the server's default
    char const* shown;    // the button that shows it: its title, "" for none
    char const* other;    // an option with a button of its own
  } const cases[] = {
      {"a method without the quick one: the server's own takes the quick method's button", kNoQuickServer, 6, "SOFT",
       "SOFT", "BETR"},
      {"a fourth method: no button is left for it", kOwnOptionsServer, 6, "SOFT", "", "BETR"},
      {"a third RGB separation", kOwnOptionsServer, 5, "SEPNONE", "", "SEPSIM"},
      {"a third overprint style", kOwnOptionsServer, 9, "TEXTBOLD", "", "TEXTONLY"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OpenTwoWay(RulesPPD(kRGBSeparation + kMethod + kOverprintStyle), c.server);
    ExpectShownAndPrinted(c.item, c.printed, c.shown, c.printed);
    Choose(c.item, c.other);
    ExpectShownAndPrinted(c.item, c.other, c.other, c.other);
    // Defaults: the server's default again, and no button left selected for the option before.
    Command('rvrt');
    ExpectShownAndPrinted(c.item, c.printed, c.shown, c.printed);
    // Cancel puts the default back; the next showing shows it.
    Choose(c.item, c.other);
    Command('not!');
    mDialog->show();
    ExpectShownAndPrinted(c.item, c.printed, c.shown, c.printed);
  }
}

TEST_F(ShownAndPrintedTest, CustomSetupOnlyForTheCustomRGBSourceWithRowsToSet) {
  std::string const deviceLinks = "*%NUVSpecialOption *DeviceLink: True\n";
  struct Case {
    char const* name;
    char const* server;
    std::string options, extra;
    bool shown;  // at the custom source
  } const cases[] = {
      {"no RGB source from the server", kNoQuickServer, kRGBSource + kCustomRows, "", false},
      {"the custom source with gamma and white point", kOwnOptionsServer, kRGBSource + kCustomRows, "", true},
      {"the custom source without them", kOwnOptionsServer, kRGBSource, "", false},
      {"with device links and the rows", kOwnOptionsServer, kRGBSource + kCustomRows, deviceLinks, true},
      {"with device links, without the rows", kOwnOptionsServer, kRGBSource, deviceLinks, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OpenTwoWay(RulesPPD(c.options, c.extra), c.server);
    ControlRef custom = Control('cust', 0);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(IsControlVisible(custom) != 0, c.shown);
    if (Item(1) == nullptr) continue;
    Choose(1, "SRGB");
    EXPECT_FALSE(IsControlVisible(custom));
    Choose(1, "OTHER");
    EXPECT_EQ(IsControlVisible(custom) != 0, c.shown);
  }
}

TEST_F(ShownAndPrintedTest, ServerValuesThatCannotBeReadShowThePPDsOptionThatPrints) {
  kcore_injectFailure("CLDF_getNextValue", -23);
  OpenTwoWay(RulesPPD(kRGBSource + kRGBSeparation + kMethod + kOverprintStyle + kCustomRows), kOwnOptionsServer);
  struct Row {
    int item;
    char const* keyword;
    char const* shown;  // the PPD's name of the option
  };
  std::vector<Row> const defaults = {{1, "SRGB", "sRGB (PPD)"},
                                     {5, "SEPOUT", "Output (PPD)"},
                                     {6, "S4X4", "Output (PPD)"},
                                     {9, "TEXTONLY", "Text (PPD)"}};
  std::vector<Row> const others = {{1, "OTHER", "Other (PPD)"},
                                   {5, "SEPSIM", "Simulation (PPD)"},
                                   {6, "BETR", "Source (PPD)"},
                                   {9, "TEXTGRAPHICS", "Graphics (PPD)"}};
  auto expect = [this](std::vector<Row> const& rows) {
    for (Row const& row : rows) {
      ExpectShownAndPrinted(row.item, row.keyword, row.shown, row.shown);
      // The PPD's own code: the printer knows no server value for it; the item's older size query agrees.
      EXPECT_EQ(Printed(row.item).find("ZKZsetDynamicOption"), std::string::npos) << row.item;
      EXPECT_EQ(-Item(row.item)->getFeaturePostScript(nullptr, 0), static_cast<long>(Printed(row.item).size()));
    }
  };
  // The PPD's options are the ones to choose from.
  ControlRef source = mDialog->getHuevantaUIControl(1);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(GetControl32BitMaximum(source), 2);
  EXPECT_EQ(Item(1)->itemCount(), 2);
  expect(defaults);
  for (Row const& row : others) Choose(row.item, row.keyword);
  expect(others);
  Command('rvrt');
  expect(defaults);
  // Cancel and OK close the window: the next showing shows what they left.
  for (Row const& row : others) Choose(row.item, row.keyword);
  Command('not!');
  mDialog->show();
  expect(defaults);
  for (Row const& row : others) Choose(row.item, row.keyword);
  Command('ok  ');
  mDialog->show();
  expect(others);

  // The server can be read again: Update brings its own options and defaults.
  kcore_injectFailure("CLDF_getNextValue", 0);
  Update();
  ExpectShownAndPrinted(1, "OTHER", "OTHER", "OTHER");
  EXPECT_NE(Printed(1).find("ZKZsetDynamicOption"), std::string::npos);
  ExpectShownAndPrinted(6, "SOFT", "", "SOFT");
}

TEST_F(ShownAndPrintedTest, TheMediaDefinedProfileChoiceShowsWhatPrintsAndOpeningTheDialogKeepsIt) {
  // A server that asks for media-defined profiles (its wish is the choice's default), and the rules server,
  // which does not; the PPD lists the printer-side options in either order before its profiles.
  constexpr char kMediaServer[] = "10.20.30.51";
  UseColorServers(NUV_FIXTURES_DIR "/huevanta_rules/media-profile-server.plist");
  std::string const serverDefaultFirst = NamedPickOne("*NVOutProfile", "NVOutProfileDEF",
                                                      {{"NVOutProfileDEF", "Server (PPD)"},
                                                       {"DEFAULT_MEDIA", "Media (PPD)"},
                                                       {"PRESS", "Press (PPD)"},
                                                       {"PROOF", "Proof (PPD)"}});
  std::string const mediaFirst = NamedPickOne("*NVOutProfile", "DEFAULT_MEDIA",
                                              {{"DEFAULT_MEDIA", "Media (PPD)"},
                                               {"NVOutProfileDEF", "Server (PPD)"},
                                               {"PRESS", "Press (PPD)"},
                                               {"PROOF", "Proof (PPD)"}});
  // The user's acts on the dialog.
  enum Act { kUseMedia, kUseProfile, kDefaults, kCancelAndShow, kOKAndShow };
  // What the print settings keep before the showing, and the process-wide choice an earlier showing left.
  struct Kept {
    char const* popup;  // the PPD popup's option; null: its default
    char const* item;   // the server's output profile; null: the server's default
    SInt16 choice;      // 0: the process's first showing
  };
  // Afterwards: the option the job prints, which the summary names and whose radio button is selected (the
  // output profile's for a profile), and the server's output profile, which its popup shows.
  struct Held {
    char const* printed;
    char const* item;
  };
  struct Case {
    char const* name;
    char const* server;
    std::string ppd;
    Kept kept;
    std::vector<Act> acts;
    Held held;
  } const cases[] = {
      {"a stored profile at the process's first showing",
       kMediaServer,
       serverDefaultFirst,
       {"PRESS", "PROOF", 0},
       {},
       {"PROOF", "PROOF"}},
      {"a stored profile, an earlier showing having chosen media",
       kMediaServer,
       serverDefaultFirst,
       {"PRESS", "PROOF", 2},
       {},
       {"PROOF", "PROOF"}},
      {"a stored profile, the media option listed first",
       kMediaServer,
       mediaFirst,
       {"PROOF", "PROOF", 0},
       {},
       {"PROOF", "PROOF"}},
      {"a stored media-defined profile",
       kMediaServer,
       serverDefaultFirst,
       {"DEFAULT_MEDIA", "PROOF", 0},
       {},
       {"DEFAULT_MEDIA", "PROOF"}},
      {"nothing chosen: the server's wish, media-defined",
       kMediaServer,
       serverDefaultFirst,
       {nullptr, nullptr, 0},
       {},
       {"DEFAULT_MEDIA", "PRESS"}},
      {"nothing chosen, the media option listed first",
       kMediaServer,
       mediaFirst,
       {nullptr, nullptr, 3},
       {},
       {"DEFAULT_MEDIA", "PRESS"}},
      {"nothing chosen, a server without the wish: its profile",
       kRulesServer,
       serverDefaultFirst,
       {nullptr, "PROOF", 0},
       {},
       {"PROOF", "PROOF"}},
      {"Defaults: the server's wish and its profile",
       kMediaServer,
       serverDefaultFirst,
       {"PRESS", "PROOF", 0},
       {kDefaults},
       {"DEFAULT_MEDIA", "PRESS"}},
      {"media chosen, then Cancel: the profile as before",
       kMediaServer,
       serverDefaultFirst,
       {"PRESS", "PROOF", 0},
       {kUseMedia, kCancelAndShow},
       {"PROOF", "PROOF"}},
      {"media chosen and kept: the profile waits in its popup",
       kMediaServer,
       serverDefaultFirst,
       {"PRESS", "PROOF", 0},
       {kUseMedia, kOKAndShow},
       {"DEFAULT_MEDIA", "PROOF"}},
      {"media chosen and kept, then the profile again",
       kMediaServer,
       mediaFirst,
       {"PROOF", "PRESS", 0},
       {kUseMedia, kOKAndShow, kUseProfile},
       {"PRESS", "PRESS"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    mDialog.reset();
    mFeatures.reset();
    OpenTwoWay(RulesPPD("", c.ppd), c.server, false);
    PPDXPopupControl* popup = mDocument->GetControls()->FindPopup("*NVOutProfile", true);
    ASSERT_NE(popup, nullptr);
    if (c.kept.popup != nullptr) {
      ASSERT_TRUE(popup->SetKeywordSelect(c.kept.popup, true));
    }
    if (c.kept.item != nullptr) Item(4)->setValue(Item(4)->getValueByKeyword(c.kept.item));
    UI_ExpertColor::setMediaDefinedChoice(c.kept.choice);
    mDialog->show();
    ControlRef group = Control('mdpr', 100);
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(IsControlVisible(group));
    // The radio button of a printer-side option, or "" for the output profile's.
    auto position = [&](char const* keyword) {
      return keyword[0] != '\0' ? HuevantaPPDItem(popup).getValueByKeyword(keyword) : 3L;
    };
    auto button = [&](char const* keyword) {
      ControlRef radio = nullptr;
      EXPECT_EQ(GetIndexedSubControl(group, static_cast<UInt16>(position(keyword)), &radio), noErr) << keyword;
      return radio;
    };
    for (Act act : c.acts) {
      switch (act) {
        case kUseMedia:
          ASSERT_EQ(ScriptedUser::Click(button("DEFAULT_MEDIA")), noErr);
          break;
        case kUseProfile:
          ASSERT_EQ(ScriptedUser::Click(button("")), noErr);
          break;
        case kDefaults:
          Command('rvrt');
          break;
        case kCancelAndShow:
        case kOKAndShow:
          Command(act == kCancelAndShow ? 'not!' : 'ok  ');
          mDialog->show();
          group = Control('mdpr', 100);
          ASSERT_NE(group, nullptr);
          break;
      }
      HIDrainMainEventQueue();
    }
    bool const media = std::string(c.held.printed) == "DEFAULT_MEDIA";
    EXPECT_EQ(ValueKeyword(4), c.held.item);
    EXPECT_PRED2(ShowsWholeOrCut, Shown(4), c.held.item);
    EXPECT_EQ(Summary(4), media ? "Media (PPD)" : c.held.printed);
    EXPECT_NE(Printed(4).find(std::string("%%BeginFeature: *NVOutProfile ") + c.held.printed + "\n"), std::string::npos)
        << Printed(4);
    EXPECT_EQ(GetControl32BitValue(group), position(media ? c.held.printed : ""));
    // The profile's popup is for choosing a profile: dimmed while a printer-side option prints.
    EXPECT_EQ(IsControlEnabled(mDialog->getHuevantaUIControl(4)) != 0, !media);
    Command('ok  ');
  }
  UI_ExpertColor::setMediaDefinedChoice(0);
}

TEST_F(ShownAndPrintedTest, UpdateFromAServerWhoseOptionsAndLinksChangedShowsItsLinks) {
  // The three settings with their values in this order or the reverse, every profile, and these device links.
  auto server = [](bool reversed, std::vector<std::array<char const*, 3>> const& links) {
    auto values = [reversed](std::vector<std::string> list) {
      if (reversed) std::reverse(list.begin(), list.end());
      return list;
    };
    std::string more = "<key>Profiles</key><array>";
    for (char const* p : {"SRGB", "ADOBE", "SWOP", "PRESS", "PROOF"})
      more += "<dict>" + PlistEntry("Description", p) + PlistEntry("Identifier", std::string("p-") + p) + "</dict>";
    more += "</array><key>DeviceLinks</key><array>";
    for (auto const& link : links)
      more += "<dict>" + PlistEntry("From", std::string("p-") + link[0]) +
              PlistEntry("To", std::string("p-") + link[1]) + PlistEntry("Name", link[2]) + "</dict>";
    return ColorServer("10.20.30.62",
                       {Setting("*NVRGBOverride", "SRGB", values({"SRGB", "ADOBE"})),
                        Setting("*NVSimulation", "SWOP", values({"NONE", "SWOP"})),
                        Setting("*NVOutProfile", "PRESS", values({"PRESS", "PROOF"}))},
                       more + "</array>");
  };
  UseExtraServer(server(false, {{"SRGB", "PRESS", "DL_SRGB_TO_PRESS"},
                                {"ADOBE", "PROOF", "DL_ADOBE_TO_PROOF"},
                                {"SWOP", "PROOF", "DL_SWOP_TO_PROOF"}}));
  OpenTwoWay(RulesPPD("", "*%NUVSpecialOption *DeviceLink: True\n"), "10.20.30.62");
  EXPECT_EQ(mDialog->rgbDeviceLinkName(), "DL_SRGB_TO_PRESS");
  // Between the two reads the server lists its options in the other order and links other ones.
  UseExtraServer(server(true, {{"ADOBE", "PRESS", "DL_ADOBE_TO_PRESS"},
                               {"SRGB", "PROOF", "DL_SRGB_TO_PROOF"},
                               {"SWOP", "PRESS", "DL_SWOP_TO_PRESS"}}));
  Update();
  struct Case {
    char const* rgb;
    char const* output;
    char const* rgbLink;  // "" for none
    char const* cmykLink;
  } const cases[] = {{"SRGB", "PRESS", "", "DL_SWOP_TO_PRESS"},
                     {"ADOBE", "PRESS", "DL_ADOBE_TO_PRESS", "DL_SWOP_TO_PRESS"},
                     {"ADOBE", "PROOF", "", ""},
                     {"SRGB", "PROOF", "DL_SRGB_TO_PROOF", ""}};
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.rgb) + " to " + c.output);
    if (ValueKeyword(1) != c.rgb) Choose(1, c.rgb);
    if (ValueKeyword(4) != c.output) Choose(4, c.output);
    EXPECT_NE(Printed(1).find(std::string("%%BeginFeature: *NVRGBOverride ") + c.rgb + "\n"), std::string::npos);
    EXPECT_NE(Printed(4).find(std::string("%%BeginFeature: *NVOutProfile ") + c.output + "\n"), std::string::npos);
    EXPECT_EQ(mDialog->rgbDeviceLinkName(), c.rgbLink);
    EXPECT_EQ(mDialog->cmykDeviceLinkName(), c.cmykLink);
    ControlRef caption = Control('dev1', 0);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(IsControlVisible(caption) != 0, c.rgbLink[0] != '\0');
  }
}

}  // namespace
