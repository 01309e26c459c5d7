// A connection whose work is stopping: no further call reaches the server, and its sessions still close.
#include "ConnectedServerTest.h"

#include <functional>
#include <string>
#include <vector>

#include "ColrSession.h"
#include "ServerDevice.h"
#include "ServerFeatures.h"
#include "ServerCallWatch.h"
#include "ServerInfo.h"
#include "StopSignal.h"

namespace {

constexpr const char* kDevice = "Studio Press";

class StoppedConnection : public ConnectedServerTest {};

TEST_F(StoppedConnection, CallsNothingOnceStoppedAndStillClosesEverySession) {
  struct Case {
    const char* name;
    bool connected;                        // connected before the operation
    std::function<void(Parvanel&)> setup;  // what the client did before the stop (may be empty)
    std::function<void(Parvanel&)> operation;
    const char* host = "studio.example";
  };
  // A device of two attributes: the scopes walk shows each of them.
  UseServers(
      {ServerDict("scopes.example", OneDevice("Scopes", PlistEntry("vidInputNumOfTrays", "0") +
                                                            PlistEntry("vidMarkerColorantNumOfColorants", "0")))});
  const std::vector<Case> cases = {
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
}

}  // namespace
