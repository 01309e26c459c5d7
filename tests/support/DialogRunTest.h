// A test of a bundle in the stand-in print dialog: runs scripts in a private HOME, keeps their reports,
// and removes what the runs wrote. For suites that link the host library.
#pragma once
#include <Carbon/Carbon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "PrintDialogRun.h"
#include "TempDir.h"
#include "TempHome.h"
#include "UserScript.h"

class DialogRunTest : public ::testing::Test {
 protected:
  DialogRunTest() = default;
  // Runs of the bundle at `bundlePath`, for the printer of `ppdPath` unless a test names another.
  DialogRunTest(std::string const& bundlePath, std::string const& ppdPath) {
    options_.bundlePath = bundlePath;
    options_.ppdPath = ppdPath;
  }

  void SetUp() override {
    HIResetToolbox();
    settings_ = folder_ / "settings.plist";
    picture_ = folder_ / "dialog.png";
    options_.settingsPath = settings_;
  }
  void TearDown() override {
    // The job tickets of runs that kept theirs; only files in the temporary folder are ours to remove.
    std::error_code error;
    std::string const temporary = std::filesystem::temp_directory_path(error).string() + "/";
    for (std::string const& out : outputs_) {
      std::string const path = JobTicketPath(out);
      if (!error && path.rfind(temporary, 0) == 0) std::remove(path.c_str());
    }
    HIResetToolbox();
  }

  // Runs the script text with options_; *out gets the report, *err (when given) the problems.
  int Run(std::string const& scriptText, std::string* out, std::string* err = nullptr) {
    pdehost::UserScript script;
    std::string error;
    EXPECT_TRUE(pdehost::ParseUserScript(scriptText, &script, &error)) << error;
    std::ostringstream o, e;
    int const status = pdehost::RunPrintDialog(options_, script, o, e);
    *out = o.str();
    if (err != nullptr) *err = e.str();
    outputs_.push_back(*out);
    return status;
  }

  // The job ticket file a report names; empty when it names none.
  static std::string JobTicketPath(std::string const& out) {
    std::string const marker = "Job ticket: ";
    size_t const at = out.find(marker);
    if (at == std::string::npos) return "";
    size_t const start = at + marker.size();
    std::string const path = out.substr(start, out.find('\n', start) - start);
    return path == "(none)" ? "" : path;
  }

  // A run's messages without the warning of a pane that shows things outside its reported size (the
  // color pane does, as it is laid out, and the printer info pane with more trays than fit), so a test can
  // ask that nothing else was said.
  static std::string WithoutSizeWarning(std::string const& err) {
    std::string kept;
    bool inWarning = false;
    for (size_t start = 0; start < err.size();) {
      size_t const end = std::min(err.find('\n', start), err.size());
      std::string const line = err.substr(start, end - start);
      start = end + 1;
      if (line.rfind("pdehost: the pane shows things outside ", 0) == 0) {
        inWarning = true;
      } else if (!(inWarning && line.rfind("  ", 0) == 0)) {
        inWarning = false;
        kept += line + "\n";
      }
    }
    return kept;
  }

  // pdehost makes the Preferences folder of the home it runs in: never the user's own.
  TempHome runHome_{false};
  TempDir folder_{"dialog-run"};
  pdehost::RunOptions options_;
  std::string settings_;
  std::string picture_;
  std::vector<std::string> outputs_;
};
