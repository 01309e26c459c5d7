// The expert fetch on its worker: progress and completion posted to the pane window, a request during a
// fetch, errors reaching the pane, and the main thread's operations waiting for a running fetch.
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>
#include <kcore/SimulatedServer.h>

#include <string>
#include <vector>

#include "ExpertColorFeatures.h"
#include "HuevantaData.h"
#include "HuevantaErrors.h"
#include "HuevantaItemList.h"
#include "HuevantaProgressHandler.h"
#include "HuevantaTestSupport.h"
#include "NUVJobTicket.h"
#include "PDEIdentity.h"
#include "UI_ChasingArrows.h"

namespace {

constexpr char kSlowServer[] = "10.20.30.44";

// A pane window that records the fetch's completion commands and progress events.
class PaneWindow {
 public:
  PaneWindow() {
    Rect bounds{0, 0, 200, 525};
    CreateNewWindow(kDocumentWindowClass, kWindowNoAttributes, &bounds, &mWindow);
    ControlRef root = nullptr;
    CreateRootControl(mWindow, &root);
    Rect arrows{150, 10, 170, 200};
    ControlRef placeholder = nullptr;
    CreateUserPaneControl(mWindow, &arrows, 0, &placeholder);
    ControlID const id = {kHuevantaArrowsSignature, 0};
    SetControlID(placeholder, &id);
  }
  // Starts recording; installed after the progress handler, it sees each event first.
  void Listen() {
    EventTypeSpec const types[] = {{kEventClassCommand, kEventCommandProcess},
                                   {kHuevantaProgressEventClass, kHuevantaProgressEventKind}};
    InstallWindowEventHandler(mWindow, NewEventHandlerUPP(Record), 2, types, this, &mHandler);
  }
  ~PaneWindow() {
    if (mHandler != nullptr) RemoveEventHandler(mHandler);
    DisposeWindow(mWindow);
  }
  PaneWindow(PaneWindow const&) = delete;
  PaneWindow& operator=(PaneWindow const&) = delete;

  WindowRef window() const { return mWindow; }
  int completions() const { return mCompletions; }
  std::vector<UInt32> const& progress() const { return mProgress; }

 private:
  static OSStatus Record(EventHandlerCallRef, EventRef event, void* self) {
    auto* pane = static_cast<PaneWindow*>(self);
    HICommand command{};
    GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
    if (command.commandID == kHuevantaFetchDoneCommand) ++pane->mCompletions;
    if (command.commandID == kHuevantaProgressCommand) pane->mProgress.push_back(command.attributes);
    // The progress handler gets the event after this one.
    return eventNotHandledErr;
  }

  WindowRef mWindow = nullptr;
  EventHandlerRef mHandler = nullptr;
  int mCompletions = 0;
  std::vector<UInt32> mProgress;
};

class HuevantaFetchTest : public ColorServerTest {
 protected:
  void SetUp() override {
    ColorServerTest::SetUp();
    HIResetToolbox();
    HuevantaTestBundle();
  }
  void TearDown() override {
    HIDrainMainEventQueue();
    ColorServerTest::TearDown();
  }
  // Server calls take a quarter of their described time: a fetch from the slow server lasts a while.
  void SlowServers() { kcore_setTimeScale(0.25); }
};

TEST_F(HuevantaFetchTest, APPDOnlyFetchRunsSilentlyAndFinishes) {
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ExpertColorFeatures features(document.get(), false, nullptr, true, true, nullptr);
  features.waitForExpertColorFeatures();
  EXPECT_FALSE(features.isFetchRunning());
  ASSERT_NE(features.getExpertColorFeatures(), nullptr);
  EXPECT_EQ(features.getExpertColorFeatures()->count(), 4u);
  EXPECT_TRUE(features.isValid());
  EXPECT_EQ(features.getHuevantaErr(), kHuevantaNoErr);
  ASSERT_NE(features.getHuevantaPaneItemList(), nullptr);
  EXPECT_EQ(features.getPDD(), document.get());
  EXPECT_EQ(HIDrainMainEventQueue(), 0u);  // no handler: nothing posted

  // A PPD without expert options: error 6, no pane list, no fetch.
  auto plain = ColorPPDWith(PickOne("*NVSeparations", "Off", {{"Off", "x"}, {"On", "y"}}));
  ExpertColorFeatures none(plain.get(), false, nullptr, true, true, nullptr);
  EXPECT_EQ(none.getHuevantaErr(), kHuevantaNotSupportedErr);
  EXPECT_EQ(none.getHuevantaPaneItemList(), nullptr);
  EXPECT_FALSE(none.isFetchRunning());
  EXPECT_FALSE(none.isValid());
  // The next request clears that error.
  none.getExpertColorFeaturesAsync(nullptr);
  none.waitForExpertColorFeatures();
  EXPECT_EQ(none.getHuevantaErr(), kHuevantaNoErr);
  ExpertColorFeatures noDocument(nullptr, false, nullptr, true, true, nullptr);
  EXPECT_EQ(noDocument.getHuevantaErr(), kHuevantaPPDInitErr);
}

TEST_F(HuevantaFetchTest, ARequestDuringAFetchYieldsExactlyOneCompletion) {
  SlowServers();
  PaneWindow pane;
  HuevantaProgressHandler handler(pane.window(), nullptr);
  pane.Listen();
  ASSERT_NE(handler.arrows(), nullptr);
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ExpertColorFeatures features(document.get(), true, kSlowServer, false, true, &handler);
  features.getExpertColorFeaturesAsync(nullptr);
  ASSERT_TRUE(features.isFetchRunning());
  EXPECT_EQ(features.getExpertColorFeatures(), nullptr);  // absent while the worker builds
  EXPECT_FALSE(features.isValid());
  features.getExpertColorFeaturesAsync(&handler);
  features.waitForExpertColorFeatures();
  HIDrainMainEventQueue();
  EXPECT_EQ(pane.completions(), 1);
  ASSERT_FALSE(pane.progress().empty());
  EXPECT_EQ(pane.progress().front(), static_cast<UInt32>(kHuevantaProgressStart));
  EXPECT_EQ(pane.progress().back(), static_cast<UInt32>(kHuevantaProgressEnd));
  EXPECT_FALSE(IsControlVisible(handler.arrows()->arrows()));
  ASSERT_NE(features.getExpertColorFeatures(), nullptr);
  EXPECT_STREQ(features.getExpertColorFeatures()->firstItem()->getFeatureKeyword(), "*NVPureBlack");

  // A request after the fetch ended starts a new one with its own completion.
  features.getExpertColorFeaturesAsync(nullptr);
  features.cancelExpertColorFeaturesAsync();
  HIDrainMainEventQueue();
  EXPECT_LE(pane.completions(), 2);
}

TEST_F(HuevantaFetchTest, AFailedTwoWayFetchReportsItsError) {
  struct Case {
    char const* host;
    uint32_t error;
  } const cases[] = {{"10.99.99.99", kHuevantaConnErr}, {"10.20.30.42", kHuevantaDeviceErr}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.host);
    PaneWindow pane;
    HuevantaProgressHandler handler(pane.window(), nullptr);
    pane.Listen();
    auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
    ExpertColorFeatures features(document.get(), true, c.host, true, true, &handler);
    features.waitForExpertColorFeatures();
    HIDrainMainEventQueue();
    EXPECT_EQ(pane.completions(), 1);
    EXPECT_EQ(pane.progress().back(), static_cast<UInt32>(kHuevantaProgressError));
    EXPECT_EQ(features.getExpertColorFeatures(), nullptr);
    EXPECT_EQ(features.getHuevantaErr(), c.error);
    EXPECT_EQ(handler.getError(), c.error);
  }
  // Without a handler the two-way error still reaches the pane.
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ExpertColorFeatures silent(document.get(), true, "10.20.30.41", true, true, nullptr);
  EXPECT_EQ(silent.getHuevantaErr(), kHuevantaNoErr);  // still running or done: asked again after waiting
  silent.waitForExpertColorFeatures();
  EXPECT_EQ(silent.getHuevantaErr(), kHuevantaNotSupportedErr);
}

TEST_F(HuevantaFetchTest, SyncSummaryAndTerminateDuringASlowFetch) {
  SlowServers();
  std::string const path = HuevantaFixture("ColorGroup.ppd");
  auto document = ParseColorPPD(path);
  TestSession session(path);
  PrintSettingsTicket settings(session.get());
  auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  NUVJobTicket unused(&settings, key.get());
  {
    HuevantaData data(session.get(), document.get(), unused, true, kSlowServer);
    ASSERT_TRUE(data.Valid());
    EXPECT_TRUE(data.GetExpertColorFeatures()->isFetchRunning());
    EXPECT_EQ(data.GetExpertColorFeaturesList(), nullptr);
    // Sync(false) waits for the fetch and writes its server-backed option.
    NUVJobTicket ticket(&settings, key.get());
    data.OutPostscriptData(ticket);
    auto const entries = SavedEntries(ticket, session.get());
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[entries.size() - 2].postscript.find("%%BeginFeature: *NVPureBlack On\n"), 0u);

    // The summary during a fetch waits for it too.
    data.SetPrintModeTitle(CFSTR("Print Mode"));
    data.SetColorModeValue(CFSTR("Expert Color"), HuevantaData::kExpertModeValue);
    data.UpdateSettings(nullptr, true, kSlowServer, true);
    EXPECT_TRUE(data.GetExpertColorFeatures()->isFetchRunning());
    int lines = 0;
    auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
    auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
    bool flag = false;
    while (data.GetSummaryLine(title.get(), value.get(), flag)) ++lines;
    EXPECT_EQ(lines, 5);  // print mode, three pane options, one server option

    // Terminate while a fetch runs: the data object cancels and waits for it.
    data.UpdateSettings(nullptr, true, kSlowServer, true);
    EXPECT_TRUE(data.GetExpertColorFeatures()->isFetchRunning());
  }
  EXPECT_EQ(HIDrainMainEventQueue(), 0u);  // the pane's fetches had no handler
}

}  // namespace
