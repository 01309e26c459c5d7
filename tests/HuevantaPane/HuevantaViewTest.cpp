// The color pane's view through the pane object and the scripted user: slots, print modes, trapping,
// the fetch gate, and handlers that are installed once.
#include <Carbon/Carbon.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <memory>
#include <thread>
#include <sys/stat.h>

#include "ExpertColorFeatures.h"
#include "FileProbes.h"
#include "FullDisk.h"
#include "InternationalServer.h"
#include "HuevantaData.h"
#include "HuevantaPDE.h"
#include "HuevantaItemList.h"
#include "HuevantaKeywords.h"
#include "HuevantaPaneSupport.h"
#include "HuevantaProgressHandler.h"
#include "NUVKorvellPrinterPList.h"
#include "NUVPPD.h"
#include "PPDXBooleanControl.h"
#include "PPDXControls.h"
#include "PPDXPopupControl.h"
#include "ShownText.h"
#include "TempHome.h"
#include "UI_ChasingArrows.h"
#include "UI_ExpertColor.h"
#include "UI_HuevantaControls.h"
#include "UI_IPAddressPanel.h"
#include "UI_Panel.h"

#include <kcore/SimulatedServer.h>

namespace {

// Sleeps until `done` holds, at most `seconds`, letting no queued event run; true when it held.
template <typename Done>
bool WaitWithoutEvents(Done done, double seconds) {
  for (double waited = 0; waited < seconds && !done(); waited += 0.01)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

class HuevantaViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HIResetToolbox();
    mDialog = std::make_unique<DialogWindow>();
    ScriptedUser::ClearDialogHistory();
    SysBeepResetCount();
    HuevantaBundle();
  }
  void TearDown() override {
    mPane.reset();
    mDialog.reset();
    mSession.reset();
    mPPD.reset();
    mServer.reset();
    kcore_setDescriptionFiles(nullptr);
    HIResetToolbox();
  }

  // Builds the pane for a PPD of the shape; true when Initialize succeeded.
  bool Build(ColorShape const& shape) {
    mPPD = std::make_unique<TempFile>("color.ppd", MakeColorPPD(shape));
    mSession = std::make_unique<TestSession>(mPPD->path(), kColorPrinter);
    mPane = std::make_unique<HuevantaPDE>();
    PMPDEFlags flags = 0;
    return mPane->Initialize(&flags, nullptr, mDialog->userPane(), mSession->get()) == noErr;
  }
  // Shows the pane and waits until the fetch it starts has finished.
  // Shows the dialog's user pane and opens the pane in it, as the dialog does.
  void Show() {
    SetControlVisibility(mDialog->userPane(), true, false);
    mPane->Open();
  }
  bool OpenAndSettle(double seconds = 20) {
    Show();
    return RunUntil([this] { return View()->CanHandle(); }, seconds);
  }
  UI_Panel* View() const { return mPane->View(); }
  UI_HuevantaControls* Slots() const { return View()->getHuevantaUIPane(); }
  ControlRef Slot(SInt32 id) const { return mDialog->Control('Cntl', id); }
  PPDXBooleanControl* Boolean(char const* keyword) const {
    return mPane->Document()->GetControls()->FindBoolean(keyword, true);
  }
  static std::string Title(ControlRef control) {
    CFStringRef title = nullptr;
    CopyControlTitleAsCFString(control, &title);
    auto owned = CFRef<CFStringRef>::Adopt(title);
    return Text(title);
  }
  static bool Embedded(ControlRef control, ControlRef pane) {
    ControlRef parent = nullptr;
    return control != nullptr && GetSuperControl(control, &parent) == noErr && parent == pane;
  }
  void UseServer(TempHome const& home, char const* address, int delayMilliseconds) {
    mServer = std::make_unique<ServerDescription>(delayMilliseconds);
    kcore_setDescriptionFiles(mServer->path().c_str());
    home.StoreAddress(kColorPrinter, address, true);
  }
  // Builds the pane for a two-way printer at "color.example" and shows it until its fetch has finished; true
  // when two-way mode is on then.
  bool ShowTwoWay(TempHome const& home) {
    UseServer(home, "color.example", 0);
    return Build(ColorShape()) && OpenAndSettle(60) && View()->BIDIEnabled();
  }
  // Builds the pane for a printer of the shape whose two-way server the description file names, shows it until
  // its fetch has finished and opens the expert dialog; the dialog, or null when one step failed.
  UI_ExpertColor* ShowExpertDialog(std::string const& serverDescription, ColorShape const& shape) {
    kcore_setDescriptionFiles(serverDescription.c_str());
    if (!Build(shape) || !OpenAndSettle()) return nullptr;
    HICommand settings = {};
    settings.commandID = 'NClr';
    if (View()->ProcessCommandEvent(settings) != noErr) return nullptr;
    UI_ExpertColor* expert = View()->ExpertDialog();
    return expert != nullptr && expert->getWindow() != nullptr ? expert : nullptr;
  }
  // Builds the pane for a two-way printer and shows it with the server's calls held: the fetch it starts runs
  // until the hold is released. Null when the pane could not be built.
  std::unique_ptr<HeldServerCalls> ShowWhileAFetchRuns(TempHome const& home) {
    UseServer(home, "color.example", 0);
    if (!Build(ColorShape())) return nullptr;
    auto held = std::make_unique<HeldServerCalls>();
    Show();
    return held;
  }

  // Made after the toolbox is reset, which would take a window made earlier with it.
  std::unique_ptr<DialogWindow> mDialog;
  std::unique_ptr<TempFile> mPPD;
  std::unique_ptr<TestSession> mSession;
  std::unique_ptr<HuevantaPDE> mPane;
  std::unique_ptr<ServerDescription> mServer;
};

struct SlotCase {
  char const* name;
  std::vector<std::string> popups;
  std::vector<std::string> booleans;
  std::vector<SInt32> shown;   // slot controls embedded in the pane
  std::vector<SInt32> absent;  // slot controls the window no longer has
};

TEST_F(HuevantaViewTest, ItemsTakeTheirSlotsInListOrder) {
  TempHome home;
  SlotCase const cases[] = {
      {"two popups and a check box",
       {"NVBrightness", "NVTrapping"},
       {"NVSeparations"},
       {103, 104, 305},
       {105, 106, 107, 109, 303, 304, 306}},
      {"check boxes only", {}, {"NVSeparations", "NVCompOverprint"}, {303, 304}, {103, 104, 105, 305}},
      {"more items than slots",
       {"NVBrightness", "NVImageSmooth", "NVSubstColors", "NVTrapping", "NVHPBlack", "NVGloss"},
       {"NVSeparations", "NVCompOverprint"},
       {103, 104, 105, 106, 107, 108, 309},
       {303, 304, 305, 306, 307, 308}},
  };
  for (SlotCase const& c : cases) {
    SCOPED_TRACE(c.name);
    mPane.reset();
    mDialog.reset();
    HIResetToolbox();
    mDialog = std::make_unique<DialogWindow>();
    ColorShape shape;
    shape.popups = c.popups;
    shape.booleans = c.booleans;
    ASSERT_TRUE(Build(shape));
    // The dialog shows its user pane: every slot control in use shows with it.
    SetControlVisibility(mDialog->userPane(), true, false);
    for (SInt32 id : c.shown) {
      ControlRef control = nullptr;
      // Slot 108's popup shares its ID with the Settings button: look among the pane's own controls.
      UInt16 count = 0;
      CountSubControls(mDialog->userPane(), &count);
      for (UInt16 i = 1; i <= count; ++i) {
        ControlRef child = nullptr;
        ControlID own = {0, 0};
        if (GetIndexedSubControl(mDialog->userPane(), i, &child) == noErr && GetControlID(child, &own) == noErr &&
            own.signature == 'Cntl' && own.id == id) {
          control = child;
        }
      }
      ASSERT_NE(control, nullptr) << "slot control " << id;
      EXPECT_TRUE(IsControlVisible(control)) << id;
    }
    for (SInt32 id : c.absent) {
      if (id == 108) continue;
      EXPECT_EQ(Slot(id), nullptr) << "slot control " << id;
    }
  }
}

TEST_F(HuevantaViewTest, SettingsButtonKeepsTitleAndPlaceBesideSlot108) {
  TempHome home;
  ColorShape shape;
  shape.popups = {"NVBrightness", "NVImageSmooth", "NVSubstColors", "NVTrapping", "NVHPBlack", "NVGloss"};
  shape.booleans = {};
  ASSERT_TRUE(Build(shape));
  ControlRef settings = View()->SettingsButton();
  ASSERT_NE(settings, nullptr);
  ControlRef box = mDialog->Control('BoxC', 101);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Embedded(settings, box));
  EXPECT_EQ(Title(settings), "Settings…");
  Rect boxBounds, buttonBounds;
  GetControlBounds(box, &boxBounds);
  GetControlBounds(settings, &buttonBounds);
  EXPECT_EQ(buttonBounds.right, boxBounds.right - 20);

  ControlRef popup108 = Slots()->ControlForKeyword("*NVGloss");
  ASSERT_NE(popup108, nullptr);
  EXPECT_NE(popup108, settings);
  EXPECT_EQ(Title(popup108), "NVGloss: ");
  // Choosing in slot 108 commits the popup and never counts as a press of Settings.
  ASSERT_TRUE(OpenAndSettle());
  ASSERT_EQ(ScriptedUser::ChoosePopupItem(popup108, 2), noErr);
  HIDrainMainEventQueue();
  EXPECT_EQ(mPane->Document()->GetControls()->FindPopup("*NVGloss", true)->GetValue(), 2);
  EXPECT_EQ(SysBeepCount(), 0u);
  int mode = 0;
  mPane->Data()->GetColorModeValue(mode);
  EXPECT_NE(mode, UI_Panel::kExpertMode);
}

struct ModeCase {
  UInt32 command;
  int storedMode;
  long colorModeOption;  // the PPD popup's value after the command
  bool overprintEnabled, mappingEnabled, overprintOn, mappingOn;
};

TEST_F(HuevantaViewTest, PrintModeCommandsFollowTheCheckBoxRules) {
  TempHome home;
  ColorShape shape;
  shape.popups = {};
  shape.booleans = {"NVSeparations", "NVCompOverprint", "NVMltClrPrntMap"};
  ASSERT_TRUE(Build(shape));
  ASSERT_TRUE(OpenAndSettle());
  ModeCase const cases[] = {
      {'GryR', UI_Panel::kGrayscaleMode, 2, false, false, false, false},
      {'StdR', UI_Panel::kStandardMode, 1, true, true, false, false},
      {'ExpR', UI_Panel::kExpertMode, 1, true, true, true, true},
      {'GryR', UI_Panel::kGrayscaleMode, 2, false, false, false, false},
      {'ExpR', UI_Panel::kExpertMode, 1, true, true, true, true},
  };
  for (ModeCase const& c : cases) {
    SCOPED_TRACE(std::string(reinterpret_cast<char const*>(&c.command), 4));
    // Everything on before the command, so that what it turns off shows.
    if (c.overprintOn) {
      Slots()->MarkHuevantaControl("*NVCompOverprint", true);
      Slots()->MarkHuevantaControl("*NVMltClrPrntMap", true);
    }
    Slots()->MarkHuevantaControl("*NVSeparations", true);
    HICommand command = {};
    command.commandID = c.command;
    EXPECT_EQ(View()->ProcessCommandEvent(command), eventNotHandledErr);
    int mode = 0;
    mPane->Data()->GetColorModeValue(mode);
    EXPECT_EQ(mode, c.storedMode);
    EXPECT_EQ(mPane->Data()->GetColorModePPDControl()->GetValue(), c.colorModeOption);
    EXPECT_EQ(IsControlEnabled(Slots()->ControlForKeyword("*NVCompOverprint")) != 0, c.overprintEnabled);
    EXPECT_EQ(IsControlEnabled(Slots()->ControlForKeyword("*NVMltClrPrntMap")) != 0, c.mappingEnabled);
    EXPECT_EQ(Boolean("*NVCompOverprint")->IsTrue(), c.overprintOn);
    EXPECT_EQ(Boolean("*NVMltClrPrntMap")->IsTrue(), c.mappingOn);
    // Separations are left as they were by every mode.
    EXPECT_TRUE(Boolean("*NVSeparations")->IsTrue());
    EXPECT_TRUE(IsControlEnabled(Slots()->ControlForKeyword("*NVSeparations")));
  }
}

TEST_F(HuevantaViewTest, TrappingOnTurnsSeparationsOffAndKeepsThemOff) {
  TempHome home;
  ColorShape shape;
  shape.popups = {"NVTrapping"};
  shape.booleans = {"NVSeparations"};
  ASSERT_TRUE(Build(shape));
  ASSERT_TRUE(OpenAndSettle());
  ControlRef trapping = Slots()->ControlForKeyword("*NVTrapping");
  ControlRef separations = Slots()->ControlForKeyword("*NVSeparations");
  ASSERT_NE(trapping, nullptr);
  ASSERT_NE(separations, nullptr);

  ASSERT_EQ(ScriptedUser::Click(separations), noErr);
  HIDrainMainEventQueue();
  EXPECT_TRUE(Boolean("*NVSeparations")->IsTrue());

  struct {
    MenuItemIndex item;  // 1 "False", 2 "True"
    bool separationsEnabled;
  } const steps[] = {{2, false}, {1, true}, {2, false}};
  for (auto const& step : steps) {
    ASSERT_EQ(ScriptedUser::ChoosePopupItem(trapping, step.item), noErr);
    HIDrainMainEventQueue();
    EXPECT_EQ(IsControlEnabled(separations) != 0, step.separationsEnabled) << step.item;
    EXPECT_FALSE(Boolean("*NVSeparations")->IsTrue()) << step.item;
    EXPECT_EQ(GetControl32BitValue(separations), 0) << step.item;
  }
  // A mode change does not bring separations back while trapping is on.
  HICommand command = {};
  command.commandID = 'StdR';
  View()->ProcessCommandEvent(command);
  EXPECT_FALSE(IsControlEnabled(separations));
}

TEST_F(HuevantaViewTest, ARebuildSetsTheCheckBoxesFromTheModeItRestores) {
  TempHome home;
  ColorShape shape;
  shape.popups = {"NVTrapping"};
  shape.booleans = {"NVSeparations", "NVCompOverprint", "NVMltClrPrntMap"};
  struct Case {
    char const* name;
    UInt32 kept;                           // a print mode chosen before a Sync(false) keeps it (0: none)
    bool keptTrapping;                     // trapping turned on then
    UInt32 dropped;                        // a print mode chosen after, which the rebuild does not keep
    bool droppedTrapping;                  // trapping turned on after
    SInt32 restored;                       // the print mode radio button on after the rebuild
    bool overprint, mapping, separations;  // the check boxes enabled after it
  } const cases[] = {
      {"grayscale never kept: standard color", 0, false, 'GryR', false, 301, true, true, true},
      {"grayscale kept", 'GryR', false, 'StdR', false, 303, false, false, true},
      {"grayscale kept, trapping turned on after", 'GryR', false, 'GryR', true, 303, false, false, true},
      {"expert kept with trapping on", 'ExpR', true, 'GryR', false, 302, true, true, false},
  };
  auto run = [this](UInt32 mode, bool trapping) {
    HICommand command = {};
    command.commandID = mode;
    if (mode != 0) View()->ProcessCommandEvent(command);
    if (!trapping) return;
    ASSERT_EQ(ScriptedUser::ChoosePopupItem(Slots()->ControlForKeyword("*NVTrapping"), 2), noErr);
    HIDrainMainEventQueue();
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Build(shape));
    ASSERT_TRUE(OpenAndSettle());
    run(c.kept, c.keptTrapping);
    ASSERT_EQ(mPane->Sync(mSession->get(), false), noErr);
    run(c.dropped, c.droppedTrapping);
    ASSERT_EQ(mPane->Sync(mSession->get(), true), noErr);
    ASSERT_TRUE(RunUntil([this] { return View()->CanHandle(); }));
    EXPECT_EQ(GetControl32BitValue(mDialog->Control('sRd1', c.restored)), 1);
    struct Box {
      char const* keyword;
      bool enabled;
    } const boxes[] = {
        {"*NVCompOverprint", c.overprint}, {"*NVMltClrPrntMap", c.mapping}, {"*NVSeparations", c.separations}};
    for (Box const& box : boxes) {
      SCOPED_TRACE(box.keyword);
      ControlRef control = Slots()->ControlForKeyword(box.keyword);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(IsControlEnabled(control) != 0, box.enabled);
      EXPECT_EQ(GetControl32BitValue(control), Boolean(box.keyword)->IsTrue() ? 1 : 0);
      // An enabled box takes the user's click into the options.
      if (!box.enabled || !IsControlEnabled(control)) continue;
      ASSERT_EQ(ScriptedUser::Click(control), noErr);
      HIDrainMainEventQueue();
      EXPECT_TRUE(Boolean(box.keyword)->IsTrue());
    }
    TakeJobTicket(mSession->get());
    // The next case's pane in a dialog of its own: this one's controls stay in this window.
    mPane.reset();
    mDialog = std::make_unique<DialogWindow>();
  }
}

TEST_F(HuevantaViewTest, SettingsBeepsWhileAFetchRunsAndOpensTheDialogInExpertModeAfterIt) {
  TempHome home;
  auto held = ShowWhileAFetchRuns(home);
  ASSERT_NE(held, nullptr);
  ASSERT_FALSE(View()->CanHandle());
  HICommand settings = {};
  settings.commandID = 'NClr';
  EXPECT_EQ(View()->ProcessCommandEvent(settings), noErr);
  EXPECT_EQ(SysBeepCount(), 1u);
  EXPECT_EQ(View()->ExpertDialog()->getWindow(), nullptr);
  EXPECT_EQ(GetControl32BitValue(mDialog->Control('sRd1', 302)), 0);

  held->Release();
  ASSERT_TRUE(RunUntil([this] { return View()->CanHandle(); }, 60));
  EXPECT_EQ(View()->ProcessCommandEvent(settings), noErr);
  EXPECT_EQ(SysBeepCount(), 1u);
  WindowRef expert = View()->ExpertDialog()->getWindow();
  ASSERT_NE(expert, nullptr);
  EXPECT_TRUE(IsWindowVisible(expert));
  EXPECT_EQ(GetControl32BitValue(mDialog->Control('sRd1', 302)), 1);
  int mode = 0;
  mPane->Data()->GetColorModeValue(mode);
  EXPECT_EQ(mode, UI_Panel::kExpertMode);
}

TEST_F(HuevantaViewTest, UpdateReadsTheServerOnTheWorkerWhileTheDialogStaysUp) {
  TempHome home;
  ASSERT_TRUE(ShowTwoWay(home));
  HICommand settings = {};
  settings.commandID = 'NClr';
  View()->ProcessCommandEvent(settings);
  UI_ExpertColor* dialog = View()->ExpertDialog();
  WindowRef expert = dialog->getWindow();
  ASSERT_NE(expert, nullptr);
  HuevantaItemList* list = dialog->getExpertColorItemsList();
  ASSERT_NE(list, nullptr);
  HuevantaItem* source = list->findByKeyword("*NVRGBOverride");
  ASSERT_NE(source, nullptr);
  ASSERT_STREQ(source->getValueKeyword(), "ADOBE");
  // The server's default RGB source is sRGB from now on: Update reads it, then applies the defaults.
  std::string text = ServerDescriptionText(0, "");
  std::string const adobe = "<key>Default</key><string>ADOBE</string>";
  ASSERT_NE(text.find(adobe), std::string::npos);
  text.replace(text.find(adobe), adobe.size(), "<key>Default</key><string>SRGB</string>");
  TempFile changed("changed-server.plist", text);
  ASSERT_GT(kcore_setDescriptionFiles(changed.path().c_str()), 0);
  {
    // A main thread that waited for the server would be held until the watchdog freed it, and find no fetch.
    HeldServerCalls held;
    ASSERT_EQ(ScriptedUser::ClickCommand(expert, UI_ExpertColor::kUpdateCommand), noErr);
    HIDrainMainEventQueue();
    EXPECT_TRUE(mPane->Data()->GetExpertColorFeatures()->isFetchRunning());
    EXPECT_TRUE(View()->FetchWithProgress());
    EXPECT_FALSE(View()->CanHandle());
    // The pane's chasing arrows show the fetch; the dialog stays up and takes its commands.
    ASSERT_NE(View()->Progress(), nullptr);
    ASSERT_NE(View()->Progress()->arrows(), nullptr);
    EXPECT_TRUE(RunUntil([this] { return IsControlVisible(View()->Progress()->arrows()->arrows()); }, 4));
    EXPECT_TRUE(IsWindowVisible(expert));
    EXPECT_EQ(SysBeepCount(), 0u);
    // One read at a time: a second Update beeps.
    ASSERT_EQ(ScriptedUser::ClickCommand(expert, UI_ExpertColor::kUpdateCommand), noErr);
    HIDrainMainEventQueue();
    EXPECT_EQ(SysBeepCount(), 1u);
  }
  ASSERT_TRUE(RunUntil([this] { return View()->CanHandle() && !View()->FetchWithProgress(); }, 60));
  EXPECT_EQ(mPane->Data()->GetHuevantaErr(), 0u);
  // The same window, list and items, brought up to date and set to the server's defaults.
  EXPECT_EQ(dialog->getWindow(), expert);
  EXPECT_TRUE(IsWindowVisible(expert));
  ASSERT_EQ(dialog->getExpertColorItemsList(), list);
  ASSERT_EQ(list->findByKeyword("*NVRGBOverride"), source);
  EXPECT_STREQ(source->getValueKeyword(), "SRGB");
  EXPECT_EQ(GetControl32BitValue(dialog->getHuevantaUIControl(1)), source->getValue());
  // Cancel goes back to what the items held when the dialog was shown.
  ASSERT_EQ(ScriptedUser::ClickCommand(expert, 'not!'), noErr);
  HIDrainMainEventQueue();
  EXPECT_STREQ(source->getValueKeyword(), "ADOBE");
}

TEST_F(HuevantaViewTest, StandardAndGrayscaleResetTheExpertSettingsExpertKeepsThem) {
  TempHome home;
  ASSERT_TRUE(Build(ColorShape()));
  ASSERT_TRUE(OpenAndSettle());
  HuevantaItemList* list = mPane->Data()->GetExpertColorFeaturesList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(View()->ExpertDialog()->getExpertColorItemsList(), list);
  HuevantaItem* simulation = list->findByKeyword("*NVSimulation");
  ASSERT_NE(simulation, nullptr);
  struct {
    char const* mode;
    UInt32 command;
    char const* keyword;  // the expert option after the command
  } const cases[] = {{"expert", 'ExpR', "B"}, {"standard", 'StdR', "A"}, {"grayscale", 'GryR', "A"}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.mode);
    simulation->setValue(2);
    HICommand command = {};
    command.commandID = c.command;
    View()->ProcessCommandEvent(command);
    EXPECT_STREQ(simulation->getValueKeyword(), c.keyword);
  }
}

TEST_F(HuevantaViewTest, SpotColorsAndBlackOverprintInTheExpertDialogGateThePanesSeparations) {
  TempHome home;
  ColorShape shape;
  shape.popups = {};
  shape.booleans = {"NVSeparations"};
  shape.expertOptions = {{"NVSpotColors", {"ON", "OFF"}},
                         {"NVBlkOvpCtrl", {"NVBlkOvpCtrlDEF", "OFF", "TEXTONLY"}},
                         {"NVBlkOverprint", {"OFF", "ON"}}};
  ASSERT_TRUE(Build(shape));
  ASSERT_TRUE(OpenAndSettle());
  HICommand settings = {};
  settings.commandID = 'NClr';
  View()->ProcessCommandEvent(settings);
  UI_ExpertColor* dialog = View()->ExpertDialog();
  ASSERT_NE(dialog->getWindow(), nullptr);
  ControlRef separations = Slots()->ControlForKeyword("*NVSeparations");
  ASSERT_NE(separations, nullptr);
  EXPECT_TRUE(IsControlEnabled(separations));
  // Black overprint by its switch (10) or its control (12): either one that overprints keeps separations apart.
  struct {
    int item;  // 7 spot colors, 10 and 12 black overprint
    MenuItemIndex option;
    bool separationsEnabled;
  } const steps[] = {{7, 2, false}, {7, 1, true},   {12, 3, false}, {12, 2, true},
                     {12, 1, true}, {10, 2, false}, {12, 2, false}, {10, 1, true}};
  for (auto const& step : steps) {
    SCOPED_TRACE(std::to_string(step.item) + "/" + std::to_string(step.option));
    ASSERT_EQ(ScriptedUser::ChoosePopupItem(dialog->getHuevantaUIControl(step.item), step.option), noErr);
    HIDrainMainEventQueue();
    EXPECT_EQ(IsControlEnabled(separations) != 0, step.separationsEnabled);
  }
}

TEST_F(HuevantaViewTest, CancelInTheExpertDialogPutsThePanesSeparationsBack) {
  TempHome home;
  ColorShape shape;
  shape.popups = {};
  shape.booleans = {"NVSeparations"};
  shape.expertOptions = {{"NVSpotColors", {"ON", "OFF"}}, {"NVBlkOvpCtrl", {"NVBlkOvpCtrlDEF", "OFF", "TEXTONLY"}}};
  struct Choice {
    int item;  // 7 spot colors, 12 black overprint
    MenuItemIndex option;
  };
  struct {
    char const* name;
    std::vector<Choice> kept;       // chosen and kept with OK first
    std::vector<Choice> cancelled;  // chosen in the showing that Cancel closes
    bool separationsEnabled;        // before that showing and after its Cancel
  } const cases[] = {
      {"spot colors off, cancelled", {}, {{7, 2}}, true},
      {"an overprint, cancelled", {}, {{12, 3}}, true},
      {"an overprint kept, then no overprint, cancelled", {{12, 3}}, {{12, 2}}, false},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Build(shape));
    ASSERT_TRUE(OpenAndSettle());
    UI_ExpertColor* dialog = View()->ExpertDialog();
    ControlRef separations = Slots()->ControlForKeyword("*NVSeparations");
    ASSERT_NE(separations, nullptr);
    auto choose = [dialog](std::vector<Choice> const& choices) {
      for (Choice const& choice : choices) {
        ASSERT_EQ(ScriptedUser::ChoosePopupItem(dialog->getHuevantaUIControl(choice.item), choice.option), noErr);
        HIDrainMainEventQueue();
      }
    };
    HICommand settings = {};
    settings.commandID = 'NClr';
    if (!c.kept.empty()) {
      View()->ProcessCommandEvent(settings);
      choose(c.kept);
      ASSERT_EQ(ScriptedUser::ClickCommand(dialog->getWindow(), 'ok  '), noErr);
      HIDrainMainEventQueue();
    }
    ASSERT_EQ(IsControlEnabled(separations) != 0, c.separationsEnabled);
    View()->ProcessCommandEvent(settings);
    choose(c.cancelled);
    ASSERT_EQ(ScriptedUser::ClickCommand(dialog->getWindow(), 'not!'), noErr);
    HIDrainMainEventQueue();
    EXPECT_EQ(IsControlEnabled(separations) != 0, c.separationsEnabled);
  }
}

TEST_F(HuevantaViewTest, FetchGateBeepsOncePerPaneClickAndLetsPrintThrough) {
  TempHome home;
  auto held = ShowWhileAFetchRuns(home);
  ASSERT_NE(held, nullptr);
  ASSERT_FALSE(View()->CanHandle());
  ASSERT_TRUE(View()->BIDIEnabled());

  ControlRef brightness = Slots()->ControlForKeyword("*NVBrightness");
  ASSERT_NE(brightness, nullptr);
  long const before = GetControl32BitValue(brightness);
  for (int click = 1; click <= 3; ++click) {
    ScriptedUser::Click(brightness);
    EXPECT_EQ(SysBeepCount(), static_cast<UInt32>(click));
  }
  EXPECT_EQ(GetControl32BitValue(brightness), before);

  // The dialog's own button is no control of the pane: no beep, and its command goes out.
  static int printed = 0;
  printed = 0;
  EventTypeSpec const commandEvent = {kEventClassCommand, kEventCommandProcess};
  EventHandlerRef printHandler = nullptr;
  InstallEventHandler(
      GetWindowEventTarget(mDialog->window()),
      [](EventHandlerCallRef, EventRef event, void*) -> OSStatus {
        HICommand command = {};
        GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
        if (command.commandID == kHICommandOK) ++printed;
        return eventNotHandledErr;
      },
      1, &commandEvent, nullptr, &printHandler);
  ScriptedUser::Click(mDialog->printButton());
  HIDrainMainEventQueue();
  EXPECT_EQ(SysBeepCount(), 3u);
  EXPECT_EQ(printed, 1);
  RemoveEventHandler(printHandler);

  held->Release();
  ASSERT_TRUE(RunUntil([this] { return View()->CanHandle(); }, 60));
  EXPECT_EQ(mPane->Data()->GetHuevantaErr(), 0u);
  EXPECT_NE(mPane->Data()->GetExpertColorFeaturesList(), nullptr);
}

TEST_F(HuevantaViewTest, ShowDuringTheFirstFetchEndsEnabled) {
  TempHome home;
  // The first fetch runs silently from Initialize; a Show may land in it or after it.
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE(run);
    mPane.reset();
    mDialog.reset();
    HIResetToolbox();
    mDialog = std::make_unique<DialogWindow>();
    ASSERT_TRUE(Build(ColorShape()));
    EXPECT_TRUE(OpenAndSettle());
    EXPECT_TRUE(IsControlEnabled(View()->SettingsButton()));
  }
}

TEST_F(HuevantaViewTest, RepeatedShowHideAndRebuildKeepOneHandlerSetAndOneAlert) {
  TempHome home;
  // A listed address that no server answers: the two-way fetch fails.
  UseServer(home, "nowhere.example", 0);
  ASSERT_TRUE(Build(ColorShape()));
  SetControlVisibility(mDialog->userPane(), true, false);
  ScriptedUser::SetUnansweredPolicy(ScriptedUser::kPressDefaultButton);
  mPane->Open();
  std::size_t const handlers = View()->InstalledHandlerCount();
  ASSERT_GT(handlers, 0u);
  // The fetch fails before the pane is opened again, which then takes its end (and its alert) at once,
  // while the two-way commands of both Opens are still queued.
  ExpertColorFeatures* features = mPane->Data()->GetExpertColorFeatures();
  ASSERT_NE(features, nullptr);
  ASSERT_TRUE(WaitWithoutEvents([features] { return !features->isFetchRunning(); }, 30));
  mPane->Open();
  EXPECT_EQ(View()->InstalledHandlerCount(), handlers);
  ASSERT_TRUE(RunUntil([this] { return View()->CanHandle() && !View()->FetchWithProgress(); }, 30));
  RunUntil([] { return false; }, 0.2);
  EXPECT_EQ(ScriptedUser::DialogHistory().size(), 1u);
  EXPECT_FALSE(View()->BIDIEnabled());

  for (int round = 0; round < 3; ++round) {
    mPane->Close();
    EXPECT_EQ(View()->InstalledHandlerCount(), 0u);
    mPane->Open();
    EXPECT_EQ(View()->InstalledHandlerCount(), handlers);
    EXPECT_EQ(mPane->Sync(mSession->get(), true), noErr);
    EXPECT_EQ(View()->InstalledHandlerCount(), handlers);
    ASSERT_TRUE(RunUntil([this] { return View()->CanHandle(); }, 30));
  }
  EXPECT_EQ(ScriptedUser::DialogHistory().size(), 1u);
  TakeJobTicket(mSession->get());
}

TEST_F(HuevantaViewTest, RebuildKeepsTheStoredTwoWayFlag) {
  TempHome home;
  ASSERT_TRUE(ShowTwoWay(home));
  ASSERT_EQ(mPane->Sync(mSession->get(), true), noErr);
  EXPECT_TRUE(View()->BIDIEnabled());
  EXPECT_TRUE(RunUntil([this] { return View()->CanHandle(); }, 60));
  EXPECT_FALSE(View()->FetchWithProgress());
  TakeJobTicket(mSession->get());
}

TEST_F(HuevantaViewTest, AddressChangedDuringAFetchIsFetchedAfterIt) {
  TempHome home;
  UseServer(home, "color.example", 0);
  ASSERT_TRUE(Build(ColorShape()));
  HeldServerCalls held;
  Show();
  ASSERT_FALSE(View()->CanHandle());
  // Two-way off while the server fetch runs: kept at once, fetched from the PPD when the fetch ends.
  View()->AddressPanel()->setCheckBoxState(false);
  HIDrainMainEventQueue();
  held.Release();
  ASSERT_TRUE(RunUntil([this] { return View()->CanHandle() && !View()->FetchWithProgress(); }, 60));
  EXPECT_FALSE(View()->BIDIEnabled());
  HuevantaItemList* list = mPane->Data()->GetExpertColorFeaturesList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->findByKeyword("*NVSimulationBidi"), nullptr);
  std::ifstream stored(home.AddressList());
  std::string const text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<false/>"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(HuevantaViewTest, FetchEndingWhileHiddenIsTakenAtTheNextShow) {
  TempHome home;
  UseServer(home, "color.example", 0);
  ASSERT_TRUE(Build(ColorShape()));
  HeldServerCalls held;
  Show();
  ASSERT_TRUE(View()->FetchWithProgress());
  mPane->Close();
  held.Release();
  // Its completion reaches no handler while the pane is hidden.
  ASSERT_TRUE(RunUntil([this] { return !mPane->Data()->GetExpertColorFeatures()->isFetchRunning(); }, 60));
  EXPECT_FALSE(View()->CanHandle());
  mPane->Open();
  EXPECT_TRUE(RunUntil([this] { return View()->CanHandle() && !View()->FetchWithProgress(); }, 60));
  EXPECT_NE(mPane->Data()->GetExpertColorFeaturesList(), nullptr);
}

}  // namespace

namespace {

// The texts of the alerts seen so far that carry `line1`.
std::vector<std::vector<std::string>> AlertsSaying(char const* line1) {
  std::vector<std::vector<std::string>> alerts;
  for (ScriptedUser::DialogRecord const& dialog : ScriptedUser::DialogHistory())
    if (!dialog.texts.empty() && dialog.texts[0] == line1) alerts.push_back(dialog.texts);
  return alerts;
}

TEST_F(HuevantaViewTest, AnAddressListThatHeldNoListIsKeptWhenTheFirstAddressIsStored) {
  TempHome home;
  WriteBytes(home.AddressList(), "Color Printer: 10.0.0.9");
  ASSERT_TRUE(Build(ColorShape()));
  ASSERT_TRUE(OpenAndSettle());
  ScriptedUser::QueueDialogEntry({'paed', 0}, "10.0.0.9", kHICommandOK);
  ASSERT_EQ(ScriptedUser::Click(mDialog->Control('bidi', 10)), noErr);
  HIDrainMainEventQueue();
  EXPECT_EQ(AlertsSaying("Your printer address list could not be read, so a new one was started."),
            (std::vector<std::vector<std::string>>{
                {"Your printer address list could not be read, so a new one was started.",
                 "The old file was kept in your Preferences folder as NUV.KorvellPrinter.plist.unreadable. It could "
                 "not be read: XML parser error: No document element found at byte 23."}}));
  EXPECT_EQ(FileBytes(home.AddressList() + ".unreadable"), "Color Printer: 10.0.0.9");
  NUVKorvellPrinterPList stored;
  EXPECT_EQ(Text(stored.Find(CFSTR("Color Printer"))), "10.0.0.9");
  RunUntil([this] { return View()->CanHandle(); }, 30);
}

constexpr char kAddressNotSaved[] = "The printer address could not be saved in your preferences.";

TEST_F(HuevantaViewTest, ATwoWaySettingThatCannotBeSavedIsTold) {
  TempHome home;
  // Listed at an address no server answers, two-way off.
  home.StoreAddress(kColorPrinter, "10.0.0.9", false);
  ASSERT_TRUE(Build(ColorShape()));
  ASSERT_TRUE(OpenAndSettle());
  {
    // The fetch that the click starts waits until the disk has room again: only the click's own save fails.
    HeldServerCalls held;
    {
      FullDisk full;
      ASSERT_TRUE(full.Active());
      ASSERT_EQ(ScriptedUser::Click(mDialog->Control('bidi', 10)), noErr);
      HIDrainMainEventQueue();
    }
    EXPECT_TRUE(View()->BIDIEnabled());
    EXPECT_EQ(AlertsSaying(kAddressNotSaved).size(), 1u);
  }
  // 10.0.0.9 answers nothing: two-way mode goes off, and that save has room.
  ASSERT_TRUE(RunUntil([this] { return View()->CanHandle() && !View()->BIDIEnabled(); }, 30));
  EXPECT_EQ(AlertsSaying(kAddressNotSaved).size(), 1u);
  EXPECT_EQ(AlertsSaying("Print server error").size(), 1u);
}

TEST_F(HuevantaViewTest, AFetchThatFailsOnAFullDiskTellsEachFaultOnce) {
  TempHome home;
  home.StoreAddress(kColorPrinter, "10.0.0.9", false);
  ASSERT_TRUE(Build(ColorShape()));
  ASSERT_TRUE(OpenAndSettle());
  {
    FullDisk full;
    ASSERT_TRUE(full.Active());
    ASSERT_EQ(ScriptedUser::Click(mDialog->Control('bidi', 10)), noErr);
    HIDrainMainEventQueue();
    // The failed fetch turns two-way mode off, and that save fails for the same full disk.
    ASSERT_TRUE(RunUntil([this] { return View()->CanHandle() && !View()->BIDIEnabled(); }, 30));
  }
  EXPECT_EQ(AlertsSaying(kAddressNotSaved).size(), 1u);
  EXPECT_EQ(AlertsSaying("Print server error").size(), 1u);
}

// The texts of a popup's menu items.
std::vector<std::string> MenuTexts(ControlRef popup) {
  std::vector<std::string> texts;
  MenuRef menu = GetControlPopupMenuHandle(popup);
  for (UInt16 i = 1; menu != nullptr && i <= CountMenuItems(menu); ++i) {
    CFStringRef text = nullptr;
    if (CopyMenuItemTextAsCFString(menu, i, &text) != noErr) continue;
    auto owned = CFRef<CFStringRef>::Adopt(text);
    texts.push_back(Text(text));
  }
  return texts;
}

// The text of a popup's chosen menu item.
std::string ChosenItemText(ControlRef popup) {
  CFStringRef chosen = nullptr;
  if (popup == nullptr ||
      CopyMenuItemTextAsCFString(GetControlPopupMenuHandle(popup),
                                 static_cast<MenuItemIndex>(GetControl32BitValue(popup)), &chosen) != noErr)
    return "<none>";
  auto owned = CFRef<CFStringRef>::Adopt(chosen);
  return Text(chosen);
}

TEST_F(HuevantaViewTest, TheExpertDialogShowsAServersFrenchJapaneseAndRussianAsItWroteInEveryEncoding) {
  // Titles and chosen values keep every character the server's encoding holds, also those the application's
  // own encoding (Mac Roman) lacks.
  TempHome home;
  TempDir folder("international");
  home.StoreAddress(kColorPrinter, "international.example", true);
  for (ServerEncodingCase const& kind : ServerEncodingCases()) {
    SCOPED_TRACE(kind.name);
    ColorShape shape;
    shape.deviceLinks = true;
    UI_ExpertColor* expert = ShowExpertDialog(folder.Write("international.plist", InternationalServer(kind)), shape);
    ASSERT_NE(expert, nullptr);
    // The simulation's, the RGB source's and the output profile's titles and chosen values.
    EXPECT_EQ(StaticText(expert->getHuevantaUITitle(kNVSimulationIdx)), "Simulation presse é:");
    EXPECT_EQ(ChosenItemText(expert->getHuevantaUIControl(kNVSimulationIdx)), "Presse européenne");
    EXPECT_EQ(StaticText(expert->getHuevantaUITitle(kNVRGBOverrideIdx)), "Source RVB:");
    // A title too long for its place is cut with an ellipsis.
    EXPECT_PRED2(ShowsWholeOrCut, StaticText(expert->getHuevantaUITitle(kNVOutProfileIdx)),
                 AsSent("Profil de sortie 出力 Выход 🎯:", kind.wholeText));
    EXPECT_EQ(ChosenItemText(expert->getHuevantaUIControl(kNVOutProfileIdx)),
              AsSent("Presse 印刷機 Пресс 🖨", kind.wholeText));
    // The device link between the chosen RGB source and output profile, by its name.
    std::string const link = AsSent("Lien sRGB vers presse européenne 印刷 Пресс 🔗", kind.wholeText);
    EXPECT_EQ(expert->rgbDeviceLinkName(), link);
    ControlID const captionID = {'dev1', 0};
    ControlRef caption = nullptr;
    ASSERT_EQ(GetControlByID(expert->getWindow(), &captionID, &caption), noErr);
    EXPECT_PRED2(ShowsWholeOrCut, StaticText(caption), "Device link in use: " + link);
    // The next case's pane in a dialog of its own.
    mPane.reset();
    mDialog = std::make_unique<DialogWindow>();
  }
}

TEST_F(HuevantaViewTest, AnOptionThePPDStandsInForShowsThePPDsOwnNames) {
  // The server's simulation default is none of its values: the PPD's own popup stands in, and the dialog
  // offers its options by their names, not the server's.
  TempHome home;
  TempDir folder("international");
  home.StoreAddress(kColorPrinter, "international.example", true);
  std::string server = InternationalServer(ServerEncodingCases().front());
  std::string const simulationDefault = "<key>Default</key><string>EUROPÉEN</string>";
  server.replace(server.find(simulationDefault), simulationDefault.size(), "<key>Default</key><string>AUTRE</string>");
  UI_ExpertColor* expert = ShowExpertDialog(folder.Write("international.plist", server), ColorShape());
  ASSERT_NE(expert, nullptr);
  ControlRef simulation = expert->getHuevantaUIControl(kNVSimulationIdx);
  ASSERT_NE(simulation, nullptr);
  EXPECT_EQ(MenuTexts(simulation), (std::vector<std::string>{"NVSimulation A", "NVSimulation B"}));
  EXPECT_EQ(ChosenItemText(simulation), "NVSimulation A");
}

}  // namespace
