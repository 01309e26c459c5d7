// HomeFixture: HOME pointed at a fresh folder for a test of the printer address list, and what the
// test sees of the Preferences folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TempHome.h"

// HOME pointed at a fresh folder without a Preferences folder, for the test's life.
struct HomeFixture : ::testing::Test {
  TempHome home{false};
  void WriteList(std::string const& body) { WriteListBytes(kHeader + body + "</plist>\n"); }
  void WriteListBytes(std::string const& bytes) {
    home.Folder().Write("Library/Preferences/NUV.KorvellPrinter.plist", bytes);
  }
  void MakePreferencesFolder() { home.Folder().Write("Library/Preferences/.keep", ""); }
  // The names in the Preferences folder but the placeholder and the savers' lock file, sorted.
  std::vector<std::string> PreferencesNames() const {
    std::vector<std::string> names;
    std::error_code error;
    for (auto const& entry : std::filesystem::directory_iterator(home.Preferences(), error))
      if (entry.path().filename() != ".keep" && entry.path().filename() != "NUV.KorvellPrinter.plist.lock")
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static constexpr char kHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
};
