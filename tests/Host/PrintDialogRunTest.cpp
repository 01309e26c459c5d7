// The stand-in print dialog driving the test pane through its whole life cycle, and its clear errors.
#include "DialogRunTest.h"
#include "PrintDialogRun.h"
#include "UserScript.h"

#include <Carbon/Carbon.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "../support/BadFiles.h"
#include "../support/FileProbes.h"
#include "PaneBundles.h"
#include "ScopedEnvironment.h"
#include "SessionTickets.h"
#include "TempDir.h"

namespace {

const std::string kFixtures = NUV_FIXTURES_DIR "/host";
// The host's own test pane; its bundle is made beside the suite.
constexpr PaneBundle kTestPane = {"TestPane", "Test Pane", "com.nuv.test.hostpane", "TeST", 300, 120};

// A folder of the test's own where the test pane writes its job tickets (it writes them under TMPDIR).
struct TicketFolder {
  TempDir folder{"pdehost-tickets"};
  ScopedEnvironment tmpdir{"TMPDIR", folder.path()};
};

// The dialog's calls the test pane saw, one a line, while the object lives.
struct PaneCalls {
  TempDir folder{"pdehost-calls"};
  ScopedEnvironment log{"TESTPANE_CALLS", folder / "calls"};
  std::string Seen() const { return FileBytes(folder / "calls"); }
  void Forget() const { std::remove((folder / "calls").c_str()); }
};

class PrintDialogRunTest : public DialogRunTest {
 protected:
  PrintDialogRunTest() : DialogRunTest(TEST_PANE_BUNDLE, kFixtures + "/served.ppd") {}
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
  EXPECT_NE(out.find(PaneReportLine(kTestPane)), std::string::npos) << out;
  for (const char* line : {"  Enabled: On\n", "  Level: High\n", "  Note: Proof copy\n", "  Answer: yes\n",
                           "  com.nuv.test.hostpane.Enabled = 1\n", "  com.nuv.test.hostpane.Level = 3\n",
                           "  com.nuv.test.hostpane.Note = Proof copy\n", "  site -9:\n    *TestProof\n",
                           "  site 81:\n    %%BeginFeature: *TestLevel High\n    (High) setlevel\n"
                           "    %%EndFeature\n"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n---\n" << out;
  }
  EXPECT_NE(out.find("NUV.PSData.com.nuv.test.hostpane = /"), std::string::npos);
  EXPECT_NE(out.find("Dialogs:\n  Question: \"Use the proof settings?\" -> the script's answer pressed \"OK\"\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(err.empty()) << err;
}

TEST_F(PrintDialogRunTest, ARadioButtonIsChosenByPositionOrTitle) {
  // The test pane's finish is a radio group whose buttons have no ID: Matte, Satin, Glossy.
  struct Case {
    const char* script;
    const char* summary;
  } const cases[] = {
      {"", "  Finish: Matte\n"},
      {"choose TeSt 6 2\n", "  Finish: Satin\n"},
      {"choose TeSt 6 Glossy\n", "  Finish: Glossy\n"},
      {"choose TeSt 6 3\nchoose TeSt 6 \"Matte\"\n", "  Finish: Matte\n"},
      // A popup's item by the title the user reads.
      {"choose TeSt 3 High\n", "  Level: High\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string out, err;
    ASSERT_EQ(Run(c.script, &out, &err), pdehost::kRunOK) << err;
    EXPECT_NE(out.find(c.summary), std::string::npos) << out;
  }
}

TEST_F(PrintDialogRunTest, WhatCannotBeChosenIsSaidPlainly) {
  struct Case {
    const char* script;
    const char* message;
  } const cases[] = {
      {"click TeSt 6\n", "script line 1: TeSt 6 is a radio group: choose one of its buttons (choose TeSt 6 "},
      {"choose TeSt 6 4\n", "script line 1: TeSt 6 has 3 buttons, no button 4"},
      {"choose TeSt 6 Shiny\n", "script line 1: TeSt 6 has no button \"Shiny\""},
      {"choose TeSt 3 4\n", "script line 1: TeSt 3 has 3 items, no item 4"},
      {"choose TeSt 3 Highest\n", "script line 1: TeSt 3 has no item \"Highest\""},
      {"choose TeSt 1 2\n", "script line 1: TeSt 1 is neither a popup nor a radio group"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string out, err;
    EXPECT_EQ(Run(c.script, &out, &err), pdehost::kRunBadScript);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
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

TEST_F(PrintDialogRunTest, JobTicketsAreConsumedOnceReportedUnlessKept) {
  TicketFolder tickets;

  // A sync in the script and the dialog's own Sync each write a ticket; both go once the run is reported.
  std::string out, err;
  ASSERT_EQ(Run("click TeSt 1\nsync\nchoose TeSt 3 2\n", &out, &err), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("site 81:\n    %%BeginFeature: *TestLevel Medium"), std::string::npos) << out;
  EXPECT_TRUE(tickets.folder.Names().empty());

  // Kept: both files stay, and the settings name the last.
  options_.keepTicket = true;
  ASSERT_EQ(Run("sync\n", &out, &err), pdehost::kRunOK) << err;
  const std::vector<std::string> kept = tickets.folder.Names();
  EXPECT_EQ(kept.size(), 2u);

  // A path the settings held before the run is not the run's to remove: only the new ticket goes.
  options_.keepTicket = false;
  ASSERT_EQ(Run("", &out, &err), pdehost::kRunOK) << err;
  EXPECT_EQ(tickets.folder.Names(), kept);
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
  EXPECT_NE(
      out.find("\"Use the proof settings?\" -> no answer in the script, so \"Cancel\" was pressed for the user\n"),
      std::string::npos)
      << out;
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

  // A picture that cannot be written says what it was writing and the status, named.
  TempDir folder;
  EXPECT_EQ(Run("answer do render Question " + folder.path() + "; click 'ok  '\nclick TeSt 4\n", &out, &err),
            pdehost::kRunBadScript);
  EXPECT_NE(err.find("script line 1: writing the picture " + folder.path() + " failed: "), std::string::npos) << err;
  EXPECT_EQ(err.find("(no known name)"), std::string::npos) << err;
}

TEST_F(PrintDialogRunTest, RendersThePane) {
  options_.renderPath = picture_;
  std::string out, err;
  ASSERT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunOK) << err;
  cairo_surface_t* png = cairo_image_surface_create_from_png(picture_.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 340);
  cairo_surface_destroy(png);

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
      {"bundle is a file", kFixtures + "/served.ppd", kFixtures + "/served.ppd", "", "", pdehost::kRunBadBundle,
       "not a bundle (a bundle is a folder): "},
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
  // The pane's job ticket, never reported on this path, goes to the test's own folder too.
  TicketFolder tickets;
  options_.settingsPath = tickets.folder / "no-such-folder/settings.plist";
  std::string out, err;
  EXPECT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunBadSettings);
  EXPECT_NE(err.find("print settings cannot be written: -43 (fnfErr): " + options_.settingsPath +
                     ": no such file or folder; no file was written\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(FileBytes(tickets.folder / "no-such-folder"), "(missing)");
  EXPECT_TRUE(tickets.folder.Names().empty());
}

TEST_F(PrintDialogRunTest, SettingsTooLargeToBeReadAgainAreNotWrittenAndTheRunSaysSo) {
  // The largest settings file that can be read again: the pane's items make the next one larger.
  TicketFolder tickets;
  ASSERT_TRUE(WriteSettingsFileOfSize(settings_, kPMTicketsFileMaxBytes));
  const std::string before = FileBytes(settings_);
  std::string out, err;
  EXPECT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunBadSettings);
  EXPECT_NE(err.find("print settings cannot be written: -1310 (fsDataTooBigErr): " + settings_ +
                     ": the file would be larger than the 33554432 bytes a settings file may hold (or than the "
                     "system lets a file be); the file there is kept as it was\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(out.find("print settings: "), std::string::npos) << out;
  EXPECT_TRUE(FileBytes(settings_) == before);
  // So the next run still reads it.
  EXPECT_EQ(Run("", &out, &err), pdehost::kRunBadSettings);
  EXPECT_EQ(err.find("cannot be read"), std::string::npos) << err;
}

TEST_F(PrintDialogRunTest, AKeptTicketOfAFailedRunIsNamedAmongTheFilesWritten) {
  TicketFolder tickets;
  options_.keepTicket = true;
  std::string out, err;
  // The settings cannot be saved, so the run fails after the pane wrote its ticket.
  options_.settingsPath = tickets.folder / "no-such-folder/settings.plist";
  EXPECT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunBadSettings);
  std::vector<std::string> left = tickets.folder.Names();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NE(out.find("Written:\n  job ticket: " + (tickets.folder / left[0]) + "\n"), std::string::npos) << out;
  std::remove((tickets.folder / left[0]).c_str());

  // The pane fails after the script's own sync wrote a ticket: the picture cannot be written.
  options_.settingsPath = settings_;
  options_.renderPath = tickets.folder / "no-such-folder/pane.png";
  EXPECT_EQ(Run("click TeSt 1\nsync\n", &out, &err), pdehost::kRunPaneFailed);
  left = tickets.folder.Names();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NE(
      out.find("Written:\n  print settings: " + settings_ + "\n  job ticket: " + (tickets.folder / left[0]) + "\n"),
      std::string::npos)
      << out;
}

TEST_F(PrintDialogRunTest, CancelClosesThePaneAndCommitsNothing) {
  PaneCalls calls;
  TicketFolder tickets;
  std::string out, err;
  ASSERT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunOK) << err;
  const std::string saved = FileBytes(settings_);
  // Even a kept ticket of a cancelled dialog goes: the settings that would name it are not written.
  options_.keepTicket = true;
  struct Way {
    const char* name;
    const char* script;
    bool linesLeft;
  } const ways[] = {
      {"Cancel clicked", "choose TeSt 3 2\nsync\ntype TeSt 2 late\nclick 'not!'\nclick TeSt 1\n", true},
      {"Escape pressed", "choose TeSt 3 3\nsync\nkey escape\n", false},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    calls.Forget();
    EXPECT_EQ(Run(way.script, &out, &err), pdehost::kRunCancelled) << err;
    EXPECT_NE(out.find("\ncancelled\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Summary:"), std::string::npos) << out;
    EXPECT_EQ(out.find("Job ticket"), std::string::npos) << out;
    EXPECT_EQ(err.find("not played") != std::string::npos, way.linesLeft) << err;
    // Closed as the dialog closes it: the script's own sync, then no commit.
    EXPECT_EQ(calls.Seen(), "Open\nSync false\nClose\nTerminate 1001\n");
    EXPECT_EQ(FileBytes(settings_), saved);
    EXPECT_TRUE(tickets.folder.Names().empty());
  }
  // The next run finds what the user had saved before.
  options_.keepTicket = false;
  ASSERT_EQ(Run("", &out, &err), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("  Enabled: On\n  Level: Low\n  Note: \n"), std::string::npos) << out;
}

TEST_F(PrintDialogRunTest, ReopenIsTheDialogsCloseThenOpen) {
  PaneCalls calls;
  std::string out, err;
  ASSERT_EQ(Run("click TeSt 1\nreopen\nsync\n", &out, &err), pdehost::kRunOK) << err;
  // The user looks at another pane and back, then the script's own sync; then the dialog's close and commit.
  // Each Close and Open comes while the user pane is shown: it is hidden after Close, shown before Open.
  EXPECT_EQ(calls.Seen(), "Open\nClose\nOpen\nSync false\nClose\nSync false\nTerminate 0\n");
  EXPECT_NE(out.find("  Enabled: On\n"), std::string::npos) << out;
}

// The test pane's PPD with one more line, written to a folder of the test's own.
std::string ServedPPDWith(const TempDir& folder, const std::string& line) {
  std::ifstream in(kFixtures + "/served.ppd", std::ios::binary);
  const std::string served((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return folder.Write("damaged.ppd", served + line);
}

TEST_F(PrintDialogRunTest, EveryRecordedParseErrorComesBeforeThePanesReport) {
  TempDir folder;
  const char damaged[] = "*TestOption Fa\0st/Fast: \"\"\n";
  options_.ppdPath = ServedPPDWith(folder, std::string(damaged, sizeof damaged - 1));
  std::string out, err;
  ASSERT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunOK) << err;
  EXPECT_EQ(out.find("PPD errors:\n"
                     "  error 13, *TestOption: A line holds a byte the reader cannot take (a NUL byte).\n"
                     "  error 25: The PPD declares no property page.\n"),
            0u)
      << out;
  // The pane runs as it would on any PPD it serves.
  EXPECT_NE(out.find("\nPane: Test Pane"), std::string::npos) << out;
  EXPECT_NE(out.find("  Enabled: On\n"), std::string::npos) << out;

  // A fatal error says so.
  options_.ppdPath = ServedPPDWith(folder, "*%NUVFlags *TestLevel: \"x\"\n*OpenUI *TestLevel/Level: PickOne\n");
  ASSERT_EQ(Run("", &out, &err), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("  error 11 (fatal), *TestLevel: "), std::string::npos) << out;
}

TEST_F(PrintDialogRunTest, AFileThatIsNotAPPDIsSaidFirstThenWhyThePaneDeclined) {
  TempDir folder;
  options_.ppdPath = folder.Write("passwd", "root:x:0:0:root:/root:/bin/bash\n*PCFileName: \"TESTPANE.PPD\"\n");
  std::string out, err;
  // The test pane looks only for its *PCFileName, so it serves this file: the note stands alone.
  ASSERT_EQ(Run("", &out, &err), pdehost::kRunOK) << err;
  EXPECT_EQ(err, "pdehost: " + options_.ppdPath + " is not a PPD file: it does not begin with *PPD-Adobe: \"4.3\"\n");
  EXPECT_EQ(out.find("PPD errors:"), std::string::npos) << out;

  options_.ppdPath = folder.Write("passwd", "root:x:0:0:root:/root:/bin/bash\n");
  EXPECT_EQ(Run("", &out, &err), pdehost::kRunBadPPD);
  const size_t notPPD = err.find("is not a PPD file");
  const size_t declined = err.find("the pane declined the printer: its PPD has no *PCFileName");
  ASSERT_NE(notPPD, std::string::npos) << err;
  ASSERT_NE(declined, std::string::npos) << err;
  EXPECT_LT(notPPD, declined) << err;
}

TEST_F(PrintDialogRunTest, AFileWithoutAFirstLineIsSaidToBeNoPPDFile) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* reason;
  } const cases[] = {
      {"empty", "", "it is empty"},
      {"blank", "\n  \t\r\n\n", "it holds only blank space"},
  };
  TempDir folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options_.ppdPath = folder.Write(std::string(c.name) + ".ppd", c.bytes);
    std::string out, err;
    EXPECT_EQ(Run("", &out, &err), pdehost::kRunBadPPD);
    EXPECT_EQ(err.find("pdehost: " + options_.ppdPath + " is not a PPD file: " + c.reason +
                       ", where a PPD file begins with *PPD-Adobe: \"4.3\"\npdehost: the pane declined the printer: "),
              0u)
        << err;
    // What the parse made of it is not shown as a PPD's errors.
    EXPECT_EQ(out.find("PPD errors:"), std::string::npos) << out;
  }
}

TEST_F(PrintDialogRunTest, AFailedSyncNamesItsStatusAndWhatItWasDoing) {
  // The test pane cannot write its job ticket into a folder that is not there: its Sync answers -36.
  TempDir folder;
  ScopedEnvironment tmpdir("TMPDIR", folder / "gone");
  std::string out, err;
  EXPECT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunPaneFailed);
  EXPECT_NE(err.find("pdehost: Sync(false), committing the pane's choices, failed: -36 (ioErr)\n"), std::string::npos)
      << err;
  EXPECT_EQ(Run("click TeSt 1\nsync\n", &out, &err), pdehost::kRunBadScript);
  EXPECT_NE(err.find("script line 2: Sync(false), committing the pane's choices, failed: -36 (ioErr)"),
            std::string::npos)
      << err;
}

TEST_F(PrintDialogRunTest, SaysWhereItWroteThePictureTheSettingsAndTheTicket) {
  TicketFolder tickets;
  options_.renderPath = picture_;
  std::string out, err;
  ASSERT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunOK) << err;
  const std::string ticket = JobTicketPath(out);
  ASSERT_FALSE(ticket.empty()) << out;
  EXPECT_NE(out.find("Written:\n  picture: " + picture_ + "\n  print settings: " + settings_ +
                     "\n  job ticket: " + ticket + " (removed once read"),
            std::string::npos)
      << out;
  // Without a settings file of the user's, none is named.
  options_.settingsPath.clear();
  options_.renderPath.clear();
  options_.keepTicket = true;
  ASSERT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("Written:\n  job ticket: " + JobTicketPath(out) + "\n"), std::string::npos) << out;
  std::remove(JobTicketPath(out).c_str());
}

}  // namespace

namespace {

TEST_F(PrintDialogRunTest, TheHomeHasItsPreferencesFolderOnceTheDialogRuns) {
  std::string const library = runHome_.Folder() / "Library";
  std::string const preferences = runHome_.Preferences();
  std::string out, err;
  ASSERT_EQ(Run("", &out, &err), pdehost::kRunOK) << err;
  EXPECT_EQ(FileMode(library), 0700);
  EXPECT_EQ(FileMode(preferences), 0700);
  EXPECT_TRUE(err.empty()) << err;

  // A folder that is there is left as it is.
  chmod(preferences.c_str(), 0755);
  ASSERT_EQ(Run("", &out, &err), pdehost::kRunOK) << err;
  EXPECT_EQ(FileMode(preferences), 0755);

  // Something else in its place is reported, and the dialog runs on.
  rmdir(preferences.c_str());
  WriteBytes(preferences, "a file");
  ASSERT_EQ(Run("", &out, &err), pdehost::kRunOK) << err;
  EXPECT_NE(err.find("cannot make the folder " + preferences + ": something else has its name"), std::string::npos)
      << err;
  EXPECT_EQ(FileBytes(preferences), "a file");
}

}  // namespace
