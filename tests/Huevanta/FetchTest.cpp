// The expert fetch on its worker: progress and completion posted to the pane window, a request during a
// fetch, errors reaching the pane, and the main thread going on while the server is read.
#include <Carbon/ScriptedUser.h>
#include <gtest/gtest.h>
#include <kcore/SimulatedServer.h>

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ExpertColorFeatures.h"
#include "ExpertColorFeaturesThread.h"
#include "HeldServerCalls.h"
#include "HuevantaBIDIItemList.h"
#include "HuevantaData.h"
#include "HuevantaErrors.h"
#include "HuevantaItemList.h"
#include "HuevantaProgressHandler.h"
#include "HuevantaTestSupport.h"
#include "NUVJobTicket.h"
#include "PDEIdentity.h"
#include "ServerCallWatch.h"
#include "UI_ChasingArrows.h"

namespace {

constexpr char kSlowServer[] = "10.20.30.44";
constexpr char kColorServer[] = "10.20.30.40";
// Answers each call after half a second.
constexpr char kCrawlingServer[] = "crawling.example";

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

  // A request after the fetch ended starts a new one with its own completion, cancelled or not.
  features.getExpertColorFeaturesAsync(nullptr);
  features.cancelExpertColorFeaturesAsync();
  HIDrainMainEventQueue();
  EXPECT_EQ(pane.completions(), 2);
}

// A worker held after its last read, before it posts its completion.
class HeldCompletionWorker : public ExpertColorFeaturesThread {
 public:
  explicit HeldCompletionWorker(ExpertFetchRequest request) : ExpertColorFeaturesThread(std::move(request), nullptr) {}
  ~HeldCompletionWorker() override {
    Release();
    join(nullptr);
  }
  HeldCompletionWorker(HeldCompletionWorker const&) = delete;
  HeldCompletionWorker& operator=(HeldCompletionWorker const&) = delete;

  void threadDone(void* unused) override {
    mEntered.set_value();
    mReleased.wait();
    ExpertColorFeaturesThread::threadDone(unused);
  }
  void WaitUntilDone() { mEnteredFuture.wait(); }
  void Release() {
    if (!mReleasedOnce) mRelease.set_value();
    mReleasedOnce = true;
  }

 private:
  std::promise<void> mEntered;
  std::future<void> mEnteredFuture = mEntered.get_future();
  std::promise<void> mRelease;
  std::shared_future<void> mReleased = mRelease.get_future().share();
  bool mReleasedOnce = false;
};

TEST_F(HuevantaFetchTest, AWorkerPastItsLastReadTakesNoFurtherRequest) {
  // Once the worker has read for the last time a request must start a worker of its own: one taken now would
  // never be read, and its completion would bring the earlier settings' result, dropped as stale.
  HeldCompletionWorker worker(ExpertFetchRequest{std::nullopt, 1});
  ASSERT_TRUE(worker.isCreated());
  worker.run();
  worker.WaitUntilDone();
  EXPECT_FALSE(worker.isExpertThreadRunning());
  EXPECT_FALSE(worker.requestAgain(ExpertFetchRequest{std::string(kColorServer), 2}, nullptr));
  worker.Release();
  worker.join(nullptr);
  EXPECT_EQ(worker.resultGeneration(), 1u);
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
  // Without a handler the two-way error still reaches the pane; while the server is read there is none
  // yet, and asking does not wait for it.
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  HeldServerCalls held(5);
  ExpertColorFeatures silent(document.get(), true, "10.20.30.41", true, true, nullptr);
  EXPECT_EQ(silent.getHuevantaErr(), kHuevantaNoErr);
  EXPECT_TRUE(silent.isFetchRunning());
  held.Release();
  silent.waitForExpertColorFeatures();
  EXPECT_EQ(silent.getHuevantaErr(), kHuevantaNotSupportedErr);
}

TEST_F(HuevantaFetchTest, AnEarlierFetchsErrorEndsWithTheNextRequest) {
  // The first read fails and ends with nobody taking it; the next request, for the same settings, succeeds.
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  kcore_injectFailure("DEV_getPrettyDeviceNameList", -1);
  ExpertColorFeatures features(document.get(), true, kColorServer, true, true, nullptr);
  for (int wait = 0; wait < 1000 && features.isFetchRunning(); ++wait) RunCurrentEventLoop(0.01);
  kcore_injectFailure("DEV_getPrettyDeviceNameList", 0);
  ASSERT_FALSE(features.isFetchRunning());
  features.getExpertColorFeaturesAsync(nullptr);
  features.waitForExpertColorFeatures();
  ASSERT_NE(features.getExpertColorFeatures(), nullptr);
  EXPECT_TRUE(features.isValid());
  EXPECT_EQ(features.getHuevantaErr(), kHuevantaNoErr);
}

TEST_F(HuevantaFetchTest, TheWorkerReadsTheServerAndTheMainThreadChangesTheDocument) {
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ExpertColorFeatures features(document.get(), true, kColorServer, true, true, nullptr);
  for (int wait = 0; wait < 1000 && features.isFetchRunning(); ++wait) RunCurrentEventLoop(0.01);
  ASSERT_FALSE(features.isFetchRunning());
  // The read has ended; the document is as it was until the main thread takes the result.
  EXPECT_EQ(BidiPopupCount(*document), 0u);
  HuevantaItemList* list = features.getExpertColorFeatures();
  ASSERT_NE(dynamic_cast<HuevantaBIDIItemList*>(list), nullptr);
  EXPECT_EQ(BidiPopupCount(*document), 4u);
  EXPECT_EQ(list->count(), 4u);
}

TEST_F(HuevantaFetchTest, AReadForEarlierSettingsIsNotTaken) {
  auto document = ParseColorPPD(HuevantaFixture("ColorGroup.ppd"));
  ExpertColorFeatures features(document.get(), true, kColorServer, false, true, nullptr);
  {
    HeldServerCalls held(5);
    features.getExpertColorFeaturesAsync(nullptr);
    ASSERT_TRUE(features.isFetchRunning());
    // Two-way mode goes off while the server is read; nothing is fetched again yet.
    features.updateHuevantaSettings(nullptr, false, nullptr, false);
    EXPECT_TRUE(features.isFetchRunning());
  }
  features.waitForExpertColorFeatures();
  EXPECT_EQ(features.getExpertColorFeatures(), nullptr);
  EXPECT_EQ(BidiPopupCount(*document), 0u);
  // The next fetch reads the PPD alone.
  features.getExpertColorFeaturesAsync(nullptr);
  HuevantaItemList* list = features.getExpertColorFeatures();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(dynamic_cast<HuevantaBIDIItemList*>(list), nullptr);
}

// The print-mode line, the pane options and the expert options of the data object's summary.
std::vector<std::string> SummaryTitles(HuevantaData& data) {
  std::vector<std::string> titles;
  auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
  auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(nullptr, 0));
  bool flag = false;
  while (data.GetSummaryLine(title.get(), value.get(), flag)) titles.push_back(Text(title.get()));
  return titles;
}

// Whether a job ticket entry writes the option.
bool WritesOption(std::vector<pdehost::JobTicketEntry> const& entries, std::string const& option) {
  for (auto const& entry : entries)
    if (entry.postscript.find("%%BeginFeature: " + option + "\n") == 0) return true;
  return false;
}

TEST_F(HuevantaFetchTest, TheMainThreadNeverWaitsForAServerFetch) {
  std::string const path = HuevantaFixture("ColorGroup.ppd");
  auto document = ParseColorPPD(path);
  TestSession session(path);
  PrintSettingsTicket settings(session.get());
  auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  NUVJobTicket unused(&settings, key.get());
  {
    HuevantaData data(session.get(), document.get(), unused, false, nullptr);
    ASSERT_TRUE(data.Valid());
    // The PPD alone is read at once: a commit right after Initialize has the expert options.
    ASSERT_NE(data.GetExpertColorFeaturesList(), nullptr);
    data.SetPrintModeTitle(CFSTR("Print Mode"));
    data.SetColorModeValue(CFSTR("Expert Color"), HuevantaData::kExpertModeValue);
    std::vector<std::string> const fromPPD = SummaryTitles(data);
    {
      HeldServerCalls held(5);
      data.UpdateSettings(nullptr, true, kSlowServer, true);
      ASSERT_TRUE(data.GetExpertColorFeatures()->isFetchRunning());
      // While the server is read the expert list is absent: a commit writes the pane's options only,
      // and the summary shows the print mode and the three pane options.
      NUVJobTicket ticket(&settings, key.get());
      data.OutPostscriptData(ticket);
      auto const entries = SavedEntries(ticket, session.get());
      EXPECT_TRUE(WritesOption(entries, "*NVColorMode CMYK"));
      EXPECT_FALSE(WritesOption(entries, "*NVPureBlack On"));
      EXPECT_EQ(SummaryTitles(data).size(), 4u);
      // Another change of the settings does not wait either.
      data.UpdateSettings(nullptr, true, kSlowServer, true);
      // Still held: nothing above waited for the server.
      EXPECT_TRUE(data.GetExpertColorFeatures()->isFetchRunning());
    }
    data.WaitForExpertColorFeatures(false);
    NUVJobTicket ticket(&settings, key.get());
    data.OutPostscriptData(ticket);
    EXPECT_TRUE(WritesOption(SavedEntries(ticket, session.get()), "*NVPureBlack On"));
    std::vector<std::string> const fromServer = SummaryTitles(data);
    EXPECT_EQ(fromServer.size(), 5u);  // print mode, three pane options, one server option
    EXPECT_NE(fromServer, fromPPD);

    // Terminate while a fetch runs: the data object cancels and waits for it.
    data.UpdateSettings(nullptr, true, kSlowServer, true);
    EXPECT_TRUE(data.GetExpertColorFeatures()->isFetchRunning());
  }
  EXPECT_EQ(HIDrainMainEventQueue(), 0u);  // the pane's fetches had no handler
}

TEST_F(HuevantaFetchTest, AFetchWhoseOwnerGoesStopsAtItsNextServerCall) {
  // Run at a tenth of the server's time: what is checked is how many calls are made once the fetch's owner
  // goes, not how long anything takes.
  kcore_setTimeScale(0.1);
  // Connected, the device's and the color settings' sessions open, walking the settings.
  constexpr int64_t kCallsBeforeLeaving = 12;
  enum class Away { kFeaturesDeleted, kFetchCancelled, kDataDeleted };
  struct {
    char const* name;
    Away away;
  } const cases[] = {{"the features are deleted", Away::kFeaturesDeleted},
                     {"the fetch is cancelled", Away::kFetchCancelled},
                     {"the data object is deleted", Away::kDataDeleted}};
  std::string const path = HuevantaFixture("ColorGroup.ppd");
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = ParseColorPPD(path);
    ServerCallWatch watch;
    int64_t before = 0;
    if (c.away == Away::kDataDeleted) {
      TestSession session(path);
      PrintSettingsTicket settings(session.get());
      auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
      NUVJobTicket unused(&settings, key.get());
      auto data = std::make_unique<HuevantaData>(session.get(), document.get(), unused, false, nullptr);
      ASSERT_TRUE(data->Valid());
      data->UpdateSettings(nullptr, true, kCrawlingServer, true);
      ASSERT_TRUE(watch.WaitForCalls(kCallsBeforeLeaving));
      before = watch.Calls();
      data.reset();
    } else {
      // The first fetch runs silently, without a progress handler that could be cancelled.
      auto features = std::make_unique<ExpertColorFeatures>(document.get(), true, kCrawlingServer, true, true, nullptr);
      ASSERT_TRUE(watch.WaitForCalls(kCallsBeforeLeaving));
      before = watch.Calls();
      if (c.away == Away::kFeaturesDeleted) {
        features.reset();
      } else {
        features->cancelExpertColorFeaturesAsync();
        // What the stopped read got is not taken for the server's settings.
        EXPECT_FALSE(features->isFetchRunning());
        EXPECT_EQ(features->getExpertColorFeatures(), nullptr);
        EXPECT_EQ(features->getHuevantaErr(), kHuevantaUserCancelErr);
        EXPECT_EQ(BidiPopupCount(*document), 0u);
      }
    }
    // At most the call under way when the owner went; the fetch's sessions and connection are closed.
    EXPECT_LE(watch.Calls() - before, 1);
    EXPECT_EQ(kcore_liveSessions(), 0);
    EXPECT_EQ(kcore_liveConnections(), 0);
  }
}

}  // namespace
