// Tests of Parvanel connections, their sessions and their teardown.
#include "DescribedServerTest.h"

#include "AsyncTicket.h"
#include "Attributes.h"
#include "ColrSession.h"
#include "HuevantaSession.h"
#include "JobManagement.h"
#include "Localization.h"
#include "Parvanel.h"
#include "ServerFeatures.h"
#include "ServerInfo.h"

#include <kcore/SimulatedServer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

namespace {

using ParvanelConnection = DescribedServerTest;

// Polls an asynchronous connect until it has ended.
void WaitForConnect(Parvanel& parvanel) {
  while (!parvanel.IsDone(nullptr)) std::this_thread::yield();
}

// After a failed connect the accessors answer null or false instead of handing out objects that
// have no server behind them. This holds both for a named device and for null, and a Parvanel made
// without a host fails its connect in the same way.
TEST_F(ParvanelConnection, UnreachableServerLeavesEverythingNull) {
  auto parvanel = std::make_unique<Parvanel>("nowhere.example", 0);
  EXPECT_FALSE(parvanel->ConnectToServer(false, false));
  EXPECT_EQ(parvanel->GetServerHandle(), nullptr);
  EXPECT_EQ(parvanel->GetFeaturesObject(), nullptr);
  EXPECT_EQ(parvanel->GetServerInfoObject(), nullptr);
  EXPECT_EQ(parvanel->GetLocalizationObject(), nullptr);
  EXPECT_EQ(parvanel->GetHuevantaObject("Studio Press"), nullptr);
  EXPECT_EQ(parvanel->GetColrObject(nullptr), nullptr);
  EXPECT_EQ(parvanel->GetLanguages(), nullptr);
  EXPECT_EQ(parvanel->GetEncodings(), nullptr);
  EXPECT_FALSE(parvanel->SetLanguage("de_DE"));
  EXPECT_TRUE(Parvanel().ConnectToServer(false, false) == false);  // no host at all
}

// The sessions are built directly on a Parvanel that never connected, since its own accessors
// would give null. Each open must report the bad handle and leave the session closed.
TEST_F(ParvanelConnection, OpensWithoutAConnectionReportTheirFailure) {
  Parvanel unconnected("studio.example", 0);
  struct Case {
    const char* session;
    std::function<long(bool&)> open;  // the open's result; whether the session then counts as open
  } cases[] = {
      {"Attributes",
       [&](bool& open) {
         Attributes session(&unconnected);
         long result = session.OpenSession();
         open = session.IsOpen();
         return result;
       }},
      {"JobManagement",
       [&](bool& open) {
         JobManagement session(&unconnected);
         long result = session.OpenSession();
         open = session.IsOpen();
         return result;
       }},
      {"Localization",
       [&](bool& open) {
         Localization session(&unconnected);
         long result = session.OpenSession(0);
         open = session.IsOpen();
         return result;
       }},
      {"HuevantaSession asynchronously",
       [&](bool& open) {
         HuevantaSession session(&unconnected, nullptr);
         // The returned ticket is the caller's to delete. The outcome is read from the session
         // through IsDone, so the ticket is not needed for it.
         delete session.OpenSessionAsync(nullptr);
         float percent = 0;
         long result = 0;
         // There is nothing to wait for without a connection, so the first check must already say
         // done and carry the error.
         EXPECT_TRUE(session.IsDone(&percent, &result));
         open = session.IsOpen();
         return result;
       }},
  };
  for (const Case& c : cases) {
    // Starts as true so that the false expected below has to come from the session's own IsOpen.
    bool open = true;
    EXPECT_EQ(c.open(open), kKorvellBadHandleErr) << c.session;
    EXPECT_FALSE(open) << c.session;
  }
}

// The name and the address must reach the same described server, and each session object is made
// once and handed out again afterwards.
TEST_F(ParvanelConnection, ConnectsByNameOrAddressAndMakesSessionsOnce) {
  for (const char* host : {"studio.example", "10.1.2.3"}) {
    Parvanel parvanel(host, 0);
    ASSERT_TRUE(parvanel.ConnectToServer(false, false)) << host;
    ServerInfo* info = parvanel.GetServerInfoObject();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(parvanel.GetServerInfoObject(), info);
    EXPECT_EQ(info->GetNumberOfDevices(), 2);
    EXPECT_EQ(info->GetNumberOfJobs(), 3);
    HuevantaSession* first = parvanel.GetHuevantaObject("Studio Press");
    // A later request does not switch devices: asking for Annex Press returns the session made for
    // Studio Press, which keeps its device name.
    EXPECT_EQ(parvanel.GetHuevantaObject("Annex Press"), first);
    EXPECT_STREQ(first->GetDeviceName(), "Studio Press");
  }
}

// One server delays by 60000 ms, longer than a connect waits, and the other by 2000 ms, which a
// connect survives. The second one shows how the constructor's timeout affects the calls made
// afterwards.
TEST_F(ParvanelConnection, TimeoutsOfConnectAndCalls) {
  UseServers({ServerDict("asleep.example", "<key>DelayMilliseconds</key><integer>60000</integer>"),
              ServerDict("slow.example", "<key>DelayMilliseconds</key><integer>2000</integer>" + OneDevice("Slow", "") +
                                             "<key>Features</key><array><dict>" + PlistEntry("Name", "Huevanta") +
                                             PlistEntry("Value", "1") + "</dict></array>")});
  EXPECT_FALSE(Parvanel("asleep.example", 0).ConnectToServer(false, false));

  // A timeout of 0 is not the shortest one: the calls still get through the 2000 ms delay.
  Parvanel patient("slow.example", 0);
  ASSERT_TRUE(patient.ConnectToServer(false, false));
  EXPECT_EQ(patient.GetFeaturesObject()->GetFeatureCount(), 1);

  // With a timeout of 1 the connect to the same slow server succeeds and only the later calls run
  // out of time, so this value does not limit the connect.
  Parvanel hasty("slow.example", 1);
  ASSERT_TRUE(hasty.ConnectToServer(false, false));
  ServerFeatures* features = hasty.GetFeaturesObject();
  // A failed count is -1, which keeps it apart from a server with 0 features. SupportsHuevanta
  // then answers false although the server lists that feature.
  EXPECT_EQ(features->GetFeatureCount(), -1);
  EXPECT_EQ(features->GetLastError(), kKorvellTimeoutErr);
  EXPECT_FALSE(features->SupportsHuevanta());
}

TEST_F(ParvanelConnection, AsyncConnectCompletesLater) {
  // Holding asynchronous work keeps the connect pending for as long as the test needs, so the
  // checks in between do not race with it.
  kcore_holdAsync(1);
  Parvanel parvanel("studio.example", 0);
  // True means only that the connect was started. Until it has ended, the accessors behave as on
  // an unconnected object.
  EXPECT_TRUE(parvanel.ConnectToServer(true, false));
  EXPECT_FALSE(parvanel.IsDone(nullptr));
  EXPECT_EQ(parvanel.GetFeaturesObject(), nullptr);
  // The hold has to be lifted before waiting, or the polling loop would never end.
  kcore_holdAsync(0);
  WaitForConnect(parvanel);
  EXPECT_TRUE(parvanel.IsConnected());
  EXPECT_NE(parvanel.GetFeaturesObject(), nullptr);
}

// Starting succeeds even for an unknown host. The failure shows only after IsDone has reported the
// end, through IsConnected and the null accessors.
TEST_F(ParvanelConnection, FailedAsyncConnectStaysUnconnected) {
  Parvanel parvanel("nowhere.example", 0);
  EXPECT_TRUE(parvanel.ConnectToServer(true, false));
  WaitForConnect(parvanel);
  EXPECT_FALSE(parvanel.IsConnected());
  EXPECT_EQ(parvanel.GetServerHandle(), nullptr);
  EXPECT_EQ(parvanel.GetServerInfoObject(), nullptr);
}

TEST_F(ParvanelConnection, DeletingWithAPendingConnectCancelsIt) {
  kcore_holdAsync(1);
  auto parvanel = std::make_unique<Parvanel>("studio.example", 0);
  EXPECT_TRUE(parvanel->ConnectToServer(true, false));
  // Deleted while the connect is still held. Once the hold is lifted, the cancelled connect must
  // not leave a connection that nobody owns.
  parvanel.reset();
  kcore_holdAsync(0);
  EXPECT_EQ(kcore_liveConnections(), 0);
}

TEST_F(ParvanelConnection, DeletingAfterAnUncheckedConnectEndedDisconnectsIt) {
  auto parvanel = std::make_unique<Parvanel>("studio.example", 0);
  EXPECT_TRUE(parvanel->ConnectToServer(true, false));
  // Connected on the framework's thread; the client never asked how the connect ended.
  for (int tries = 0; tries < 5000 && kcore_liveConnections() == 0; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The loop above waits up to 5000 rounds of 1 ms and watches the connection counter. Polling
  // IsDone instead would tell the client how the connect ended and so miss the case under test.
  ASSERT_EQ(kcore_liveConnections(), 1);
  parvanel.reset();
  EXPECT_EQ(kcore_liveConnections(), 0);
}

// Two connections overlap, one pending and one opened and ended in the inner scope. The end of the
// second must leave what the first still needs to finish.
TEST_F(ParvanelConnection, AnotherConnectionsEndSparesAPendingConnect) {
  kcore_holdAsync(1);
  Parvanel pending("studio.example", 0);
  EXPECT_TRUE(pending.ConnectToServer(true, false));
  {
    Parvanel passing("10.1.2.3", 0);
    ASSERT_TRUE(passing.ConnectToServer(false, false));
  }  // its end unloads the frameworks while the connect above is still running
  kcore_holdAsync(0);
  WaitForConnect(pending);
  EXPECT_TRUE(pending.IsConnected());
  EXPECT_NE(pending.GetServerInfoObject(), nullptr);
}

TEST_F(ParvanelConnection, ConnectingAgainCancelsAPendingConnect) {
  kcore_holdAsync(1);
  Parvanel parvanel("studio.example", 0);
  EXPECT_TRUE(parvanel.ConnectToServer(true, false));
  // Connects at once while the first attempt is held, so the new handle is in place before the old
  // attempt could deliver its own.
  EXPECT_TRUE(parvanel.ConnectToServer(false, false));
  KorvellServerHandle handle = parvanel.GetServerHandle();
  kcore_holdAsync(0);
  WaitForConnect(parvanel);
  // The same handle and a count of one show that the cancelled attempt neither replaced the
  // connection nor left a second one beside it.
  EXPECT_EQ(parvanel.GetServerHandle(), handle);
  EXPECT_EQ(kcore_liveConnections(), 1);
}

TEST_F(ParvanelConnection, ClientsOnSeveralWorkerThreads) {
  // As the color pane's fetch and the printer info pane's refresh do, each on its own worker.
  std::vector<std::thread> workers;
  // One counter per worker, sized before the threads start. No two threads write the same element
  // and the vector does not grow, so no lock is needed.
  std::vector<int> completed(4, 0);
  for (size_t w = 0; w < completed.size(); ++w) {
    // The index is captured by value because the loop goes on changing it while the workers run.
    workers.emplace_back([&completed, w] {
      for (int round = 0; round < 5; ++round) {
        Parvanel parvanel(w % 2 ? "studio.example" : "10.1.2.3", 0);
        // A step that fails skips the rest of the round without a message; it shows in the end as
        // a count below 5.
        if (!parvanel.ConnectToServer(true, false)) continue;
        WaitForConnect(parvanel);
        ServerInfo* info = parvanel.GetServerInfoObject();
        if (!info || !info->GetPrettyNames() || !info->FetchDeviceInfo(0)) continue;
        HuevantaSession* session = parvanel.GetHuevantaObject(info->GetPrettyNameIndex(0));
        if (session->OpenSession(nullptr) != 0) continue;
        session->GetColorSettings();
        if (session->GetKeywordObject("RENDER")) ++completed[w];
      }
    });
  }
  // Joining comes first, so that every counter is final when it is compared.
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(completed, std::vector<int>(4, 5));
}

TEST_F(ParvanelConnection, DeletingOneConnectionSparesAnother) {
  Parvanel survivor("studio.example", 0);
  ASSERT_TRUE(survivor.ConnectToServer(false, false));
  {
    Parvanel passing("10.1.2.3", 0);
    ASSERT_TRUE(passing.ConnectToServer(false, false));
    ASSERT_NE(passing.GetServerInfoObject(), nullptr);
  }
  EXPECT_EQ(kcore_liveConnections(), 1);
  // The features object is requested only after the other connection has ended, so its calls show
  // that the survivor still works and not just that its object exists.
  ASSERT_NE(survivor.GetFeaturesObject(), nullptr);
  EXPECT_EQ(survivor.GetFeaturesObject()->GetFeatureCount(), 3);
}

// Unlike a pending connect, a finished one is not dropped when the client connects again: the
// session objects made on it go on using it.
TEST_F(ParvanelConnection, RepeatedConnectKeepsEarlierSessionsWorking) {
  Parvanel parvanel("studio.example", 0);
  ASSERT_TRUE(parvanel.ConnectToServer(false, false));
  ServerInfo* info = parvanel.GetServerInfoObject();
  ASSERT_TRUE(parvanel.ConnectToServer(false, false));
  EXPECT_EQ(parvanel.GetServerInfoObject(), info);
  // The earlier connection and the new one both live, and the info object from the first can still
  // fetch a device.
  EXPECT_EQ(kcore_liveConnections(), 2);
  EXPECT_NE(info->FetchDeviceInfo(0), nullptr);
}

TEST_F(ParvanelConnection, AsyncSessionOpenMarksTheSessionOpen) {
  Parvanel parvanel("studio.example", 0);
  ASSERT_TRUE(parvanel.ConnectToServer(false, false));
  HuevantaSession* session = parvanel.GetHuevantaObject(nullptr);
  kcore_holdAsync(1);
  // Deleting the ticket while the open is held does not cancel it; the session completes it later.
  delete session->OpenSessionAsync("Studio Press");
  float percent = 0;
  long result = 0;
  EXPECT_FALSE(session->IsDone(&percent, &result));
  kcore_holdAsync(0);
  while (!session->IsDone(&percent, &result)) std::this_thread::yield();
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(session->IsOpen());

  // The second half covers the failing case: IsDone turns true for a failed open as well, so the
  // result, here -7, has to be read to tell the two apart.
  kcore_injectFailure("COLR_openSession", -7);
  ColrSession* colr = parvanel.GetColrObject("Studio Press");
  delete colr->OpenSessionAsync(nullptr);
  while (!colr->IsDone(&percent, &result)) std::this_thread::yield();
  EXPECT_EQ(result, -7);
  EXPECT_FALSE(colr->IsOpen());
}

TEST_F(ParvanelConnection, OpeningNowCancelsAPendingOpen) {
  Parvanel parvanel("studio.example", 0);
  ASSERT_TRUE(parvanel.ConnectToServer(false, false));
  HuevantaSession* session = parvanel.GetHuevantaObject("Studio Press");
  kcore_holdAsync(1);
  delete session->OpenSessionAsync(nullptr);
  // The open at once succeeds while the asynchronous one is held. Lifting the hold afterwards
  // gives the older open its chance to make a session of its own.
  EXPECT_EQ(session->OpenSession(nullptr), 0);
  kcore_holdAsync(0);
  float percent = 0;
  long result = 0;
  while (!session->IsDone(&percent, &result)) std::this_thread::yield();
  EXPECT_EQ(session->CloseSession(), 0);
  EXPECT_EQ(kcore_liveSessions(), 0);  // the pending open made no second session
}

// The color sessions, made apart from the connection's own so that a test can delete one while the
// connection lives.
struct ColorSessionKind {
  const char* name;
  // Both kinds are handed out as HuevantaSession, from which ColrSession derives, so one test body
  // can open, close and delete either.
  std::function<std::unique_ptr<HuevantaSession>(Parvanel*)> make;
};

// The names also end up in the test names, so they have to be unique and made of letters, digits
// or underscores.
const ColorSessionKind kColorSessionKinds[] = {
    {"ColorDefaults", [](Parvanel* p) { return std::make_unique<HuevantaSession>(p, "Studio Press"); }},
    {"ColorProfiles", [](Parvanel* p) { return std::make_unique<ColrSession>(p, "Studio Press"); }},
};

// Found by GoogleTest when it prints a parameter; without it a failure would show the bytes of the
// struct.
void PrintTo(const ColorSessionKind& kind, std::ostream* out) { *out << kind.name; }

// Runs each test for both kinds of session, with a helper that brings about the state between an
// open's completion on the server and the client's learning of it.
class ColorSessionOpens : public DescribedServerTest, public ::testing::WithParamInterface<ColorSessionKind> {
 protected:
  // Starts an asynchronous open and waits until the server has made its session; the check that would
  // mark it open is never made.
  static void OpenAsyncUntilMade(HuevantaSession& session) {
    // Counted before the open starts, as the new session may exist as soon as the call returns.
    // Any change from this number ends the wait.
    const int32_t before = kcore_liveSessions();
    delete session.OpenSessionAsync(nullptr);
    while (kcore_liveSessions() == before) std::this_thread::yield();
  }
};

TEST_P(ColorSessionOpens, OpeningNowAfterAPendingOpenMadeItsSessionLeavesOneSession) {
  Parvanel parvanel("studio.example", 0);
  ASSERT_TRUE(parvanel.ConnectToServer(false, false));
  // Declared after the connection and therefore destroyed before it, so the session does not
  // outlive the Parvanel it was given.
  std::unique_ptr<HuevantaSession> session = GetParam().make(&parvanel);
  OpenAsyncUntilMade(*session);
  // One session is already live on the server here. The new open has to dispose of it, or the
  // count below would be 2.
  EXPECT_EQ(session->OpenSession(nullptr), 0);
  EXPECT_TRUE(session->IsOpen());
  EXPECT_EQ(kcore_liveSessions(), 1);
  // Opening an open session again replaces it too.
  EXPECT_EQ(session->OpenSession(nullptr), 0);
  EXPECT_EQ(kcore_liveSessions(), 1);
  EXPECT_EQ(session->CloseSession(), 0);
  EXPECT_EQ(kcore_liveSessions(), 0);
}

TEST_P(ColorSessionOpens, ASessionDeletedWhileItsOpenHasMadeItsSessionClosesIt) {
  Parvanel parvanel("studio.example", 0);
  ASSERT_TRUE(parvanel.ConnectToServer(false, false));
  std::unique_ptr<HuevantaSession> session = GetParam().make(&parvanel);
  OpenAsyncUntilMade(*session);
  // The connection is still alive at this point, so a count of 0 must come from deleting the
  // session and not from the connection's end.
  session.reset();
  EXPECT_EQ(kcore_liveSessions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ColorSessionOpens, ::testing::ValuesIn(kColorSessionKinds),
                         [](const ::testing::TestParamInfo<ColorSessionKind>& info) { return info.param.name; });

}  // namespace
