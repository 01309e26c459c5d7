// A connection whose work is stopping: no further call reaches the server, and its sessions still close.
#include "ConnectedServerTest.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ColrSession.h"
#include "ServerDevice.h"
#include "ServerFeatures.h"
#include "ServerCallWatch.h"
#include "ServerInfo.h"
#include "StopSignal.h"

namespace {

constexpr const char* kDevice = "Studio Press";

// What a client does on a connection, stopped along the way.
struct StopCase {
  const char* name;
  bool connected;                        // connected before the operation
  std::function<void(Parvanel&)> setup;  // what the client did before the stop (may be empty)
  std::function<void(Parvanel&)> operation;
  const char* host = "studio.example";
};

// A device of two attributes: the scopes walk shows each of them.
std::string ScopesServer(const std::string& host, const std::string& entries = "") {
  return ServerDict(host, entries + OneDevice("Scopes", PlistEntry("vidInputNumOfTrays", "0") +
                                                            PlistEntry("vidMarkerColorantNumOfColorants", "0")));
}

// Text with every `from` replaced by `to`.
std::string ReplacedAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The servers of studio.plist and the scopes server under names of their own ("slow-" and the name), each call
// taking `milliseconds`.
std::vector<std::string> SlowServers(int milliseconds) {
  std::ifstream in(std::string(NUV_FIXTURES_DIR) + "/servers/studio.plist");
  std::stringstream read;
  read << in.rdbuf();
  const std::string plist = read.str();
  const size_t from = plist.find("<dict>", plist.find("<key>Servers</key>"));
  const size_t to = plist.rfind("</array>");
  if (from == std::string::npos || to == std::string::npos || to < from) return {};
  const std::string delay = "<key>DelayMilliseconds</key><integer>" + std::to_string(milliseconds) + "</integer>";
  std::string servers = plist.substr(from, to - from);
  servers = ReplacedAll(servers, "<string>10.1.2.3</string>", "");
  for (const char* host : {"studio.example", "bare.example"})
    servers = ReplacedAll(servers, std::string("<string>") + host + "<", std::string("<string>slow-") + host + "<");
  servers = ReplacedAll(servers, "<key>Hosts</key>", delay + "<key>Hosts</key>");
  return {servers, ScopesServer("slow-scopes.example", delay)};
}

class StoppedConnection : public ConnectedServerTest {
 protected:
  // Every operation of the client that calls the server, each on a server that gives it something to do.
  static std::vector<StopCase> Cases();
};

std::vector<StopCase> StoppedConnection::Cases() {
  return {
      {"connect", false, nullptr, [](Parvanel& p) { p.ConnectToServer(false, false); }},
      {"connect with a ticket", false, nullptr,
       [](Parvanel& p) {
         p.ConnectToServer(true, false);
         float percent = 0;
         while (!p.IsDone(&percent)) {
         }
       }},
      {"locales and encodings", true, nullptr,
       [](Parvanel& p) {
         p.GetLanguages();
         p.GetEncodings();
       }},
      {"server information", true, nullptr, [](Parvanel& p) { p.GetServerInfoObject(); }},
      {"display names", true, [](Parvanel& p) { p.GetServerInfoObject(); },
       [](Parvanel& p) { p.GetServerInfoObject()->GetPrettyNames(); }},
      {"trays, colorants and messages", true, [](Parvanel& p) { p.GetServerInfoObject(); },
       [](Parvanel& p) {
         char first[ServerDevice::kMessageBufferSize] = {};
         char second[ServerDevice::kMessageBufferSize] = {};
         if (ServerDevice* device = p.GetServerInfoObject()->FetchDeviceInfo(0)) device->GetMessages(first, second);
       }},
      {"attribute scopes", true, [](Parvanel& p) { p.GetServerInfoObject()->FetchDeviceInfo(0); },
       [](Parvanel& p) { p.GetServerInfoObject()->FetchDeviceInfo(0)->CheckAllScopes(); }, "scopes.example"},
      {"job count", true, [](Parvanel& p) { p.GetServerInfoObject(); },
       [](Parvanel& p) { p.GetServerInfoObject()->GetNumberOfJobs(); }},
      {"feature list", true, nullptr, [](Parvanel& p) { p.GetFeaturesObject()->GetFeatureCount(); }},
      {"opening the localization session", true, nullptr,
       [](Parvanel& p) { p.GetLocalizationObject()->OpenSession(0); }},
      {"localized strings", true, [](Parvanel& p) { p.GetLocalizationObject()->OpenSession(0); },
       [](Parvanel& p) {
         Localization* localization = p.GetLocalizationObject();
         localization->CacheStrings();
         CFRef<CFStringRef> text = CFRef<CFStringRef>::Adopt(localization->GetKeywordString("Upper", "vidInput1Name"));
         p.SetLanguage("de_DE");
       }},
      {"opening the color sessions", true, nullptr,
       [](Parvanel& p) {
         p.GetHuevantaObject(kDevice)->OpenSession(kDevice);
         p.GetColrObject(kDevice)->OpenSession(nullptr);
       }},
      {"color settings", true, [](Parvanel& p) { p.GetHuevantaObject(kDevice)->OpenSession(kDevice); },
       [](Parvanel& p) { p.GetHuevantaObject(kDevice)->GetColorSettings(); }},
      {"profiles and device links", true, [](Parvanel& p) { p.GetColrObject(kDevice)->OpenSession(nullptr); },
       [](Parvanel& p) {
         char id[ColrSession::kNameBufferSize] = {};
         p.GetColrObject(kDevice)->DescriptionToProfileID("SRGB", id);
         char name[ColrSession::kNameBufferSize] = {};
         p.GetColrObject(kDevice)->GetDeviceLinkNameByProfileID("prof-srgb", "prof-press", name, nullptr);
       }},
  };
}

TEST_F(StoppedConnection, CallsNothingOnceStoppedAndStillClosesEverySession) {
  using Case = StopCase;
  UseServers({ScopesServer("scopes.example")});
  const std::vector<Case> cases = Cases();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run to its end, then stopped as each of its calls begins in turn, and stopped before it starts.
    int64_t calls = -1;
    for (int64_t stopAt = -1; stopAt <= calls; ++stopAt) {
      SCOPED_TRACE("stopped as call " + std::to_string(stopAt) + " of " + std::to_string(calls) + " begins");
      {
        StopSignal stop;
        Parvanel parvanel(c.host, 0);
        parvanel.SetStopSignal(&stop);
        if (c.connected) {
          ASSERT_TRUE(parvanel.ConnectToServer(false, false));
        }
        if (c.setup) c.setup(parvanel);
        if (stopAt == 0) stop.Raise();
        int64_t made = 0;
        {
          ServerCallWatch watch;
          if (stopAt > 0) watch.RaiseAt(stopAt, stop);
          c.operation(parvanel);
          made = watch.Calls();
        }
        if (stopAt < 0) {
          calls = made;
          EXPECT_GT(calls, 0);
        } else {
          // The call under way when the stop came ends; none begins after it.
          EXPECT_EQ(made, stopAt);
        }
      }
      // What was open before the stop, or opened by the call under way, is closed all the same.
      EXPECT_EQ(kcore_liveSessions(), 0);
      EXPECT_EQ(kcore_liveConnections(), 0);
    }
  }
}

// Stopped from another thread while a call waits for a slow server, as Print or Cancel stops a fetch: the call
// under way ends at once, whatever the server's delay, none begins after it, and nothing stays open.
TEST_F(StoppedConnection, AStopFromAnotherThreadEndsTheCallUnderWayAtOnce) {
  // Each call takes four seconds (within the connect's own timeout of five). The calls before the stopped one are
  // made ten thousand times faster; from the stopped one on, a minute each.
  constexpr double kFast = 0.0001;
  constexpr double kAMinute = 15.0;
  // Far below what the wait would take, far above what ending it takes.
  constexpr std::chrono::duration<double> kPromptly(2.0);
  UseServers(SlowServers(4000));
  for (const StopCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string host = std::string("slow-") + c.host;
    // Run to its end, then stopped while each of its calls waits in turn.
    int64_t calls = -1;
    for (int64_t stopAt = -1; stopAt <= calls; ++stopAt) {
      if (stopAt == 0) continue;
      SCOPED_TRACE("stopped in call " + std::to_string(stopAt) + " of " + std::to_string(calls));
      kcore_setTimeScale(kFast);
      {
        StopSignal stop;
        Parvanel parvanel(host.c_str(), 0);
        parvanel.SetStopSignal(&stop);
        if (c.connected) {
          ASSERT_TRUE(parvanel.ConnectToServer(false, false));
        }
        if (c.setup) c.setup(parvanel);
        ServerCallWatch watch;
        if (stopAt < 0) {
          c.operation(parvanel);
          calls = watch.Calls();
          EXPECT_GT(calls, 0);
          continue;
        }
        watch.SlowFrom(stopAt, kAMinute);
        std::thread worker([&] { c.operation(parvanel); });
        const bool begun = watch.WaitForSlowCall();
        // Well into its wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto raised = std::chrono::steady_clock::now();
        stop.Raise();
        worker.join();
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - raised;
        EXPECT_TRUE(begun);
        EXPECT_LT(waited.count(), kPromptly.count());
        EXPECT_EQ(watch.Calls(), stopAt);
      }
      kcore_setTimeScale(kFast);
      EXPECT_EQ(kcore_liveSessions(), 0);
      EXPECT_EQ(kcore_liveConnections(), 0);
    }
  }
}

TEST_F(StoppedConnection, AColorSettingCutShortByAStopIsNotReportedAsTheServers) {
  // Read to its end, the walk reports the settings the server sent in a shape that cannot be used as sent.
  std::vector<std::string> reported;
  int64_t calls = 0;
  {
    Parvanel parvanel("studio.example", 0);
    ASSERT_TRUE(parvanel.ConnectToServer(false, false));
    HuevantaSession* session = parvanel.GetHuevantaObject(kDevice);
    session->OpenSession(kDevice);
    ServerCallWatch watch;
    session->GetColorSettings();
    calls = watch.Calls();
    for (const ColorReplyProblem& problem : session->ReplyProblems()) reported.push_back(problem.key);
  }
  ASSERT_FALSE(reported.empty());
  for (int64_t stopAt = 1; stopAt <= calls; ++stopAt) {
    SCOPED_TRACE("stopped as call " + std::to_string(stopAt) + " begins");
    StopSignal stop;
    Parvanel parvanel("studio.example", 0);
    parvanel.SetStopSignal(&stop);
    ASSERT_TRUE(parvanel.ConnectToServer(false, false));
    HuevantaSession* session = parvanel.GetHuevantaObject(kDevice);
    session->OpenSession(kDevice);
    ServerCallWatch watch;
    watch.RaiseAt(stopAt, stop);
    session->GetColorSettings();
    // Only settings read whole before the stop, each as the whole walk reported it.
    const std::vector<ColorReplyProblem>& problems = session->ReplyProblems();
    ASSERT_LE(problems.size(), reported.size());
    for (size_t i = 0; i < problems.size(); ++i) EXPECT_EQ(problems[i].key, reported[i]) << i;
  }
}

TEST_F(StoppedConnection, WhatAStoppedReadGotIsReportedAsFailed) {
  StopSignal stop;
  Parvanel* parvanel = Connect("studio.example");
  ASSERT_NE(parvanel, nullptr);
  parvanel->SetStopSignal(&stop);
  ServerInfo* info = parvanel->GetServerInfoObject();
  ASSERT_NE(info, nullptr);
  stop.Raise();
  // Nothing read is passed off as the server's answer.
  EXPECT_FALSE(info->GetPrettyNames());
  EXPECT_EQ(info->GetPrettyNameIndex(0), nullptr);
  ServerDevice* device = info->FetchDeviceInfo(0);
  ASSERT_NE(device, nullptr);
  char first[ServerDevice::kMessageBufferSize] = "kept";
  char second[ServerDevice::kMessageBufferSize] = "kept";
  EXPECT_EQ(device->GetMessages(first, second), kKorvellCancelledErr);
  EXPECT_STREQ(first, "kept");
  EXPECT_EQ(parvanel->GetFeaturesObject()->GetFeatureCount(), -1);
  EXPECT_EQ(parvanel->GetHuevantaObject(kDevice)->OpenSession(kDevice), kKorvellCancelledErr);
  EXPECT_FALSE(parvanel->GetHuevantaObject(kDevice)->IsOpen());
  EXPECT_NE(parvanel->GetLocalizationObject()->OpenSession(0), 0);
  EXPECT_FALSE(parvanel->GetLocalizationObject()->IsOpen());
  // The signal goes before the connection: let go of first.
  parvanel->SetStopSignal(nullptr);
}

}  // namespace
