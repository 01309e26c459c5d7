// Tests of device information: trays, colorants, messages, names and features.
#include "ConnectedServerTest.h"

#include "AsyncTicket.h"
#include "DeviceColorInfo.h"
#include "Localization.h"
#include "Parvanel.h"
#include "ServerDevice.h"
#include "ServerFeatures.h"
#include "ServerInfo.h"
#include "ServerReadFailure.h"
#include "TrayInfo.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CFText.h"

namespace {

// Reads devices through a live connection and checks what the client makes of the server's
// attributes: which names win, how numbers are limited, and what is reported when a read fails.
// Most tests define a host with UseServers, fetch its device with Device and compare the stored
// values. Some build their own Parvanel instead, where they test the server objects and not a
// device.
class ServerDevices : public ConnectedServerTest {
 protected:
  // Connects to host and reads device 0 as the printer info pane does.
  ServerDevice* Device(const char* host) {
    if (Connect(host) == nullptr) return nullptr;
    // Opened before the device is read, so that tray names can come back translated, as Upper Tray
    // does in the first test.
    mParvanel->GetLocalizationObject()->OpenSession(0);
    return mParvanel->GetServerInfoObject()->FetchDeviceInfo(0);
  }
};

TEST_F(ServerDevices, TraysFollowTheMediaNameLadder) {
  ServerDevice* device = Device("studio.example");
  ASSERT_NE(device, nullptr);
  // Stops the test on a wrong count, because the loop below dereferences the result for every
  // index from 0 to 3.
  ASSERT_EQ(device->GetTrayCount(), 4);
  struct Expected {
    const char* name;
    const char* media;
    const char* type;
    int32_t capacity;
    int32_t level;
  } expected[] = {
      {"Upper Tray", "US Letter", "Plain", 500, 250},  // localized in its context
      {"Tray2", "A4", "unknown", 100, 100},            // vidMedia%dName; level limited to capacity
      {"unknown", "Envelope", "unknown", -2, 0},       // tray record; negative capacity keeps the level
      {"unknown", "unknown", "unknown", 50, 12},       // fewer records than trays
  };
  for (int32_t i = 0; i < 4; ++i) {
    const TrayInfo* tray = device->GetTrayInfo(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(Text(tray->GetTrayName()), expected[i].name);
    EXPECT_EQ(Text(tray->GetMediaName()), expected[i].media);
    EXPECT_EQ(Text(tray->GetMediaType()), expected[i].type);
    EXPECT_EQ(tray->GetMaxLevel(), expected[i].capacity);
    EXPECT_EQ(tray->GetCurrentLevel(), expected[i].level);
  }
  // Valid indexes end at the count minus one; the count itself and negative indexes give nullptr.
  EXPECT_EQ(device->GetTrayInfo(4), nullptr);
  EXPECT_EQ(device->GetTrayInfo(-1), nullptr);
}

TEST_F(ServerDevices, TrayLevelLimits) {
  struct Case {
    int32_t capacity;
    int32_t first;
    int32_t second;
    int32_t stored;
  } cases[] = {
      {100, 40, 150, 100},  // limited to the capacity
      {-2, 0, 150, 0},      // a negative capacity leaves the level as it was
      {100, 40, -5, 0},     // never below 0
      {100, 40, 60, 60},
  };
  for (const Case& c : cases) {
    TrayInfo tray(nullptr, nullptr, nullptr, c.capacity);
    tray.SetTrayLevel(c.first);
    // The first call sets a level that the second can change or keep. With capacity 100, a level
    // of 150 is stored as 100 and -5 as 0, while with capacity -2 the 150 is ignored and the 0
    // stays.
    tray.SetTrayLevel(c.second);
    EXPECT_EQ(tray.GetCurrentLevel(), c.stored) << c.capacity << " " << c.second;
  }
}

TEST_F(ServerDevices, AtMostTenTraysAndNoneForZero) {
  std::string attributes = PlistEntry("vidInputNumOfTrays", "12");
  UseServers({ServerDict("twelve.example", OneDevice("Twelve", attributes))});
  ServerDevice* device = Device("twelve.example");
  ASSERT_NE(device, nullptr);
  // The server claims 12 trays, and the list stops at 10.
  EXPECT_EQ(device->GetTrayCount(), 10);

  device = Device("bare.example");
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->GetTrayCount(), 0);
  EXPECT_EQ(device->GetColorCount(), 0);
}

TEST_F(ServerDevices, ColorantsKeepTheirMeaningfulNegativeLevels) {
  ServerDevice* device = Device("studio.example");
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->GetColorCount(), 4);
  const char* names[] = {"ATTR_VPMCV1", "ATTR_VPMCV2", "ATTR_VPMCV3", nullptr};
  // Colorant levels are stored as sent. Unlike tray levels they are neither raised to 0, as -3 and
  // -2 show, nor checked against a negative capacity, as the 1 beside -2 shows.
  int32_t capacities[] = {100, -2, 100, 100};
  int32_t levels[] = {80, 1, -3, -2};
  for (int32_t i = 0; i < 4; ++i) {
    const DeviceColorInfo* colorant = device->GetColorInfo(i);
    EXPECT_EQ(Text(colorant->GetColorName()), names[i] ? names[i] : "<none>");
    EXPECT_EQ(colorant->GetMaxCapacity(), capacities[i]);
    EXPECT_EQ(colorant->GetCurrentLevel(), levels[i]);
  }
  EXPECT_EQ(device->GetColorInfo(4), nullptr);
}

// A read the server leaves unanswered is named with its key; an attribute the server does not have is an answer.
TEST_F(ServerDevices, AReadTheServerDoesNotAnswerIsNamed) {
  // UseServers leaves the standard hosts reachable, so the table can mix sparse.example with
  // studio.example.
  UseServers({ServerDict("sparse.example", OneDevice("Sparse", PlistEntry("vidInputNumOfTrays", "1")))});
  struct Case {
    const char* name;
    const char* host;
    const char* failing;  // the operation made to fail, or null
    int16_t status;
    // Empty braces mean that no failure is reported. That holds even for kKorvellNotFoundErr,
    // which counts as an answer. When the session itself cannot be opened, the operation is named
    // with an empty key, as no attribute had been asked for yet.
    ServerReadFailure named;
  } const cases[] = {
      {"every read answered", "studio.example", nullptr, 0, {}},
      {"attributes the server lacks", "sparse.example", nullptr, 0, {}},
      {"no attribute at all", "studio.example", "ATTR_getAttributeValues", kKorvellNotFoundErr, {}},
      {"values unread",
       "studio.example",
       "ATTR_getAttributeValues",
       -23,
       {"ATTR_getAttributeValues", "vidMarkerColorantNumOfColorants", -23}},
      {"values timed out",
       "studio.example",
       "ATTR_getAttributeValues",
       kKorvellTimeoutErr,
       {"ATTR_getAttributeValues", "vidMarkerColorantNumOfColorants", kKorvellTimeoutErr}},
      {"the attribute session not opened", "studio.example", "ATTR_openSession", -23, {"ATTR_openSession", "", -23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before Device, so that it is in force for the whole read of the device.
    if (c.failing) kcore_injectFailure(c.failing, c.status);
    ServerDevice* device = Device(c.host);
    // Cleared before anything is checked, so a failed check that leaves the test cannot carry the
    // injected failure along.
    kcore_injectFailure(nullptr, 0);
    // A failed read does not cost the caller the device: the object is still returned and carries
    // the failure.
    ASSERT_NE(device, nullptr);
    const ServerReadFailure failure = device->ReadFailure();
    EXPECT_EQ(failure.operation, c.named.operation);
    EXPECT_EQ(failure.key, c.named.key);
    EXPECT_EQ(failure.status, c.named.status);
    EXPECT_EQ(static_cast<bool>(failure), c.named.status != 0);
  }
}

TEST_F(ServerDevices, MessagesAreCopiedBoundedOrLeftAlone) {
  ServerDevice* device = Device("studio.example");
  ASSERT_NE(device, nullptr);
  // Filled beforehand, so a call that returned 0 without writing would be noticed.
  char first[256] = "old";
  char second[256] = "old";
  EXPECT_EQ(device->GetMessages(first, second), 0);
  EXPECT_STREQ(first, "Idle");
  EXPECT_STREQ(second, "Ready to print");

  kcore_injectFailure("DEV_getMessages", -23);
  // Replaces the text of the successful call, so that the check below proves the failing call
  // wrote nothing to this buffer.
  std::strcpy(first, "kept");
  EXPECT_EQ(device->GetMessages(first, second), -23);
  EXPECT_STREQ(first, "kept");
  // A status of 0 lifts the failure again.
  kcore_injectFailure("DEV_getMessages", 0);

  UseServers({ServerDict(
      "chatty.example",
      OneDevice("Chatty", "", "<key>Messages</key><dict>" + PlistEntry("First", std::string(5000, 'm')) + "</dict>"))});
  device = Device("chatty.example");
  ASSERT_NE(device, nullptr);
  // Larger than the 256 bytes GetMessages may fill, so that a write past them lands in the marker
  // bytes and not outside the array. From 5000 letters, 255 and the terminator are stored, and
  // byte 256 must still hold its marker.
  char guarded[300];
  std::memset(guarded, 'g', sizeof guarded);
  EXPECT_EQ(device->GetMessages(guarded, second), 0);
  EXPECT_EQ(std::strlen(guarded), 255u);
  EXPECT_EQ(guarded[256], 'g');
  EXPECT_STREQ(second, "");  // a missing message reads as empty
}

TEST_F(ServerDevices, PrettyNamesAndTheirIndexes) {
  Parvanel parvanel("studio.example", 0);
  ASSERT_TRUE(parvanel.ConnectToServer(false, false));
  ServerInfo* info = parvanel.GetServerInfoObject();
  // Before any fetch the count is -1, which keeps "not fetched" apart from a server with no
  // devices.
  EXPECT_EQ(info->CountPrettyNames(), -1);
  EXPECT_EQ(info->GetPrettyNameIndex(0), nullptr);
  AsyncTicket* ticket = info->GetPrettyNamesAsync();
  // The fetch runs on its own, so the count is read only after this wait. The ticket belongs to
  // the caller, who deletes it once the work is done.
  ticket->BlockUntilDone();
  delete ticket;
  EXPECT_EQ(info->CountPrettyNames(), 2);  // an asynchronous fetch counts once done
  ASSERT_TRUE(info->GetPrettyNames());
  EXPECT_EQ(info->CountPrettyNames(), 2);
  EXPECT_STREQ(info->GetPrettyNameIndex(1), "Annex Press");
  EXPECT_EQ(info->GetPrettyNameIndex(2), nullptr);
  EXPECT_EQ(info->GetPrettyNameIndex(-1), nullptr);
  EXPECT_EQ(info->FetchDeviceInfo(2), nullptr);
  EXPECT_EQ(info->FetchDeviceInfo(-1), nullptr);
  // Nothing is compared for the scope checks; the test only needs both calls to return.
  info->CheckDeviceScopes();
  info->FetchDeviceInfo(0)->CheckAllScopes();

  // Made to fail after a successful fetch on purpose: the count must fall from 2 back to -1 and
  // the names must be gone, so that callers never mix old names with a new error.
  kcore_injectFailure("DEV_getPrettyDeviceNameList", -1);
  EXPECT_FALSE(info->GetPrettyNames());
  EXPECT_EQ(info->GetLastError(), -1);      // what failed, though the call itself only started the fetch
  EXPECT_EQ(info->CountPrettyNames(), -1);  // no stale count of the earlier fetch
  EXPECT_EQ(info->GetPrettyNameIndex(0), nullptr);
}

TEST_F(ServerDevices, FeaturesAnswerOnlyAnExactOne) {
  struct Case {
    const char* value;
    bool supported;
  } cases[] = {{"1", true}, {"1 ", false}, {"0", false}, {"", false}};
  for (const Case& c : cases) {
    // Each round defines the same host anew with another value, and the Parvanel below is built
    // inside the loop so that it reads the new definition.
    UseServers({ServerDict("features.example", "<key>Features</key><array><dict>" + PlistEntry("Name", "Huevanta") +
                                                   PlistEntry("Value", c.value) + "</dict></array>")});
    Parvanel parvanel("features.example", 0);
    ASSERT_TRUE(parvanel.ConnectToServer(false, false));
    ServerFeatures* features = parvanel.GetFeaturesObject();
    // Has to come before GetFeatureCount, which fetches the list; after that the answer depends on
    // the value sent.
    EXPECT_FALSE(features->SupportsHuevanta());  // never fetches by itself
    EXPECT_EQ(features->GetFeatureCount(), 1);
    EXPECT_EQ(features->SupportsHuevanta(), c.supported) << '"' << c.value << '"';
    const char* name = nullptr;
    const char* value = nullptr;
    // There is one feature, so index 1 is just past the end. Neither this call nor the one with -1
    // may touch the outputs, which start as null.
    features->GetFeatureNameAndValue(1, name, value);
    EXPECT_EQ(name, nullptr);
    features->GetFeatureNameAndValue(-1, name, value);
    EXPECT_EQ(value, nullptr);
  }
  Parvanel studio("studio.example", 0);
  ASSERT_TRUE(studio.ConnectToServer(false, false));
  EXPECT_EQ(studio.GetFeaturesObject()->GetFeatureCount(), 3);
  EXPECT_TRUE(studio.GetFeaturesObject()->SupportsHuevanta());  // the first entry decides
}

TEST_F(ServerDevices, HostileRepliesAreBounded) {
  // Twenty digits, far beyond 32 bits. As a tray count it saturates first and is then cut to
  // kMaxTrays; as a level it meets a negative capacity and is not stored.
  std::string huge = "99999999999999999999";
  std::string attributes =
      PlistEntry("vidInputNumOfTrays", huge) + PlistEntry("vidMarkerColorantNumOfColorants", "2147483647") +
      PlistEntry("vidInput1Name", std::string(20000, 'n')) + PlistEntry("vidInput1MaxCapacity", "-99999999999999") +
      PlistEntry("vidInput1CurrentLevel", huge) + PlistEntry("vidMarkerSupply1Level", "-2147483649");
  UseServers({ServerDict("hostile.example", OneDevice("Hostile", attributes))});
  ServerDevice* device = Device("hostile.example");
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->GetTrayCount(), ServerDevice::kMaxTrays);
  EXPECT_EQ(device->GetColorCount(), ServerDevice::kMaxColorants);
  const TrayInfo* tray = device->GetTrayInfo(0);
  // Numbers are limited but this name is not: all 20000 letters are kept.
  EXPECT_EQ(CFStringGetLength(tray->GetTrayName()), 20000);
  EXPECT_EQ(tray->GetMaxLevel(), INT32_MIN);
  EXPECT_EQ(tray->GetCurrentLevel(), 0);  // above a negative capacity: left as it was
  // The server sent -2147483649, one below the smallest 32-bit value, so it saturates. Colorant
  // levels have no floor at 0, hence the minimum itself is stored.
  EXPECT_EQ(device->GetColorInfo(0)->GetCurrentLevel(), INT32_MIN);

  std::string crowd;
  // Goes 36 over the limit, so that a capped count and a full one differ.
  for (int i = 0; i < ServerInfo::kMaxDevices + 36; ++i)
    crowd += "<dict>" + PlistEntry("PrettyName", "Device " + std::to_string(i)) + "</dict>";
  UseServers({ServerDict("crowded.example", "<key>Devices</key><array>" + crowd + "</array>")});
  Parvanel crowded("crowded.example", 0);
  ASSERT_TRUE(crowded.ConnectToServer(false, false));
  ServerInfo* info = crowded.GetServerInfoObject();
  EXPECT_EQ(info->GetNumberOfDevices(), ServerInfo::kMaxDevices);
  // The last usable index is kMaxDevices minus one, although the server lists more devices.
  EXPECT_EQ(info->FetchDeviceInfo(ServerInfo::kMaxDevices), nullptr);
  ASSERT_TRUE(info->GetPrettyNames());
  EXPECT_EQ(info->CountPrettyNames(), ServerInfo::kMaxDevices + 36);  // names are only read, never stored
}

}  // namespace
