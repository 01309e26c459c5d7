// A pane built on the glue, driven through the stand-in print dialog: Prologue, Initialize,
// Sync writing the job ticket file and the PPD settings blob, and the blob rebuilt on the next run.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>

#include <cstdio>

#include "DialogRunTest.h"
#include "PaneBundles.h"
#include "PrintDialogRun.h"
#include "TestSupport.h"
#include "UserScript.h"

namespace {

std::string const kFixtures = NUV_FIXTURES_DIR "/glue";

class GluePaneRun : public DialogRunTest {
 protected:
  GluePaneRun() : DialogRunTest(BundlePath(kGluePane), kFixtures + "/nuvglue.ppd") {}

  // Runs the script; out and err keep the report and the problems.
  int Run(std::string const& scriptText) { return DialogRunTest::Run(scriptText, &out, &err); }
  std::string TicketPath() const { return JobTicketPath(out); }

  std::string out, err;
};

}  // namespace

TEST_F(GluePaneRun, PrologueInitializeAndSyncWriteTicketAndBlob) {
  ASSERT_EQ(Run("click GlPn 1\n"), pdehost::kRunOK) << err;
  EXPECT_NE(out.find(PaneReportLine(kGluePane)), std::string::npos) << out;
  EXPECT_NE(out.find("Collate: On"), std::string::npos) << out;
  EXPECT_NE(out.find("Document: Parsed"), std::string::npos) << out;

  std::string path = TicketPath();
  ASSERT_EQ(path.rfind("/tmp/Telva.temp", 0), 0u) << out;
  EXPECT_NE(out.find("site -9:"), std::string::npos) << out;
  EXPECT_NE(out.find("%%BeginFeature: *NVCollate True"), std::string::npos) << out;
  EXPECT_NE(out.find("NUV.PSData.com.nuv.test.GluePane = /tmp/Telva.temp"), std::string::npos) << out;
  // The PPD settings blob is stored under the bundle identifier.
  EXPECT_NE(out.find("com.nuv.test.GluePane = <data"), std::string::npos) << out;
  std::remove(path.c_str());

  // A second run rebuilds the document from the blob, with the user's choice.
  ASSERT_EQ(Run(""), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("Document: Restored"), std::string::npos) << out;
  EXPECT_NE(out.find("Collate: On"), std::string::npos) << out;
  std::remove(TicketPath().c_str());
}

TEST_F(GluePaneRun, BlobFromAnotherPPDFallsBackToTheFile) {
  ASSERT_EQ(Run("click GlPn 1\n"), pdehost::kRunOK) << err;
  std::remove(TicketPath().c_str());
  options_.ppdPath = kFixtures + "/nuvglue2.ppd";
  ASSERT_EQ(Run(""), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("Document: Parsed"), std::string::npos) << out;
  EXPECT_NE(out.find("Collate: Off"), std::string::npos) << out;
  std::remove(TicketPath().c_str());
}

TEST_F(GluePaneRun, CorruptBlobFallsBackToTheFile) {
  ASSERT_EQ(Run("click GlPn 1\n"), pdehost::kRunOK) << err;
  std::remove(TicketPath().c_str());
  // Damage the stored blob: its base64 text loses its middle.
  std::string settings = ReadFile(options_.settingsPath);
  std::size_t key = settings.find("<key>com.nuv.test.GluePane</key>");
  ASSERT_NE(key, std::string::npos);
  std::size_t data = settings.find("<data>", key);
  ASSERT_NE(data, std::string::npos);
  settings.replace(data + 6, 40, "AAAA");
  folder_.Write("settings.plist", settings);
  ASSERT_EQ(Run(""), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("Document: Parsed"), std::string::npos) << out;
  std::remove(TicketPath().c_str());
}

TEST_F(GluePaneRun, UnservedPPDDropsThePaneAndItsTicketKey) {
  ASSERT_EQ(Run("click GlPn 1\n"), pdehost::kRunOK) << err;
  std::remove(TicketPath().c_str());
  options_.ppdPath = kFixtures + "/other.ppd";
  EXPECT_EQ(Run(""), pdehost::kRunBadPPD) << out;
  std::string settings = ReadFile(options_.settingsPath);
  EXPECT_EQ(settings.find("NUV.PSData.com.nuv.test.GluePane"), std::string::npos) << settings;
}
