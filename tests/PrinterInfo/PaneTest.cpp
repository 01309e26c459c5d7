// The printer info pane object and whole print dialog runs of its bundle against the simulated servers.
#include <Carbon/ScriptedUser.h>
#include <Carbon/Sound.h>
#include <gtest/gtest.h>
#include <kcore/SimulatedServer.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "BundleAt.h"
#include "InternationalServer.h"
#include "JobTicket.h"
#include "PDEBundle.h"
#include "PDEData.h"
#include "PDEIdentity.h"
#include "PaneBundles.h"
#include "PrintDialogRun.h"
#include "PrinterInfoPanel.h"
#include "PrinterInfoDialogRun.h"
#include "PrinterInfoTestSupport.h"
#include "ProjectPDE.h"
#include "ServerCallWatch.h"
#include "UserScript.h"

namespace {

CFStringRef const kTicketKey = CFSTR("NUV.PSData.com.nuv.print.pde.81B4E7D2-2C59-4A6E-B318-5F0A9C6D27E4.PInf");

class PrinterInfoPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HIResetToolbox();
    PrinterInfoBundle();
    UseTestServers();
  }
  void TearDown() override {
    kcore_setTimeScale(1.0);
    HIResetToolbox();
  }

  // Sets the pane up on the window for the session's printer and shows it, as the dialog does.
  static void OpenPane(ProjectPDE& pane, PaneWindow& window, TestSession& session) {
    ASSERT_EQ(pane.Initialize(nullptr, nullptr, window.userPane(), session.get()), noErr);
    ASSERT_EQ(pane.Open(), noErr);
  }

  // The number of summary lines the pane gives now.
  static CFIndex SummaryLineCount(ProjectPDE& pane) {
    CFArrayRef titles = nullptr;
    CFArrayRef values = nullptr;
    EXPECT_EQ(pane.GetSummaryText(&titles, &values), noErr);
    auto ownedTitles = CFRef<CFArrayRef>::Adopt(titles);
    auto ownedValues = CFRef<CFArrayRef>::Adopt(values);
    return titles != nullptr ? CFArrayGetCount(titles) : 0;
  }

  // The address list the pane reads and writes is never the user's own.
  TempHome home_;
};

TEST_F(PrinterInfoPaneTest, IsTheBundlesPane) { EXPECT_TRUE(SaysWhoItIs(kPrinterInfoPane)); }

TEST_F(PrinterInfoPaneTest, ConsumableFlagsComeFromTheSpecialOptions) {
  struct {
    char const* ppd;
    bool hideToner;
    bool binPaper;
  } const cases[] = {{"served.ppd", false, false}, {"consumables.ppd", true, true}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.ppd);
    TestSession session(Fixture(c.ppd));
    ProjectPDE pane;
    ASSERT_TRUE(pane.Valid());
    PaneWindow window;
    ASSERT_EQ(pane.Initialize(nullptr, nullptr, window.userPane(), session.get()), noErr);
    ASSERT_NE(pane.Data(), nullptr);
    EXPECT_EQ(pane.Data()->HideToner(), c.hideToner);
    EXPECT_EQ(pane.Data()->BinPaper(), c.binPaper);
  }
}

// A pane whose view panel cannot be made once it is set up, as when memory runs out.
class PaneWithoutAView : public ProjectPDE {
 public:
  bool refuseView = false;

 protected:
  UI_Panel* MakeView() override { return refuseView ? nullptr : ProjectPDE::MakeView(); }
};

TEST_F(PrinterInfoPaneTest, SyncWithReinitializeFailsWithoutAViewPanel) {
  home_.StoreAddress("Test Printer", "plain.example", false);
  PaneWindow window;
  TestSession session(Fixture("served.ppd"));
  PaneWithoutAView pane;
  ASSERT_EQ(pane.Initialize(nullptr, nullptr, window.userPane(), session.get()), noErr);
  pane.refuseView = true;
  EXPECT_EQ(pane.Sync(session.get(), true), memFullErr);
  EXPECT_EQ(pane.View(), nullptr);
  EXPECT_EQ(pane.Document(), nullptr);
  EXPECT_EQ(pane.Data(), nullptr);
  // Nothing of the pane's own is lost: the commit writes nothing and succeeds.
  EXPECT_EQ(pane.Sync(session.get(), false), noErr);
}

TEST_F(PrinterInfoPaneTest, AnUnservedPrinterIsDeclinedAndItsJobTicketEntryStays) {
  TestSession session(Fixture("unserved.ppd"));
  PrintSettingsTicket settings(session.get());
  ASSERT_EQ(settings.Set(GetBundleID(), kTicketKey, CFSTR("/tmp/kept"), false), noErr);
  ProjectPDE pane;
  PaneWindow window;
  EXPECT_EQ(pane.Initialize(nullptr, nullptr, window.userPane(), session.get()), 1);
  EXPECT_EQ(pane.Document(), nullptr);
  CFStringRef path = nullptr;
  ASSERT_EQ(PrintSettingsTicket(session.get()).Get(kTicketKey, path), noErr);
  EXPECT_EQ(Text(path), "/tmp/kept");
}

// What Initialize cannot do without: the compiled PPD in the printer info ticket and the bundle's printer
// list. The same served printer is taken each time, with one of them missing.
TEST_F(PrinterInfoPaneTest, InitializeDeclinesWithoutACompiledPPDOrThePrinterList) {
  enum class Missing { kNothing, kCompiledPPD, kPrinterList };
  struct {
    char const* name;
    Missing missing;
    OSStatus result;
  } const cases[] = {{"nothing", Missing::kNothing, noErr},
                     {"the compiled PPD", Missing::kCompiledPPD, 1},
                     {"PrinterList.plist", Missing::kPrinterList, 1}};
  // A bundle like the pane's, but without a printer list.
  TempDir folder("printer-info-no-list");
  CFStringRef const listless = CFSTR("com.nuv.test.printerinfo.nolist");
  auto bundle =
      CFRef<CFBundleRef>::Adopt(CreateBundleAt(MakeBundle(folder, "NoList", "com.nuv.test.printerinfo.nolist", {})));
  ASSERT_TRUE(bundle);
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // Outlives the session that refers to it.
    PMTicketRef bareInfo = nullptr;
    {
      TestSession session(Fixture("served.ppd"));
      if (c.missing == Missing::kCompiledPPD) {
        // A printer info ticket without the compiled PPD; the printer keeps its PPD file.
        ASSERT_EQ(PMTicketCreate(nullptr, kPMPrinterInfoTicket, &bareInfo), noErr);
        SInt32 const reference = static_cast<SInt32>(reinterpret_cast<uintptr_t>(bareInfo));
        auto number = CFRef<CFNumberRef>::Adopt(CFNumberCreate(nullptr, kCFNumberSInt32Type, &reference));
        ASSERT_EQ(PMSessionSetDataInSession(session.get(), kPDE_PMPrinterInfoRef, number.get()), noErr);
      }
      ProjectPDE pane;
      ASSERT_TRUE(pane.Valid());
      PaneWindow window;
      if (c.missing == Missing::kPrinterList) {
        // The plug-in's contents are looked up through its cached bundle, whatever identifier is asked for.
        MyFreeBundle(nullptr);
        ASSERT_EQ(MyGetBundle(listless), bundle.get());
      }
      EXPECT_EQ(pane.Initialize(nullptr, nullptr, window.userPane(), session.get()), c.result);
      EXPECT_EQ(pane.Data() != nullptr, c.result == noErr);
      EXPECT_EQ(pane.Document() != nullptr, c.result == noErr);
      // The next look-up finds the pane's own bundle again.
      MyFreeBundle(nullptr);
    }
    if (bareInfo != nullptr) PMTicketRelease(bareInfo);
  }
}

TEST_F(PrinterInfoPaneTest, WithoutAPrinterNameTheDataIsNotOKAndThePanelBuildsNothing) {
  // A session without a current printer has no name; Initialize already stops at its PPD file.
  PMPrintSession bare = nullptr;
  ASSERT_EQ(PMCreateSession(&bare), noErr);
  {
    PDEData data(bare, nullptr);
    EXPECT_FALSE(data.IsOK());
    EXPECT_EQ(data.GetPrinterName(), nullptr);
    PaneWindow window;
    IBNibRef nib = PrinterInfoNib();
    ASSERT_NE(nib, nullptr);
    {
      UI_Panel panel(nib, window.userPane(), &data);
      EXPECT_FALSE(panel.Built());
      EXPECT_EQ(panel.View(), nullptr);
    }
    DisposeNibReference(nib);
    ProjectPDE pane;
    EXPECT_EQ(pane.Initialize(nullptr, nullptr, window.userPane(), bare), 1);
  }
  PMRelease(bare);
}

TEST_F(PrinterInfoPaneTest, OpenMovesADialogWindowUpInStepsOfFour) {
  struct {
    short top;
    short after;
  } const cases[] = {{100, 63}, {64, 63}, {61, 61}, {40, 40}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.top);
    Rect const bounds = {c.top, 50, static_cast<short>(c.top + 300), 650};
    WindowRef window = nullptr;
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &bounds, &window), noErr);
    ProjectPDE::MoveWindowUp(window);
    Rect content{};
    GetWindowBounds(window, kWindowContentRgn, &content);
    EXPECT_EQ(content.top, c.after);
    EXPECT_EQ(content.left, 50);
    DisposeWindow(window);
  }
}

TEST_F(PrinterInfoPaneTest, OpenLeavesADialogShownAsASheetWhereItIs) {
  home_.StoreAddress("Test Printer", "plain.example", false);
  Rect const parentBounds = {50, 50, 600, 700};
  Rect const sheetBounds = {100, 60, 400, 620};
  WindowRef parent = nullptr;
  WindowRef sheet = nullptr;
  ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &parentBounds, &parent), noErr);
  ASSERT_EQ(CreateNewWindow(kSheetWindowClass, 0, &sheetBounds, &sheet), noErr);
  ControlRef root = nullptr;
  CreateRootControl(sheet, &root);
  Rect const paneBounds = {10, 20, 210, 545};
  ControlRef userPane = nullptr;
  ASSERT_EQ(CreateUserPaneControl(sheet, &paneBounds, kControlSupportsEmbedding, &userPane), noErr);
  ASSERT_EQ(ShowSheetWindow(sheet, parent), noErr);
  Rect before{};
  GetWindowBounds(sheet, kWindowContentRgn, &before);
  {
    TestSession session(Fixture("served.ppd"));
    ProjectPDE pane;
    ASSERT_EQ(pane.Initialize(nullptr, nullptr, userPane, session.get()), noErr);
    ASSERT_EQ(pane.Open(), noErr);
    Rect after{};
    GetWindowBounds(sheet, kWindowContentRgn, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    ASSERT_EQ(pane.Close(), noErr);
  }
  HideSheetWindow(sheet);
  DisposeWindow(sheet);
  DisposeWindow(parent);
}

TEST_F(PrinterInfoPaneTest, SummaryHasTheTonerLineAndOneLinePerTrayOrNothingWithoutToner) {
  struct {
    char const* host;
    CFIndex lines;
  } const cases[] = {{"plain.example", 4}, {"notoner.example", 0}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.host);
    home_.StoreAddress("Test Printer", c.host, false);
    TestSession session(Fixture("served.ppd"));
    PaneWindow window;
    ProjectPDE pane;
    ASSERT_EQ(pane.Initialize(nullptr, nullptr, window.userPane(), session.get()), noErr);
    ASSERT_EQ(pane.Open(), noErr);
    ASSERT_TRUE(WaitForRefresh(window));
    CFArrayRef titles = nullptr;
    CFArrayRef values = nullptr;
    ASSERT_EQ(pane.GetSummaryText(&titles, &values), noErr);
    auto ownedTitles = CFRef<CFArrayRef>::Adopt(titles);
    auto ownedValues = CFRef<CFArrayRef>::Adopt(values);
    EXPECT_EQ(titles != nullptr ? CFArrayGetCount(titles) : 0, c.lines);
    EXPECT_EQ(values != nullptr ? CFArrayGetCount(values) : 0, c.lines);
    // The pane writes no job ticket and nothing of its own but the PPD blob.
    EXPECT_EQ(pane.Sync(session.get(), false), noErr);
    CFStringRef path = nullptr;
    EXPECT_NE(PrintSettingsTicket(session.get()).Get(kTicketKey, path), noErr);
    ASSERT_EQ(pane.Close(), noErr);
  }
}

TEST_F(PrinterInfoPaneTest, SyncWithReinitializeBuildsThePanelAgainForTheNewPrinter) {
  home_.StoreAddress("Test Printer", "plain.example", false);
  PaneWindow window;
  TestSession served(Fixture("served.ppd"));
  ProjectPDE pane;
  ASSERT_NO_FATAL_FAILURE(OpenPane(pane, window, served));
  ASSERT_TRUE(WaitForRefresh(window));
  ASSERT_FALSE(pane.Data()->BinPaper());

  // The dialog's printer changes to one whose PPD reads the trays as loaded or empty.
  TestSession consumables(Fixture("consumables.ppd"));
  ASSERT_EQ(pane.Sync(consumables.get(), true), noErr);
  ASSERT_NE(pane.View(), nullptr);
  EXPECT_TRUE(pane.Data()->BinPaper());
  EXPECT_EQ(pane.View()->Data(), pane.Data());
  ASSERT_TRUE(WaitForRefresh(window));
  EXPECT_EQ(StaticText(window.Control(0, 150)), "Paper loaded");
  // One status area: the earlier one went with the earlier panel.
  ControlID const statusArea = {'UseR', 1000};
  ControlRef found = nullptr;
  ASSERT_EQ(GetControlByID(window.window(), &statusArea, &found), noErr);
  EXPECT_EQ(found, pane.View()->StatusArea());
  EXPECT_EQ(pane.Sync(consumables.get(), false), noErr);
  ASSERT_EQ(pane.Close(), noErr);
}

TEST_F(PrinterInfoPaneTest, ARebuildWhileARefreshRunsShowsTheNewPanelsStatus) {
  home_.StoreAddress("Test Printer", "slow.example", false);
  PaneWindow window;
  TestSession session(Fixture("served.ppd"));
  ProjectPDE pane;
  ASSERT_NO_FATAL_FAILURE(OpenPane(pane, window, session));
  ASSERT_NE(pane.View()->Worker(), nullptr);

  // The dialog rebuilds the pane (a printer change, say) while the query runs; what the replaced panel's
  // worker posted is still queued, and the new panel numbers its refreshes afresh.
  ASSERT_EQ(pane.Sync(session.get(), true), noErr);
  ASSERT_TRUE(WaitForRefresh(window));
  HIDrainMainEventQueue();
  EXPECT_EQ(SummaryLineCount(pane), 4);
  EXPECT_EQ(TonerBarsRedrawn(window.window(), pane.View()->StatusArea()), 4);
  EXPECT_EQ(StaticText(window.Control('StaT', 1002)), "Warming up");
  ASSERT_EQ(pane.Close(), noErr);
}

TEST_F(PrinterInfoPaneTest, TheReplacedPanelsQueuedAlertIsNotShown) {
  home_.StoreAddress("Test Printer", "nowhere.example", false);
  PaneWindow window;
  TestSession session(Fixture("served.ppd"));
  ProjectPDE pane;
  // The query fails at once; its reports, its alert among them, wait in the queue.
  ASSERT_NO_FATAL_FAILURE(OpenPane(pane, window, session));
  ScriptedUser::ClearDialogHistory();
  SysBeepResetCount();
  // Meanwhile the printer was given a reachable address, and the dialog rebuilds the pane.
  home_.StoreAddress("Test Printer", "plain.example", false);
  ASSERT_EQ(pane.Sync(session.get(), true), noErr);
  ASSERT_TRUE(WaitForRefresh(window));
  HIDrainMainEventQueue();
  EXPECT_TRUE(ScriptedUser::DialogHistory().empty());
  EXPECT_EQ(SysBeepCount(), 0u);
  EXPECT_EQ(StaticText(window.Control('StaT', 1002)), "Ready to print");
  EXPECT_EQ(SummaryLineCount(pane), 4);
  ASSERT_EQ(pane.Close(), noErr);
}

TEST_F(PrinterInfoPaneTest, GoingAwayStopsTheRefreshAtItsNextServerCall) {
  // crawl.example answers each call after half a second; run at a tenth of that. What is checked is the
  // number of calls made after the pane starts going away, not how long anything takes.
  kcore_setTimeScale(0.1);
  // Connected, its device's attribute session and the localization session open, reading the trays.
  constexpr int64_t kCallsBeforeLeaving = 10;
  for (bool const rebuilt : {true, false}) {
    SCOPED_TRACE(rebuilt ? "Sync(true)" : "Terminate");
    home_.StoreAddress("Test Printer", "crawl.example", false);
    PaneWindow window;
    TestSession session(Fixture("served.ppd"));
    auto pane = std::make_unique<ProjectPDE>();
    ASSERT_EQ(pane->Initialize(nullptr, nullptr, window.userPane(), session.get()), noErr);
    ServerCallWatch watch;
    ASSERT_EQ(pane->Open(), noErr);
    ASSERT_TRUE(watch.WaitForCalls(kCallsBeforeLeaving));
    int64_t const before = watch.Calls();
    if (rebuilt) {
      // Rebuilt while another pane is shown: the new panel starts no query of its own.
      SetControlVisibility(window.userPane(), false, false);
      ASSERT_EQ(pane->Sync(session.get(), true), noErr);
    } else {
      pane.reset();
    }
    // At most the call under way when the pane went; the query's sessions and connection are closed.
    EXPECT_LE(watch.Calls() - before, 1);
    EXPECT_EQ(kcore_liveSessions(), 0);
    EXPECT_EQ(kcore_liveConnections(), 0);
    pane.reset();
    HIDrainMainEventQueue();
  }
}

// Print or Cancel (the pane goes), or the dialog's switch to another printer (the pane is rebuilt), while a call of
// the refresh waits for a slow server: however slow the server, the pane is done at once, and the refresh leaves no
// session, connection or answer behind.
TEST_F(PrinterInfoPaneTest, GoingAwayDuringASlowServerCallIsDoneAtOnce) {
  // crawl.example answers each call after half a second. The calls before the slow one are made a thousand times
  // faster; from the slow one on, a minute each (a connect's own timeout is as much longer).
  constexpr double kFast = 0.001;
  constexpr double kAMinute = 120.0;
  // Far below the minute, far above what ending the wait takes.
  constexpr std::chrono::duration<double> kPromptly(2.0);
  for (char const* operation : {"INIT_connect", "ATTR_openSession", "DEV_getPrettyDeviceNameList",
                                "ATTR_getAttributeValues", "DEV_getMessages"}) {
    for (bool const rebuilt : {true, false}) {
      SCOPED_TRACE(std::string(operation) + (rebuilt ? ", Sync(true)" : ", Terminate"));
      kcore_setTimeScale(kFast);
      home_.StoreAddress("Test Printer", "crawl.example", false);
      int64_t const allocations = kcore_liveAllocations();
      {
        PaneWindow window;
        TestSession session(Fixture("served.ppd"));
        auto pane = std::make_unique<ProjectPDE>();
        ASSERT_EQ(pane->Initialize(nullptr, nullptr, window.userPane(), session.get()), noErr);
        ServerCallWatch watch;
        watch.SlowFrom(operation, kAMinute);
        ASSERT_EQ(pane->Open(), noErr);
        ASSERT_TRUE(watch.WaitForSlowCall());
        // Well into its wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        auto const from = std::chrono::steady_clock::now();
        if (rebuilt) {
          // Rebuilt while another pane is shown: the new panel starts no query of its own.
          SetControlVisibility(window.userPane(), false, false);
          EXPECT_EQ(pane->Sync(session.get(), true), noErr);
        } else {
          pane.reset();
        }
        std::chrono::duration<double> const waited = std::chrono::steady_clock::now() - from;
        EXPECT_LT(waited.count(), kPromptly.count());
        EXPECT_EQ(kcore_liveSessions(), 0);
        EXPECT_EQ(kcore_liveConnections(), 0);
        kcore_setTimeScale(kFast);
        pane.reset();
        HIDrainMainEventQueue();
      }
      EXPECT_EQ(kcore_liveAllocations(), allocations);
    }
  }
}

TEST_F(PrinterInfoDialogRunTest, ARebuildWhileARefreshRunsReportsTheServersStatus) {
  home_.StoreAddress("NUV Printer", "slow.example", false);
  std::string out;
  ASSERT_EQ(Run("sync reinit\nsettle 20\n", &out), pdehost::kRunOK) << out;
  EXPECT_NE(out.find("Summary:\n  Toner Levels: C 80%, M 45%, Y 8%, K 150%\n  Tray 1 (Letter):  50%\n"
                     "  Tray 2 (A4):  50%\n  Bypass (Envelope):  0%\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\"Warming up\""), std::string::npos) << out;
  EXPECT_EQ(out.find("Dialogs:"), std::string::npos) << out;
}

TEST_F(PrinterInfoDialogRunTest, AServedPrinterShowsTheServersStatus) {
  home_.StoreAddress("NUV Printer", "plain.example", false);
  options_.renderPath = picture_;
  std::string out;
  ASSERT_EQ(Run("wait 1\n", &out), pdehost::kRunOK) << out;
  std::string const expected[] = {
      PaneReportLine(kPrinterInfoPane),
      "Summary:\n  Toner Levels: C 80%, M 45%, Y 8%, K 150%\n  Tray 1 (Letter):  50%\n  Tray 2 (A4):  50%\n"
      "  Bypass (Envelope):  0%\n",
      "\"Tray 1 (Letter)\"",
      "\"150%\"",
      "\"Ready to print\"",
      "Print settings:\n  com.nuv.print.pde.81B4E7D2-2C59-4A6E-B318-5F0A9C6D27E4.PInf = <data",
      "Job ticket: (none)"};
  for (std::string const& part : expected) EXPECT_NE(out.find(part), std::string::npos) << part << "\n---\n" << out;
  EXPECT_EQ(out.find("Dialogs:"), std::string::npos) << out;
  std::ifstream picture(picture_, std::ios::binary | std::ios::ate);
  EXPECT_GT(static_cast<long>(picture.tellg()), 1000L);
}

TEST_F(PrinterInfoDialogRunTest, AServerWritingInFrenchGermanJapaneseAndRussianIsShownAsItWroteInEveryEncoding) {
  // Tray, media and status texts and the trays' translations keep every character the server's encoding holds:
  // all of them where it offers UTF-8 or names none, the accented letters where it speaks Mac Roman or Latin 1.
  home_.StoreAddress("NUV Printer", "international.example", false);
  for (ServerEncodingCase const& kind : ServerEncodingCases()) {
    SCOPED_TRACE(kind.name);
    options_.serverDescription = folder_.Write("international.plist", InternationalServer(kind));
    std::string out;
    testing::internal::CaptureStderr();
    int const status = Run("settle 10\n", &out);
    std::string const diagnostics = testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, pdehost::kRunOK) << out;
    std::string const expected[] = {
        "Summary:\n  Toner Levels: K 60%\n  Fach Größe (Papier épais):  50%\n  Bac à feuilles (Enveloppe):  100%\n  " +
            AsSent("Fotofach 写真 Фото 📷 (Papier photo 光沢 Глянец ✨):  25%\n", kind.wholeText),
        "\"Fach Größe (Papier épais)\"", "\"Bac à feuilles (Enveloppe)\"",
        "\"" + AsSent("Fotofach 写真 Фото 📷 (", kind.wholeText), "\"Prêt à imprimer\""};
    for (std::string const& part : expected) EXPECT_NE(out.find(part), std::string::npos) << part << "\n---\n" << out;
    // Nothing the server sent was unreadable.
    EXPECT_EQ(diagnostics.find("from the print server is not"), std::string::npos) << diagnostics;
  }
}

TEST_F(PrinterInfoDialogRunTest, AServerThatGivesNoStatusGivesTheOfflineStatusAndOneAlertSayingWhy) {
  struct Case {
    char const* name;
    char const* host;
    char const* failing;  // an operation of the server that fails, or null
    char const* told;     // the alert's first line
  } const cases[] = {
      {"no server at the address", "nowhere.example", nullptr,
       "The print server at the printer address did not answer."},
      {"a read of the status unanswered", "plain.example", "ATTR_getAttributeValues",
       "The print server could not report the printer's status."},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    kcore_injectFailure(c.failing, c.failing != nullptr ? -23 : 0);
    home_.StoreAddress("NUV Printer", c.host, false);
    std::string out;
    int const status = Run("wait 0.5\n", &out);
    kcore_injectFailure(nullptr, 0);
    ASSERT_EQ(status, pdehost::kRunOK) << out;
    EXPECT_NE(out.find("Summary:\n  (none)\n"), std::string::npos) << out;
    size_t const first = out.find(c.told);
    ASSERT_NE(first, std::string::npos) << out;
    // One alert: the fault is told once, and never as an address that was not entered.
    EXPECT_EQ(out.find(c.told, first + 1), std::string::npos) << out;
    EXPECT_EQ(out.find("No printer address has been entered."), std::string::npos) << out;
    EXPECT_EQ(out.find("Ready to print"), std::string::npos);
  }
}

}  // namespace
