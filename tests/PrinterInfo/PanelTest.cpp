// The printer info panel: refreshes on the worker thread, the address entry, and the panel's handlers.
// These tests start worker threads; they also run under ThreadSanitizer.
#include <ApplicationServices/QDRecording.h>
#include <Carbon/HIViewInspection.h>
#include <Carbon/ScriptedUser.h>
#include <Carbon/Sound.h>
#include <gtest/gtest.h>
#include <kcore/SimulatedServer.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ControlEvents.h"
#include "CustomCarbonEvent.h"
#include "NUVKorvellPrinterPList.h"
#include "PanelFixture.h"
#include "PrinterInfoProgressHandler.h"
#include "PrinterInfoThread.h"
#include "UI_ChasingArrows.h"
#include "UI_IPAddressPanel.h"
#include "UI_PrinterInfo.h"

namespace {

class PrinterInfoPanelTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    ScriptedUser::ClearDialogHistory();
    SysBeepResetCount();
  }
  UI_Panel& Make() { return MakePanel(); }

  std::string StatusText() const { return StaticText(window_->Control('StaT', 1002)); }
  ControlRef RefreshButton() const { return window_->Control('cUpd', 1000); }
  int VisibleIcon() const {
    for (int n = 0; n < 4; ++n) {
      if (IsControlVisible(window_->Control('Stat', n))) return n;
    }
    return -1;
  }
  // Posts a command to the window as a menu or another handler would.
  void PostCommand(UInt32 commandID) const {
    HICommand command{};
    command.commandID = commandID;
    CustomCarbonEvent event(command, window_->window(), kEventClassCommand, kEventCommandProcess);
    event.send(nullptr, 2);
  }
  int SummaryLineCount() const { return static_cast<int>(SummaryLines().size()); }
  int TonerBarsRedrawn(UI_Panel const& panel) const {
    return ::TonerBarsRedrawn(window_->window(), panel.StatusArea());
  }
  // The panel shown without a stored address, its question cancelled: two-way mode is off. A refresh of
  // `host` is then started as the Refresh button would.
  UI_Panel& RefreshWithTwoWayOff(char const* host) {
    UI_Panel& panel = Make();
    ScriptedUser::QueueDialogCommand(kHICommandCancel);
    panel.Show();
    HIDrainMainEventQueue();
    ScriptedUser::ClearDialogHistory();
    panel.View()->SetAddress(host);
    panel.UpdatePrinterInfoUI();
    return panel;
  }
};

TEST_F(PrinterInfoPanelTest, ShowWithoutAStoredAddressAsksForOneAndStartsNoRefresh) {
  UI_Panel& panel = Make();
  ScriptedUser::QueueDialogCommand(kHICommandCancel);
  panel.Show();
  HIDrainMainEventQueue();
  EXPECT_EQ(panel.Worker(), nullptr);
  EXPECT_EQ(panel.RefreshNumber(), 0u);
  auto const dialogs = ScriptedUser::DialogHistory();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, "Two-Way Communication");
  EXPECT_FALSE(IsControlEnabled(RefreshButton()));
  EXPECT_EQ(VisibleIcon(), -1);
}

TEST_F(PrinterInfoPanelTest, AnEnteredAddressIsStoredWithTheTwoWayFlagKeptAndRefreshes) {
  home_.StoreAddress("Test Printer", "plain.example", true);
  UI_Panel& panel = Make();
  panel.Show();
  ASSERT_TRUE(WaitForRefresh(*window_));
  EXPECT_EQ(StatusText(), "Ready to print");
  EXPECT_EQ(VisibleIcon(), 3);

  // The dialog shows the stored address: the user erases it and types the new one.
  QueueAddressReplacement("plain.example", "alarm.example");
  ASSERT_EQ(ScriptedUser::ClickByID(window_->window(), ControlID{'conf', 10}), noErr);
  ASSERT_TRUE(WaitForRefresh(*window_));
  EXPECT_EQ(StatusText(), "Paper jam in tray 2");
  EXPECT_EQ(VisibleIcon(), 0);
  // The Configure button's own command after its click opens no second dialog.
  EXPECT_EQ(ScriptedUser::DialogHistory().size(), 1u);

  NUVKorvellPrinterPList stored;
  EXPECT_EQ(Text(stored.Find(CFSTR("Test Printer"))), "alarm.example");
  EXPECT_TRUE(stored.getIPEnabled(CFSTR("Test Printer")));
}

TEST_F(PrinterInfoPanelTest, AHitOnConfigureAndTheButtonsCommandOpenTheAddressDialogOnce) {
  home_.StoreAddress("Test Printer", "plain.example", false);
  UI_Panel& panel = Make();
  panel.Show();
  ASSERT_TRUE(WaitForRefresh(*window_));
  ScriptedUser::ClearDialogHistory();
  // A click tracked by the dialog: the button's hit, then the command it carries.
  ControlRef configure = window_->Control('conf', 10);
  ASSERT_NE(configure, nullptr);
  SendControlHit(configure);
  HICommandExtended command{};
  command.attributes = kHICommandFromControl;
  command.commandID = kConfigureCommand;
  command.source.control = configure;
  SendCommandToControl(configure, command);
  HIDrainMainEventQueue();
  EXPECT_EQ(ScriptedUser::DialogHistory().size(), 1u);
}

TEST_F(PrinterInfoPanelTest, ShowTakesTheAddressAnotherPaneStoredMeanwhile) {
  UI_Panel& panel = Make();
  // No address yet: the pane asks, and the user cancels.
  ScriptedUser::QueueDialogCommand(kHICommandCancel);
  panel.Show();
  HIDrainMainEventQueue();
  panel.Hide();
  // The user enters the printer's address in the color pane of the same dialog, then comes back.
  home_.StoreAddress("Test Printer", "plain.example", true);
  ScriptedUser::ClearDialogHistory();
  panel.Show();
  ASSERT_TRUE(WaitForRefresh(*window_));
  EXPECT_EQ(StatusText(), "Ready to print");
  EXPECT_TRUE(ScriptedUser::DialogHistory().empty());
}

TEST_F(PrinterInfoPanelTest, TheAddressPanelHasRoomForItsCaptionAndTheWholeAddress) {
  home_.StoreAddress("Test Printer", "plain.example", false);
  Make();
  ControlRef configure = window_->Control('conf', 10);
  ASSERT_NE(configure, nullptr);
  ControlRef panel = nullptr;
  ASSERT_EQ(GetSuperControl(configure, &panel), noErr);
  // Switch, separator, caption, address and Configure, in that order.
  UInt16 count = 0;
  CountSubControls(panel, &count);
  ASSERT_EQ(count, 5);
  Rect parts[5];
  for (UInt16 n = 1; n <= count; ++n) {
    ControlRef part = nullptr;
    ASSERT_EQ(GetIndexedSubControl(panel, n, &part), noErr);
    GetControlBounds(part, &parts[n - 1]);
  }
  Rect const &caption = parts[2], &address = parts[3], &button = parts[4];
  Rect overlap;
  EXPECT_FALSE(SectRect(&caption, &address, &overlap));
  EXPECT_FALSE(SectRect(&address, &button, &overlap));
  // "Printer address:" on one line, and room for a host name longer than this one.
  EXPECT_GE(caption.right - caption.left, 120);
  EXPECT_GE(address.right - address.left, 180);
  // Nothing of the status area lies under the panel.
  Rect area;
  GetControlBounds(panel, &area);
  for (ControlID id : {ControlID{'StaT', 1000}, ControlID{'cUpd', 1000}, ControlID{'StaT', 1001},
                       ControlID{'TonR', 1000}, ControlID{'TraY', 1000}}) {
    ControlRef control = window_->Control(id.signature, id.id);
    ASSERT_NE(control, nullptr);
    Rect r;
    GetControlBounds(control, &r);
    EXPECT_FALSE(SectRect(&area, &r, &overlap)) << id.id;
  }
}

TEST_F(PrinterInfoPanelTest, OneClickOnRefreshStartsExactlyOneRefresh) {
  home_.StoreAddress("Test Printer", "plain.example", false);
  UI_Panel& panel = Make();
  panel.Show();
  ASSERT_TRUE(WaitForRefresh(*window_));
  uint32_t const before = panel.RefreshNumber();

  ASSERT_EQ(ScriptedUser::ClickByID(window_->window(), ControlID{'cUpd', 1000}), noErr);
  HIDrainMainEventQueue();
  EXPECT_EQ(panel.RefreshNumber(), before + 1);
  ASSERT_TRUE(WaitForRefresh(*window_));
  EXPECT_EQ(panel.RefreshNumber(), before + 1);

  // Other status controls carry the number 1000 too; they are not the button.
  for (ControlRef other : {window_->Control('TraY', 1000), window_->Control('UseR', 1000)}) {
    EXPECT_EQ(panel.ProcessControlHit(nullptr, other), eventNotHandledErr);
  }
  EXPECT_EQ(panel.RefreshNumber(), before + 1);
}

TEST_F(PrinterInfoPanelTest, ARefreshDuringAQueryWaitsForItAndIgnoresItsCompletion) {
  home_.StoreAddress("Test Printer", "slow.example", false);
  UI_Panel& panel = Make();
  panel.Show();
  uint32_t const first = panel.RefreshNumber();
  ASSERT_NE(panel.Worker(), nullptr);

  // Refresh from the menu while the button is disabled: the running query is waited for, and its
  // completion, queued meanwhile, must not redraw or enable anything while the second one runs.
  PostCommand(kRefreshCommand);
  HIDrainMainEventQueue();
  EXPECT_EQ(panel.RefreshNumber(), first + 1);
  EXPECT_FALSE(IsControlEnabled(RefreshButton()));
  EXPECT_EQ(VisibleIcon(), -1);
  EXPECT_EQ(StatusText(), "");

  ASSERT_TRUE(WaitForRefresh(*window_));
  EXPECT_EQ(StatusText(), "Warming up");
  EXPECT_EQ(SummaryLineCount(), 4);
  EXPECT_TRUE(ScriptedUser::DialogHistory().empty());
}

TEST_F(PrinterInfoPanelTest, RedrawAndSummaryWhileASlowQueryRuns) {
  home_.StoreAddress("Test Printer", "slow.example", false);
  UI_Panel& panel = Make();
  panel.Show();
  UI_PrinterInfo* view = panel.View();
  ASSERT_NE(view, nullptr);
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int rounds = 0;
  while (!IsControlEnabled(RefreshButton()) && std::chrono::steady_clock::now() < deadline) {
    view->UpdateUI(data_->Status());
    Draw1Control(panel.StatusArea());
    SummaryLineCount();
    HIDrainMainEventQueue();
    ++rounds;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GT(rounds, 1);
  EXPECT_TRUE(IsControlEnabled(RefreshButton()));
  EXPECT_EQ(SummaryLineCount(), 4);
  EXPECT_EQ(StaticText(window_->Control(0, 500)), "C");
}

TEST_F(PrinterInfoPanelTest, ShowAndHideRepeatedLeaveOneHandlerOnTheWindowAndOneOnTheButton) {
  home_.StoreAddress("Test Printer", "plain.example", false);
  UI_Panel& panel = Make();
  EventTargetRef windowTarget = GetWindowEventTarget(window_->window());
  EventTargetRef buttonTarget = GetControlEventTarget(RefreshButton());
  // The first Show also makes the progress reporter, whose handler stays on the window.
  panel.Show();
  ASSERT_TRUE(WaitForRefresh(*window_));
  panel.Hide();
  ItemCount const hidden = HIInspectCountEventHandlers(windowTarget);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    panel.Show();
    panel.Show();
    EXPECT_EQ(HIInspectCountEventHandlers(windowTarget), hidden + 1);
    EXPECT_EQ(HIInspectCountEventHandlers(buttonTarget), 1u);
    ASSERT_TRUE(WaitForRefresh(*window_));
    panel.Hide();
    EXPECT_EQ(HIInspectCountEventHandlers(windowTarget), hidden);
    EXPECT_EQ(HIInspectCountEventHandlers(buttonTarget), 0u);
    EXPECT_FALSE(IsControlVisible(panel.StatusArea()));
  }
}

// An unreachable server, and one that leaves a read of its status unanswered, are shown alike; the one alert says
// which of the two happened.
struct UnreachableCase {
  char const* name;
  char const* host;
  char const* failing;  // an operation of the server that fails, or null
  OSStatus status;      // what it fails with
  bool answered;        // the server answered the connection
};

void PrintTo(UnreachableCase const& c, std::ostream* out) { *out << c.name; }

class UnreachableServerTest : public PrinterInfoPanelTest, public ::testing::WithParamInterface<UnreachableCase> {
 protected:
  void TearDown() override {
    kcore_injectFailure(nullptr, 0);
    PrinterInfoPanelTest::TearDown();
  }
};

TEST_P(UnreachableServerTest, ShowsTheGreyIconAndOneAlertThatSaysWhatHappened) {
  UnreachableCase const& c = GetParam();
  if (c.failing) kcore_injectFailure(c.failing, c.status);
  home_.StoreAddress("Test Printer", c.host, false);
  UI_Panel& panel = Make();
  panel.Show();
  ASSERT_TRUE(WaitForRefresh(*window_));
  HIDrainMainEventQueue();
  auto const dialogs = ScriptedUser::DialogHistory();
  ASSERT_EQ(dialogs.size(), 1u);
  std::vector<std::string> const told =
      c.answered ? std::vector<std::string>{"The print server could not report the printer's status.",
                                            "Try again with Refresh, or check the address with Configure…"}
                 : std::vector<std::string>{"The print server at the printer address did not answer.",
                                            "Check the address with Configure…, or try again with Refresh."};
  EXPECT_EQ(dialogs[0].texts, told);
  EXPECT_EQ(SysBeepCount(), 1u);
  EXPECT_EQ(VisibleIcon(), 1);
  EXPECT_EQ(StatusText(), "");
  EXPECT_EQ(SummaryLineCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    NoAnswer, UnreachableServerTest,
    ::testing::Values(UnreachableCase{"Unreachable", "nowhere.example", nullptr, 0, false},
                      UnreachableCase{"ConnectTimedOut", "plain.example", "INIT_connect", -4, false},
                      UnreachableCase{"ValuesUnread", "plain.example", "ATTR_getAttributeValues", -23, true},
                      UnreachableCase{"AttributeSessionUnopened", "plain.example", "ATTR_openSession", -23, true},
                      UnreachableCase{"DeviceNamesUnread", "plain.example", "DEV_getPrettyDeviceNameList", -4, true},
                      UnreachableCase{"MessagesUnread", "plain.example", "DEV_getMessages", -23, true}),
    [](::testing::TestParamInfo<UnreachableCase> const& info) { return info.param.name; });

TEST_F(PrinterInfoPanelTest, SwitchingTwoWayOffResetsTheViewAndStartsNoRefresh) {
  UI_Panel& panel = RefreshWithTwoWayOff("plain.example");
  ASSERT_TRUE(WaitForRefresh(*window_));
  ASSERT_EQ(VisibleIcon(), 3);
  ASSERT_TRUE(IsControlVisible(window_->Control(0, 130)));
  ASSERT_FALSE(panel.AddressPanel()->isBidiMode());

  PostCommand(kBidiModeChangedCommand);
  HIDrainMainEventQueue();
  EXPECT_EQ(panel.Worker(), nullptr);
  EXPECT_EQ(VisibleIcon(), -1);
  EXPECT_FALSE(IsControlEnabled(RefreshButton()));
  EXPECT_FALSE(IsControlVisible(window_->Control(0, 130)));
  EXPECT_FALSE(IsControlVisible(window_->Control(0, 200)));
  EXPECT_EQ(SummaryLineCount(), 0);
}

TEST_F(PrinterInfoPanelTest, ARefreshCaptionsTheArrowsWithCodes1And8AndKeepsTheCaptionForCode5) {
  home_.StoreAddress("Test Printer", "plain.example", false);
  UI_Panel& panel = Make();
  panel.Show();
  ASSERT_NE(panel.Progress(), nullptr);
  UI_ChasingArrows* arrows = panel.Progress()->Arrows();
  ASSERT_NE(arrows, nullptr);

  // The worker's reports wait in the queue: a handler installed now sees each one first and notes what
  // the arrows showed before it, that is, after the report before it.
  struct Seen {
    UInt32 attributes;
    std::string caption;
    bool shown;
  };
  struct Watch {
    UI_ChasingArrows* arrows;
    std::vector<Seen> seen;
  } watch{arrows, {}};
  auto const note = [](EventHandlerCallRef, EventRef event, void* data) -> OSStatus {
    auto* w = static_cast<Watch*>(data);
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
    w->seen.push_back(
        {command.attributes, StaticText(w->arrows->captionControl()), IsControlVisible(w->arrows->arrows()) != 0});
    return eventNotHandledErr;
  };
  EventTypeSpec const progress = {kProgressEventClass, kProgressEventKind};
  EventHandlerUPP upp = NewEventHandlerUPP(note);
  EventHandlerRef handler = nullptr;
  ASSERT_EQ(InstallEventHandler(GetWindowEventTarget(window_->window()), upp, 1, &progress, &watch, &handler), noErr);
  ASSERT_TRUE(WaitForRefresh(*window_));
  RemoveEventHandler(handler);
  DisposeEventHandlerUPP(upp);

  // Started (code 1), updated (8), updated (5, no caption of its own), ended.
  ASSERT_EQ(watch.seen.size(), 4u);
  UInt32 const attributes[] = {kProgressStarted, kProgressUpdated, kProgressUpdated, kProgressEnded};
  std::string const connecting = "Connecting to the print server\u2026";
  std::string const reading = "Reading the printer status\u2026";
  Seen const after[] = {{0, connecting, true}, {0, reading, true}, {0, reading, true}};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(watch.seen[k].attributes, attributes[k]) << k;
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(watch.seen[k + 1].caption, after[k].caption);
    EXPECT_EQ(watch.seen[k + 1].shown, after[k].shown);
  }
  EXPECT_FALSE(IsControlVisible(arrows->arrows()));
  // Caption and arrows lie inside the pane.
  Rect pane{};
  GetControlBounds(window_->userPane(), &pane);
  for (ControlRef part : {arrows->captionControl(), arrows->arrows()}) {
    Rect bounds{};
    GetControlBounds(part, &bounds);
    EXPECT_TRUE(bounds.left >= pane.left && bounds.right <= pane.right && bounds.top >= pane.top &&
                bounds.bottom <= pane.bottom);
  }
}

TEST_F(PrinterInfoPanelTest, StoppingARefreshWaitsForTheWorkerAndDropsWhatItQueued) {
  UI_Panel& panel = RefreshWithTwoWayOff("slow.example");
  ASSERT_NE(panel.Worker(), nullptr);
  ASSERT_FALSE(panel.AddressPanel()->isBidiMode());
  // Two-way mode is switched off while the query runs.
  PostCommand(kBidiModeChangedCommand);
  HIDrainMainEventQueue();
  EXPECT_EQ(panel.Worker(), nullptr);
  auto const until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  while (std::chrono::steady_clock::now() < until) HIDrainMainEventQueue();
  EXPECT_FALSE(IsControlEnabled(RefreshButton()));
  EXPECT_EQ(VisibleIcon(), -1);
  EXPECT_EQ(SummaryLineCount(), 0);
  EXPECT_TRUE(ScriptedUser::DialogHistory().empty());
}

TEST_F(PrinterInfoPanelTest, TheWorkerHandsItsResultOverOnceAfterItEnded) {
  PrinterInfoThread worker(nullptr, "plain.example", 1);
  ASSERT_EQ(worker.run(), 0);
  // Taken at once: the query is waited for, not read half done.
  PrinterStatus const status = worker.TakeResult();
  EXPECT_TRUE(status.online);
  EXPECT_EQ(status.firstMessage, "Ready to print");
  EXPECT_EQ(status.trayCount, 3);
  EXPECT_EQ(status.tonerCount, 4);
  PrinterStatus const again = worker.TakeResult();
  EXPECT_FALSE(again.online);
  EXPECT_EQ(again.trayCount, 0);
}

TEST_F(PrinterInfoPanelTest, TheStatusAreaDrawsTheStatusOfItsOwnPanel) {
  home_.StoreAddress("Test Printer", "plain.example", false);
  UI_Panel& panel = Make();
  panel.Show();
  ASSERT_TRUE(WaitForRefresh(*window_));
  // A panel made later, on a window and data of its own, that has shown nothing.
  PaneWindow otherWindow;
  PDEData otherData(session_->get(), document_.get());
  UI_Panel other(nib_, otherWindow.userPane(), &otherData);
  ASSERT_NE(other.View(), nullptr);

  // Redrawn as when the window is uncovered: the four toner bars of the first panel's status.
  EXPECT_EQ(TonerBarsRedrawn(panel), 4);
}

TEST_F(PrinterInfoPanelTest, ARefreshShowsAndSummarizesNothingOfTheLastOneUntilItEnds) {
  home_.StoreAddress("Test Printer", "plain.example", false);
  UI_Panel& panel = Make();
  panel.Show();
  ASSERT_TRUE(WaitForRefresh(*window_));
  ASSERT_EQ(SummaryLineCount(), 4);
  ASSERT_EQ(TonerBarsRedrawn(panel), 4);

  // The new query's result is taken only with its completion, which no event has delivered yet.
  panel.UpdatePrinterInfoUI();
  EXPECT_EQ(SummaryLineCount(), 0);
  EXPECT_EQ(TonerBarsRedrawn(panel), 0);
  ASSERT_TRUE(WaitForRefresh(*window_));
  EXPECT_EQ(SummaryLineCount(), 4);
  EXPECT_EQ(TonerBarsRedrawn(panel), 4);
}

TEST_F(PrinterInfoPanelTest, AQueryThatEndsWhileThePaneIsHiddenIsSummarizedButNotDrawn) {
  home_.StoreAddress("Test Printer", "plain.example", false);
  UI_Panel& panel = Make();
  // The user moves on to another pane before the query's completion is delivered.
  panel.Show();
  panel.Hide();
  CGrafPtr port = GetWindowPort(window_->window());
  QDClearRecording(port);
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (SummaryLineCount() == 0 && std::chrono::steady_clock::now() < deadline) {
    HIDrainMainEventQueue();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The summary, asked while the pane is hidden, tells what the query found.
  EXPECT_EQ(SummaryLineCount(), 4);
  // No bar, icon or text of the status is drawn over the pane shown instead (the progress arrows are
  // only hidden, erased), and Refresh waits for the pane to be shown again.
  std::vector<QDRecordedOp> const ops = QDGetRecording(port);
  EXPECT_TRUE(
      std::all_of(ops.begin(), ops.end(), [](QDRecordedOp const& op) { return op.kind == QDOpKind::EraseRect; }))
      << ops.size() << " drawing operations";
  EXPECT_FALSE(IsControlEnabled(RefreshButton()));
  panel.Show();
  ASSERT_TRUE(WaitForRefresh(*window_));
  EXPECT_EQ(SummaryLineCount(), 4);
  EXPECT_EQ(TonerBarsRedrawn(panel), 4);
}

TEST_F(PrinterInfoPanelTest, APanelBuiltAgainOnTheSameDataStartsWithoutAStatus) {
  home_.StoreAddress("Test Printer", "plain.example", false);
  UI_Panel& panel = Make();
  panel.Show();
  ASSERT_TRUE(WaitForRefresh(*window_));
  ASSERT_EQ(SummaryLineCount(), 4);
  // The summary tells what the pane shows: the rebuilt panel has shown nothing yet.
  ASSERT_EQ(panel.ResetUI(data_.get()), noErr);
  EXPECT_EQ(SummaryLineCount(), 0);
  EXPECT_FALSE(data_->Status().online);
}

TEST_F(PrinterInfoPanelTest, HidingThePaneErasesWhatItShowsAndNoMore) {
  home_.StoreAddress("Test Printer", "four.example", false);
  UI_Panel& panel = Make();
  panel.Show();
  ASSERT_TRUE(WaitForRefresh(*window_));
  Rect shown{};
  GetControlBounds(panel.StatusArea(), &shown);
  ASSERT_TRUE(Inside(shown, PaneWindow::kReportedPane));

  // The user moves on to another pane: the status area's place is erased as the window would, no lower
  // than its four tray rows and its status line.
  CGrafPtr port = GetWindowPort(window_->window());
  QDClearRecording(port);
  panel.Hide();
  std::vector<QDRecordedOp> const ops = QDGetRecording(port);
  EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [&](QDRecordedOp const& op) {
    return op.kind == QDOpKind::EraseRect && EqualRect(&op.rect, &shown);
  }));
  for (QDRecordedOp const& op : ops) {
    Rect const drawn = DrawnBounds(op);
    EXPECT_TRUE(Inside(drawn, PaneWindow::kReportedPane))
        << drawn.top << ", " << drawn.left << " to " << drawn.bottom << ", " << drawn.right;
  }
}

TEST_F(PrinterInfoPanelTest, APanelBuiltAgainLeavesNothingOfTheLastPanelsRowsDrawn) {
  home_.StoreAddress("Test Printer", "ten.example", false);
  UI_Panel& panel = Make();
  panel.Show();
  ASSERT_TRUE(WaitForRefresh(*window_));
  // What the ten rows look like on the window, redrawn as when it is uncovered.
  CGrafPtr port = GetWindowPort(window_->window());
  QDClearRecording(port);
  Draw1Control(panel.StatusArea());
  std::size_t const tenRows = QDGetRecording(port).size();
  ASSERT_GT(tenRows, 0u);

  // The printer's server changes and the dialog builds the pane again (Sync with reinitialize): the new
  // panel shows four trays, within the pane.
  home_.StoreAddress("Test Printer", "four.example", false);
  ASSERT_EQ(panel.ResetUI(data_.get()), noErr);
  panel.Show();
  ASSERT_TRUE(WaitForRefresh(*window_));
  ASSERT_EQ(SummaryLineCount(), 5);
  std::vector<QDRecordedOp> const ops = QDGetRecording(port);
  for (QDRecordedOp const& op : LeftDrawn(ops, tenRows)) {
    Rect const drawn = DrawnBounds(op);
    ADD_FAILURE() << "still drawn at " << drawn.top << ", " << drawn.left << " to " << drawn.bottom << ", "
                  << drawn.right;
  }
}

}  // namespace
