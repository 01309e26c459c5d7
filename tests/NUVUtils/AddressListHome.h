// HomeFixture: HOME pointed at a fresh folder for a test of the printer address list, and what the
// test sees of the Preferences folder; what may lie in the place of the list's lock file.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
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

// What lies in the place of the list's lock file before the test saves.
struct LockFileState {
  char const* name;
  void (*make)(std::string const& lockPath);
};

inline void PrintTo(LockFileState const& state, std::ostream* out) { *out << state.name; }
inline std::string LockFileStateName(::testing::TestParamInfo<LockFileState> const& info) { return info.param.name; }

// The states in which a lock can still be had.
inline std::vector<LockFileState> UsableLockFiles() {
  return {LockFileState{"NoneYet", [](std::string const&) {}},
          // The lock needs no write access: one the user may only read serves (root writes it all the same).
          LockFileState{"ReadOnly",
                        [](std::string const& lockPath) {
                          WriteBytes(lockPath, "");
                          chmod(lockPath.c_str(), 0444);
                        }},
          LockFileState{"AFolder", [](std::string const& lockPath) { mkdir(lockPath.c_str(), 0700); }}};
}
