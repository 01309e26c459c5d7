// A pane built on the glue, driven through the stand-in print dialog: Prologue, Initialize,
// Sync writing the job ticket file and the PPD settings blob, and the blob rebuilt on the next run.
#include <gtest/gtest.h>

#include <Carbon/Carbon.h>

#include <cstdio>
#include <sstream>
#include <unistd.h>

#include "PrintDialogRun.h"
#include "TestSupport.h"
#include "UserScript.h"

namespace {

std::string const kFixtures = NUV_FIXTURES_DIR "/glue";

struct GluePaneRun : ::testing::Test {
  TempDir dir;
  pdehost::RunOptions options;
  std::string out, err;

  void SetUp() override {
    HIResetToolbox();
    options.bundlePath = GLUE_PANE_BUNDLE;
    options.ppdPath = kFixtures + "/nuvglue.ppd";
    options.settingsPath = dir.path() + "/settings.plist";
  }
  void TearDown() override { HIResetToolbox(); }

  int Run(std::string const& scriptText) {
    pdehost::UserScript script;
    std::string error;
    EXPECT_TRUE(pdehost::ParseUserScript(scriptText, &script, &error)) << error;
    std::ostringstream o, e;
    int status = pdehost::RunPrintDialog(options, script, o, e);
    out = o.str();
    err = e.str();
    return status;
  }
  std::string TicketPath() const {
    std::string const marker = "Job ticket: ";
    std::size_t at = out.find(marker);
    if (at == std::string::npos) return "";
    std::size_t start = at + marker.size();
    return out.substr(start, out.find('\n', start) - start);
  }
};

}  // namespace

TEST_F(GluePaneRun, PrologueInitializeAndSyncWriteTicketAndBlob) {
  ASSERT_EQ(Run("click GlPn 1\n"), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("Pane: Glue Test (com.nuv.test.GluePane), creator NUV1"), std::string::npos) << out;
  EXPECT_NE(out.find("at most 300 x 120"), std::string::npos) << out;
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
  options.ppdPath = kFixtures + "/nuvglue2.ppd";
  ASSERT_EQ(Run(""), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("Document: Parsed"), std::string::npos) << out;
  EXPECT_NE(out.find("Collate: Off"), std::string::npos) << out;
  std::remove(TicketPath().c_str());
}

TEST_F(GluePaneRun, CorruptBlobFallsBackToTheFile) {
  ASSERT_EQ(Run("click GlPn 1\n"), pdehost::kRunOK) << err;
  std::remove(TicketPath().c_str());
  // Damage the stored blob: its base64 text loses its middle.
  std::string settings = ReadFile(options.settingsPath);
  std::size_t key = settings.find("<key>com.nuv.test.GluePane</key>");
  ASSERT_NE(key, std::string::npos);
  std::size_t data = settings.find("<data>", key);
  ASSERT_NE(data, std::string::npos);
  settings.replace(data + 6, 40, "AAAA");
  dir.Write("settings.plist", settings);
  ASSERT_EQ(Run(""), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("Document: Parsed"), std::string::npos) << out;
  std::remove(TicketPath().c_str());
}

TEST_F(GluePaneRun, UnservedPPDDropsThePaneAndItsTicketKey) {
  ASSERT_EQ(Run("click GlPn 1\n"), pdehost::kRunOK) << err;
  std::remove(TicketPath().c_str());
  options.ppdPath = kFixtures + "/other.ppd";
  EXPECT_EQ(Run(""), pdehost::kRunBadPPD) << out;
  std::string settings = ReadFile(options.settingsPath);
  EXPECT_EQ(settings.find("NUV.PSData.com.nuv.test.GluePane"), std::string::npos) << settings;
}
