// The stand-in print dialog driving the test pane through its whole life cycle, and its clear errors.
#include "DialogRunTest.h"
#include "PrintDialogRun.h"
#include "UserScript.h"

#include <Carbon/Carbon.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "../support/BadFiles.h"
#include "../support/FileProbes.h"
#include "TempDir.h"

namespace {

const std::string kFixtures = NUV_FIXTURES_DIR "/host";

class PrintDialogRunTest : public DialogRunTest {
 protected:
  void SetUp() override {
    DialogRunTest::SetUp();
    options_.bundlePath = TEST_PANE_BUNDLE;
    options_.ppdPath = kFixtures + "/served.ppd";
  }
};

TEST_F(PrintDialogRunTest, DrivesThePaneAndReportsWhatItWrote) {
  std::string out, err;
  const int status =
      Run("click TeSt 1\n"
          "type TeSt 2 \"Proof copy\"\n"
          "choose TeSt 3 3\n"
          "answer 'ok  '\n"
          "click TeSt 4\n",
          &out, &err);
  ASSERT_EQ(status, pdehost::kRunOK) << err;
  EXPECT_NE(out.find("Pane: Test Pane (com.nuv.test.hostpane), creator TeST, interface 1.0, at most 300 x 120"),
            std::string::npos)
      << out;
  for (const char* line : {"  Enabled: On\n", "  Level: High\n", "  Note: Proof copy\n", "  Answer: yes\n",
                           "  com.nuv.test.hostpane.Enabled = 1\n", "  com.nuv.test.hostpane.Level = 3\n",
                           "  com.nuv.test.hostpane.Note = Proof copy\n", "  site -9:\n    *TestProof\n",
                           "  site 81:\n    %%BeginFeature: *TestLevel High\n    (High) setlevel\n"
                           "    %%EndFeature\n"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n---\n" << out;
  }
  EXPECT_NE(out.find("NUV.PSData.com.nuv.test.hostpane = /"), std::string::npos);
  EXPECT_NE(out.find("Dialogs:\n"), std::string::npos);
  EXPECT_TRUE(err.empty()) << err;
}

TEST_F(PrintDialogRunTest, PrintSettingsSurviveASecondRun) {
  std::string out, err;
  ASSERT_EQ(Run("click TeSt 1\nchoose TeSt 3 2\ntype TeSt 2 kept\n", &out, &err), pdehost::kRunOK) << err;
  ASSERT_EQ(Run("", &out, &err), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("  Enabled: On\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Level: Medium\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Note: kept\n"), std::string::npos) << out;
  // Unticking in a third run is kept too.
  ASSERT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("  Enabled: Off\n"), std::string::npos) << out;
}

// The files in a folder, by name.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

TEST_F(PrintDialogRunTest, JobTicketsAreConsumedOnceReportedUnlessKept) {
  // The test pane writes its tickets under TMPDIR: a folder of this test's own.
  char folderPattern[] = "/tmp/pdehost_tickets_XXXXXX";
  ASSERT_NE(mkdtemp(folderPattern), nullptr);
  const std::string folder = folderPattern;
  const char* oldTmp = std::getenv("TMPDIR");
  const std::string savedTmp = oldTmp != nullptr ? oldTmp : "";
  setenv("TMPDIR", folder.c_str(), 1);

  // A sync in the script and the dialog's own Sync each write a ticket; both go once the run is reported.
  std::string out, err;
  ASSERT_EQ(Run("click TeSt 1\nsync\nchoose TeSt 3 2\n", &out, &err), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("site 81:\n    %%BeginFeature: *TestLevel Medium"), std::string::npos) << out;
  EXPECT_TRUE(FilesIn(folder).empty());

  // Kept: both files stay, and the settings name the last.
  options_.keepTicket = true;
  ASSERT_EQ(Run("sync\n", &out, &err), pdehost::kRunOK) << err;
  const std::vector<std::string> kept = FilesIn(folder);
  EXPECT_EQ(kept.size(), 2u);

  // A path the settings held before the run is not the run's to remove: only the new ticket goes.
  options_.keepTicket = false;
  ASSERT_EQ(Run("", &out, &err), pdehost::kRunOK) << err;
  EXPECT_EQ(FilesIn(folder).size(), 2u);
  for (const std::string& name : FilesIn(folder)) EXPECT_NE(std::find(kept.begin(), kept.end(), name), kept.end());

  for (const std::string& name : FilesIn(folder)) std::remove((folder + "/" + name).c_str());
  rmdir(folder.c_str());
  if (oldTmp != nullptr) {
    setenv("TMPDIR", savedTmp.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

TEST_F(PrintDialogRunTest, OrientationAndServerReachThePane) {
  std::string out, err;
  ASSERT_EQ(Run("", &out, &err), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("  Orientation: Portrait\n"), std::string::npos) << out;
  options_.orientation = kPMLandscape;
  options_.serverDescription = NUV_FIXTURES_DIR "/servers/studio.plist";
  ASSERT_EQ(Run("", &out, &err), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("  Orientation: Landscape\n"), std::string::npos) << out;
}

TEST_F(PrintDialogRunTest, DamagedSettingsFileIsReportedAndKept) {
  const std::string damaged = "<plist><dict><key>broken";
  std::ofstream(settings_) << damaged;
  std::string out, err;
  EXPECT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunBadSettings);
  EXPECT_NE(err.find("print settings file cannot be read"), std::string::npos) << err;
  std::ifstream in(settings_);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, damaged);
}

TEST_F(PrintDialogRunTest, WithoutASettingsFileNothingIsWrittenThroughALinkInTheSharedFolder) {
  // Links planted where a guessable scratch name would be: the run must not write through them.
  const std::string victim = "/tmp/pdehost_victim_" + std::to_string(getpid());
  std::ofstream(victim) << "keep";
  const std::string guess = "/tmp/pdehost-settings-" + std::to_string(getpid()) + ".plist";
  std::vector<std::string> links = {guess, guess + ".tmp"};
  for (const std::string& link : links) ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0) << link;
  options_.settingsPath.clear();
  std::string out, err;
  EXPECT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("  com.nuv.test.hostpane.Enabled = 1\n"), std::string::npos) << out;
  std::ifstream in(victim);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "keep");
  for (const std::string& link : links) std::remove(link.c_str());
  std::remove(victim.c_str());
}

TEST_F(PrintDialogRunTest, UnansweredQuestionIsCancelled) {
  std::string out, err;
  ASSERT_EQ(Run("click TeSt 4\n", &out, &err), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("  Answer: no\n"), std::string::npos) << out;
  EXPECT_NE(out.find("-> unanswered"), std::string::npos) << out;
}

TEST_F(PrintDialogRunTest, AModalDialogIsPicturedWhileItIsUp) {
  std::string out, err;
  ASSERT_EQ(Run("answer do render Question " + picture_ + "; click 'ok  '\nclick TeSt 4\n", &out, &err),
            pdehost::kRunOK)
      << err;
  EXPECT_NE(out.find("  Answer: yes\n"), std::string::npos) << out;
  cairo_surface_t* png = cairo_image_surface_create_from_png(picture_.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  // The question's window, not the print dialog's.
  EXPECT_EQ(cairo_image_surface_get_width(png), 300);
  EXPECT_EQ(cairo_image_surface_get_height(png), 80);
  cairo_surface_destroy(png);

  // A window that is not up is named by the line that asked for it; the dialog is still answered.
  EXPECT_EQ(Run("answer do render Nowhere " + picture_ + "; click 'ok  '\nclick TeSt 4\n", &out, &err),
            pdehost::kRunBadScript);
  EXPECT_NE(err.find("script line 1: no visible window Nowhere"), std::string::npos) << err;
}

TEST_F(PrintDialogRunTest, RendersThePane) {
  const std::string picture = "/tmp/pdehost_test_" + std::to_string(getpid()) + ".png";
  options_.renderPath = picture;
  std::string out, err;
  ASSERT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunOK) << err;
  cairo_surface_t* png = cairo_image_surface_create_from_png(picture.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 340);
  cairo_surface_destroy(png);
  std::remove(picture.c_str());

  // A picture that cannot be written says why, and the run reports the failure.
  TempDir folder;
  options_.renderPath = folder.path();
  EXPECT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunPaneFailed);
  EXPECT_NE(err.find("cannot write the picture " + folder.path() + ": it is a folder"), std::string::npos) << err;
}

TEST_F(PrintDialogRunTest, BadInputGivesAClearErrorAndStatus) {
  struct Case {
    const char* name;
    std::string bundle, ppd, server, script;
    int status;
    const char* message;
  } cases[] = {
      {"no bundle", kFixtures + "/Missing.plugin", kFixtures + "/served.ppd", "", "", pdehost::kRunBadBundle,
       "no such bundle"},
      {"not a bundle", kFixtures, kFixtures + "/served.ppd", "", "", pdehost::kRunBadBundle, "not a bundle"},
      {"no PPD", TEST_PANE_BUNDLE, kFixtures + "/missing.ppd", "", "", pdehost::kRunBadPPD, "no PPD file"},
      {"PPD not served", TEST_PANE_BUNDLE, kFixtures + "/unserved.ppd", "", "", pdehost::kRunBadPPD,
       "not served by this bundle"},
      {"bad server", TEST_PANE_BUNDLE, kFixtures + "/served.ppd", kFixtures + "/missing-server.xml", "",
       pdehost::kRunBadServer, "print server description"},
      {"missing control", TEST_PANE_BUNDLE, kFixtures + "/served.ppd", "", "click TeSt 99\n", pdehost::kRunBadScript,
       "script line 1: no control TeSt 99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options_.bundlePath = c.bundle;
    options_.ppdPath = c.ppd;
    options_.serverDescription = c.server;
    std::string out, err;
    EXPECT_EQ(Run(c.script, &out, &err), c.status);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    HIResetToolbox();
  }
}

TEST_F(PrintDialogRunTest, BadSettingsFilesAreReportedWithTheirReasonAndKept) {
  for (const BadFile& bad : BadFiles()) {
    if (bad.status == fnfErr) continue;  // no file yet is a first run
    SCOPED_TRACE(bad.name);
    const MadeBadFile file(bad);
    if (file.Skipped()) continue;
    options_.settingsPath = file.Path();
    std::string out, err;
    EXPECT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunBadSettings);
    EXPECT_NE(err.find("print settings file cannot be read"), std::string::npos) << err;
    EXPECT_NE(err.find(bad.reason), std::string::npos) << err;
    EXPECT_TRUE(file.Unchanged());
  }
}

TEST_F(PrintDialogRunTest, SettingsThatCannotBeSavedAreReportedWithTheReason) {
  TempDir folder;
  options_.settingsPath = folder / "no-such-folder/settings.plist";
  // The pane's job ticket, never reported on this path, goes to the scratch folder too.
  const char* saved = std::getenv("TMPDIR");
  const std::string savedTmp = saved != nullptr ? saved : "";
  setenv("TMPDIR", folder.path().c_str(), 1);
  std::string out, err;
  EXPECT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunBadSettings);
  if (saved != nullptr) {
    setenv("TMPDIR", savedTmp.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_NE(err.find("print settings cannot be written (-43): " + options_.settingsPath + ": no such file or folder"),
            std::string::npos)
      << err;
  EXPECT_EQ(FileBytes(folder / "no-such-folder"), "(missing)");
}

}  // namespace
