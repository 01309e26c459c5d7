// A test fixture that points the simulated print server at described servers
// and proves at the end that every connection, list and string was given back.
#pragma once

#include <kcore/SimulatedServer.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"

// <key>k</key><string>v</string>
inline std::string PlistEntry(const std::string& key, const std::string& value) {
  return "<key>" + key + "</key><string>" + value + "</string>";
}

// A server dict answering to host with the given inner entries (devices, features...).
inline std::string ServerDict(const std::string& host, const std::string& entries) {
  return "<dict><key>Hosts</key><array><string>" + host + "</string></array>" + entries + "</dict>";
}

// A Devices entry with one device of the given display name and attribute entries.
inline std::string OneDevice(const std::string& name, const std::string& attributes, const std::string& more = "") {
  return "<key>Devices</key><array><dict>" + PlistEntry("PrettyName", name) + "<key>Attributes</key><dict>" +
         attributes + "</dict>" + more + "</dict></array>";
}

class DescribedServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Simulated delays run a thousand times faster than described.
    kcore_setTimeScale(0.001);
    kcore_injectFailure(nullptr, 0);
    kcore_resetInvalidFrees();
    UseServers({});
  }

  void TearDown() override {
    kcore_holdAsync(0);
    kcore_injectFailure(nullptr, 0);
    EXPECT_EQ(kcore_liveConnections(), 0);
    EXPECT_EQ(kcore_liveAllocations(), 0);
    EXPECT_EQ(kcore_invalidFrees(), 0);
    kcore_setTimeScale(1.0);
  }

  // Describes the fixture servers plus extra server dicts; the number of servers known.
  int32_t UseServers(const std::vector<std::string>& servers) {
    std::string paths = std::string(NUV_FIXTURES_DIR) + "/servers/studio.plist";
    if (!servers.empty()) {
      std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Servers</key><array>";
      for (const std::string& server : servers) text += server;
      text += "</array></dict></plist>";
      paths += ":" + mExtra.Write("servers.plist", text);
    }
    return kcore_setDescriptionFiles(paths.c_str());
  }

 private:
  // The extra servers' description, removed with its folder.
  TempDir mExtra{"nuv-servers"};
};
