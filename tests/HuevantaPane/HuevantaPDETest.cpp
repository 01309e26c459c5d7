// The color pane object's life cycle: served printers, failed rebuilds, discards while a fetch runs, summaries.
#include <Carbon/Carbon.h>
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <kcore/SimulatedServer.h>

#include "ExpertColorFeatures.h"
#include "HuevantaData.h"
#include "HuevantaPDE.h"
#include "HuevantaPaneSupport.h"
#include "JobTicket.h"
#include "PaneBundles.h"
#include "ServerCallWatch.h"
#include "TempHome.h"
#include "UI_Panel.h"

namespace {

class HuevantaPDETest : public ::testing::Test {
 protected:
  void SetUp() override {
    HIResetToolbox();
    mDialog = std::make_unique<DialogWindow>();
    HuevantaBundle();
  }
  void TearDown() override {
    mPane.reset();
    mDialog.reset();
    mSession.reset();
    kcore_setDescriptionFiles(nullptr);
    kcore_setTimeScale(1.0);
    HIResetToolbox();
  }

  // Sets a new pane up for the printer of the PPD; with `keyed`, the print settings already hold this bundle's
  // job ticket key, as an earlier dialog would have left them.
  OSStatus Initialize(std::string const& ppdPath, bool keyed = false) {
    mSession = std::make_unique<TestSession>(ppdPath, kColorPrinter);
    if (keyed) {
      PrintSettingsTicket settings(mSession->get());
      settings.Set(Str(kHuevantaBundleID).get(), Str(("NUV.PSData." + std::string(kHuevantaBundleID)).c_str()).get(),
                   CFSTR("/tmp/none"), false);
    }
    mPane = std::make_unique<HuevantaPDE>();
    PMPDEFlags flags = 0;
    return mPane->Initialize(&flags, nullptr, mDialog->userPane(), mSession->get());
  }
  std::vector<std::string> Summary() {
    CFArrayRef titles = nullptr, values = nullptr;
    EXPECT_EQ(mPane->GetSummaryText(&titles, &values), noErr);
    std::vector<std::string> lines;
    for (CFIndex i = 0; titles != nullptr && i < CFArrayGetCount(titles); ++i) {
      lines.push_back(Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(titles, i))) + ": " +
                      Text(static_cast<CFStringRef>(CFArrayGetValueAtIndex(values, i))));
    }
    if (titles != nullptr) CFRelease(titles);
    if (values != nullptr) CFRelease(values);
    return lines;
  }

  // Without a Preferences folder until a test makes one.
  TempHome mHome{false};
  // Made after the toolbox is reset, which would take a window made earlier with it.
  std::unique_ptr<DialogWindow> mDialog;
  std::unique_ptr<TestSession> mSession;
  std::unique_ptr<HuevantaPDE> mPane;
};

TEST_F(HuevantaPDETest, PaneObjectHasItsIdentity) { EXPECT_TRUE(SaysWhoItIs(kColorPane)); }

TEST_F(HuevantaPDETest, UnservedPrinterLosesThePanesJobTicket) {
  ColorShape shape;
  shape.pcFileName = "OTHER.PPD";
  TempFile ppd("other.ppd", MakeColorPPD(shape));
  EXPECT_EQ(Initialize(ppd.path(), true), 1);
  EXPECT_FALSE(HasJobTicketKey(mSession->get()));
  EXPECT_EQ(mPane->Document(), nullptr);
  EXPECT_EQ(mPane->View(), nullptr);
}

TEST_F(HuevantaPDETest, ServedPrinterWithoutColorGroupIsDeclinedButKeepsItsJobTicket) {
  TempFile ppd("plain.ppd", "*PPD-Adobe: \"4.3\"\n*PCFileName: \"NUVHV1.PPD\"\n*ModelName: \"Plain\"\n");
  EXPECT_EQ(Initialize(ppd.path(), true), 1);
  EXPECT_TRUE(HasJobTicketKey(mSession->get()));
  EXPECT_EQ(mPane->Document(), nullptr);
  EXPECT_EQ(mPane->LastError(), memFullErr);
  // The dialog drops such a pane; a commit it might still get has nothing to write and nothing lost.
  EXPECT_EQ(mPane->Sync(mSession->get(), false), noErr);
  EXPECT_TRUE(HasJobTicketKey(mSession->get()));
}

TEST_F(HuevantaPDETest, APaneWithoutAViewKeepsNoRebuiltDocument) {
  TempFile ppd("color.ppd", MakeColorPPD(ColorShape()));
  mSession = std::make_unique<TestSession>(ppd.path(), kColorPrinter);
  mPane = std::make_unique<HuevantaPDE>();
  // Never initialized: nothing to commit, and nothing failed.
  EXPECT_EQ(mPane->Sync(mSession->get(), false), noErr);
  EXPECT_FALSE(HasJobTicketKey(mSession->get()));
  // A rebuild that no view shows fails and keeps neither document nor data object, so no fetch runs on.
  EXPECT_EQ(mPane->Sync(mSession->get(), true), memFullErr);
  EXPECT_EQ(mPane->Document(), nullptr);
  EXPECT_EQ(mPane->Data(), nullptr);
  EXPECT_FALSE(HasJobTicketKey(mSession->get()));
  // The next commit reports that failure and writes nothing.
  EXPECT_EQ(mPane->Sync(mSession->get(), false), memFullErr);
  EXPECT_FALSE(HasJobTicketKey(mSession->get()));
}

TEST_F(HuevantaPDETest, CommitAfterAFailedRebuildReportsItAndWritesNothing) {
  TempFile ppd("color.ppd", MakeColorPPD(ColorShape()));
  ASSERT_EQ(Initialize(ppd.path()), noErr);
  // The printer's PPD loses its color group: the rebuild cannot make a data object.
  { std::ofstream(ppd.path()) << "*PPD-Adobe: \"4.3\"\n*PCFileName: \"NUVHV1.PPD\"\n*ModelName: \"Plain\"\n"; }
  EXPECT_EQ(mPane->Sync(mSession->get(), true), memFullErr);
  EXPECT_EQ(mPane->Document(), nullptr);
  EXPECT_EQ(mPane->Data(), nullptr);
  TakeJobTicket(mSession->get());
  PrintSettingsTicket settings(mSession->get());
  settings.Release(Str(("NUV.PSData." + std::string(kHuevantaBundleID)).c_str()).get());
  EXPECT_EQ(mPane->Sync(mSession->get(), false), memFullErr);
  EXPECT_FALSE(HasJobTicketKey(mSession->get()));
  // The view still answers the dialog without a data object.
  EXPECT_EQ(mPane->Open(), noErr);
  EXPECT_EQ(mPane->Close(), noErr);
}

TEST_F(HuevantaPDETest, SecondInitializeStartsOverWithOneView) {
  TempFile ppd("color.ppd", MakeColorPPD(ColorShape()));
  ASSERT_EQ(Initialize(ppd.path()), noErr);
  UI_Panel* view = mPane->View();
  HuevantaData* first = mPane->Data();
  ASSERT_NE(first, nullptr);
  PMPDEFlags flags = 0;
  ASSERT_EQ(mPane->Initialize(&flags, nullptr, mDialog->userPane(), mSession->get()), noErr);
  EXPECT_EQ(mPane->View(), view);
  ASSERT_NE(mPane->Data(), nullptr);
  // One print-mode box in the pane, however often it was initialized.
  UInt16 count = 0, boxes = 0;
  CountSubControls(mDialog->userPane(), &count);
  for (UInt16 i = 1; i <= count; ++i) {
    ControlRef child = nullptr;
    ControlID id = {0, 0};
    if (GetIndexedSubControl(mDialog->userPane(), i, &child) == noErr && GetControlID(child, &id) == noErr &&
        id.signature == 'BoxC') {
      ++boxes;
    }
  }
  EXPECT_EQ(boxes, 1);
  TakeJobTicket(mSession->get());
}

TEST_F(HuevantaPDETest, DiscardsWhileAServerFetchRunsWaitForIt) {
  // Every server call takes 150 ms: a connection is made that long after a fetch starts.
  ServerDescription server(150);
  kcore_setDescriptionFiles(server.path().c_str());
  mHome.StoreAddress(kColorPrinter, "color.example", true);
  TempFile ppd("color.ppd", MakeColorPPD(ColorShape()));
  ASSERT_EQ(Initialize(ppd.path()), noErr);
  SetControlVisibility(mDialog->userPane(), true, false);
  mPane->Open();
  ASSERT_TRUE(mPane->View()->FetchWithProgress());
  ASSERT_TRUE(RunUntil([] { return kcore_liveConnections() > 0; }));
  // A rebuild in the middle of the server fetch: the discarded data object's fetch has ended and given
  // its connection back before the rebuild returns (the new data object's fetch is not connected yet).
  EXPECT_EQ(mPane->Sync(mSession->get(), true), noErr);
  EXPECT_EQ(kcore_liveConnections(), 0);
  ASSERT_TRUE(mPane->View()->FetchWithProgress());
  {
    // The commit does not wait for the new fetch: it writes the pane's options, none of the server's.
    HeldServerCalls held;
    EXPECT_EQ(mPane->Sync(mSession->get(), false), noErr);
    EXPECT_TRUE(mPane->Data()->GetExpertColorFeatures()->isFetchRunning());
  }
  std::string ticket;
  for (auto const& entry : TakeJobTicket(mSession->get())) ticket += entry.second;
  EXPECT_NE(ticket.find("%%BeginFeature: *NVColorMode CMYK"), std::string::npos);
  EXPECT_EQ(ticket.find("ZKZsetDynamicOption"), std::string::npos);
  // The discarded fetch's completion did not end the new one, which goes on with two-way mode on.
  ASSERT_TRUE(RunUntil([] { return kcore_liveConnections() > 0; }));
  EXPECT_TRUE(mPane->View()->BIDIEnabled());
  EXPECT_TRUE(ScriptedUser::DialogHistory().empty());

  // The pane goes while that fetch is connected: it is cancelled and waited for.
  mPane.reset();
  EXPECT_EQ(kcore_liveConnections(), 0);
  HIDrainMainEventQueue();
}

TEST_F(HuevantaPDETest, TerminateStopsAServerFetchAtItsNextCall) {
  // Every server call takes half a second, run at a tenth of that: what is checked is how many calls are made
  // once the pane goes, not how long anything takes.
  ServerDescription server(500);
  kcore_setDescriptionFiles(server.path().c_str());
  kcore_setTimeScale(0.1);
  mHome.StoreAddress(kColorPrinter, "color.example", true);
  TempFile ppd("color.ppd", MakeColorPPD(ColorShape()));
  ASSERT_EQ(Initialize(ppd.path()), noErr);
  SetControlVisibility(mDialog->userPane(), true, false);
  ServerCallWatch watch;
  mPane->Open();
  ASSERT_TRUE(mPane->View()->FetchWithProgress());
  // Connected, the device's, the color settings' and the localization sessions open, walking the settings.
  ASSERT_TRUE(watch.WaitForCalls(12));
  int64_t const before = watch.Calls();
  mPane.reset();
  // At most the call under way when the pane went; the fetch's sessions and connection are closed.
  EXPECT_LE(watch.Calls() - before, 1);
  EXPECT_EQ(kcore_liveSessions(), 0);
  EXPECT_EQ(kcore_liveConnections(), 0);
  HIDrainMainEventQueue();
}

// Print or Cancel while a call of the two-way fetch waits for a slow server: however slow the server, the pane
// goes at once, and the fetch leaves no session, connection or answer behind, and tells of no server failure.
TEST_F(HuevantaPDETest, TerminateDuringASlowServerCallIsDoneAtOnce) {
  // Every call takes half a second. The calls before the slow one are made a thousand times faster; from the slow
  // one on, a minute each (a connect's own timeout is as much longer).
  constexpr double kFast = 0.001;
  constexpr double kAMinute = 120.0;
  // Far below the minute, far above what ending the wait takes.
  constexpr std::chrono::duration<double> kPromptly(2.0);
  ServerDescription server(500);
  kcore_setDescriptionFiles(server.path().c_str());
  mHome.StoreAddress(kColorPrinter, "color.example", true);
  TempFile ppd("color.ppd", MakeColorPPD(ColorShape()));
  for (char const* operation : {"INIT_connect", "DEV_getPrettyDeviceNameList", "CLDF_openSession", "CLDF_setNextKey",
                                "CLDF_getNextValue", "COLR_openSession"}) {
    SCOPED_TRACE(operation);
    kcore_setTimeScale(kFast);
    int64_t const allocations = kcore_liveAllocations();
    ServerCallWatch watch;
    watch.SlowFrom(operation, kAMinute);
    ASSERT_EQ(Initialize(ppd.path()), noErr);
    SetControlVisibility(mDialog->userPane(), true, false);
    mPane->Open();
    ASSERT_TRUE(watch.WaitForSlowCall());
    // Well into its wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto const from = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    mPane.reset();
    std::string const diagnostics = testing::internal::GetCapturedStderr();
    std::chrono::duration<double> const waited = std::chrono::steady_clock::now() - from;
    EXPECT_LT(waited.count(), kPromptly.count());
    // The stop is the dialog's own: no server failure is told.
    EXPECT_EQ(diagnostics.find("Color pane:"), std::string::npos) << diagnostics;
    EXPECT_EQ(kcore_liveSessions(), 0);
    EXPECT_EQ(kcore_liveConnections(), 0);
    EXPECT_EQ(kcore_liveAllocations(), allocations);
    HIDrainMainEventQueue();
  }
}

TEST_F(HuevantaPDETest, SummaryIsTheSameWhenAskedTwice) {
  TempFile ppd("color.ppd", MakeColorPPD(ColorShape()));
  ASSERT_EQ(Initialize(ppd.path()), noErr);
  SetControlVisibility(mDialog->userPane(), true, false);
  mPane->Open();
  ASSERT_TRUE(RunUntil([this] { return mPane->View()->CanHandle(); }));
  HICommand command = {};
  command.commandID = 'ExpR';
  mPane->View()->ProcessCommandEvent(command);
  std::vector<std::string> const first = Summary();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), "Print Mode: Expert Color");
  EXPECT_EQ(Summary(), first);
  TakeJobTicket(mSession->get());
}

}  // namespace
