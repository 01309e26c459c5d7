// Saved sessions on bad paths: every refusal has its own status, and neither the session nor the file changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/BadFiles.h"
#include "../support/FileProbes.h"
#include "FullDisk.h"
#include "TempDir.h"
#include "PrintCoreTestSupport.h"

namespace {

CFRef<CFURLRef> FileURL(const std::string& path) {
  return CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.c_str()), static_cast<CFIndex>(path.size()), false));
}

// A session whose print settings hold one item, "kept" = 9.
OwnedSession SessionWithItem() {
  OwnedSession session = PrinterSession();
  if (session != nullptr)
    PMTicketSetSInt32(SessionTicket(session.get(), kPDE_PMPrintSettingsRef), CFSTR("c"), CFSTR("kept"), 9, false);
  return session;
}

SInt32 KeptValue(PMPrintSession session) {
  SInt32 value = 0;
  PMTicketGetSInt32(SessionTicket(session, kPDE_PMPrintSettingsRef), kPMTopLevel, kPMTopLevel, CFSTR("kept"), &value);
  return value;
}

TEST(SessionFileSafety, BadPathsAreRefusedWithTheirStatusAndChangeNothing) {
  for (const BadFile& bad : BadFiles()) {
    SCOPED_TRACE(bad.name);
    const MadeBadFile file(bad);
    if (file.Skipped()) continue;
    OwnedSession session = SessionWithItem();
    ASSERT_NE(session, nullptr);

    EXPECT_EQ(PMSessionReadTicketsFromFile(session.get(), FileURL(file.Path()).get()),
              bad.status == noErr ? kPMInvalidValue : bad.status);
    EXPECT_EQ(KeptValue(session.get()), 9);
    EXPECT_TRUE(file.Unchanged());
  }
}

// One way for a save to fail, and what must be found afterwards.
struct FailedSave {
  const char* name;
  std::string (*make)(const TempDir& folder);  // the target's path; "" when not showable here
  OSStatus status;
};

TEST(SessionFileSafety, FailedSavesLeaveTheOldFileAndNoTemporaryFile) {
  const FailedSave saves[] = {
      {"target is a folder",
       [](const TempDir& f) {
         mkdir((f / "settings.plist").c_str(), 0755);
         return f / "settings.plist";
       },
       notAFileErr},
      {"target is a pipe",
       [](const TempDir& f) {
         mkfifo((f / "settings.plist").c_str(), 0644);
         return f / "settings.plist";
       },
       notAFileErr},
      {"folder missing", [](const TempDir& f) { return f / "none/settings.plist"; }, fnfErr},
      {"folder read-only",
       [](const TempDir& f) -> std::string {
         if (geteuid() == 0) return "";  // root writes anywhere
         mkdir((f / "locked").c_str(), 0755);
         WriteBytes(f / "locked/settings.plist", "old");
         chmod((f / "locked").c_str(), 0555);
         return f / "locked/settings.plist";
       },
       permErr},
  };
  for (const FailedSave& save : saves) {
    SCOPED_TRACE(save.name);
    TempDir folder;
    const std::string path = save.make(folder);
    if (path.empty()) continue;
    const std::string before = FileBytes(path);
    const std::vector<std::string> names = folder.Names();
    OwnedSession session = SessionWithItem();
    EXPECT_EQ(PMSessionWriteTicketsToFile(session.get(), FileURL(path).get()), save.status);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(folder.Names(), names);
  }
}

TEST(SessionFileSafety, AWriteThatFailsMidwayAsOnAFullDiskKeepsTheOldFile) {
  TempDir folder;
  const std::string path = folder / "settings.plist";
  WriteBytes(path, "old settings");
  OwnedSession session = SessionWithItem();
  OSStatus status;
  {
    FullDisk full(64);  // the settings need several hundred bytes
    ASSERT_TRUE(full.Active());
    status = PMSessionWriteTicketsToFile(session.get(), FileURL(path).get());
  }
  EXPECT_EQ(status, fsDataTooBigErr);
  EXPECT_EQ(FileBytes(path), "old settings");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.plist"});
}

TEST(SessionFileSafety, SettingsTheReaderWouldRefuseAreNeverWritten) {
  TempDir folder;
  const std::string path = folder / "settings.plist";
  // The largest file the writer makes is one the reader takes.
  ASSERT_TRUE(WriteSettingsFileOfSize(path, kPMTicketsFileMaxBytes));
  OwnedSession session = SessionWithItem();
  ASSERT_EQ(PMSessionReadTicketsFromFile(session.get(), FileURL(path).get()), noErr);
  const std::string before = FileBytes(path);
  const std::vector<std::string> names = folder.Names();

  // One byte more is refused, and the file the reader takes stays.
  PMTicketRef settings = SessionTicket(session.get(), kPDE_PMPrintSettingsRef);
  CFStringRef filler = nullptr;
  ASSERT_EQ(PMTicketGetCFString(settings, kPMTopLevel, kPMTopLevel, CFSTR("filler"), &filler), noErr);
  auto longer = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutableCopy(nullptr, 0, filler));
  CFStringAppend(longer.get(), CFSTR("f"));
  ASSERT_EQ(PMTicketSetItem(settings, CFSTR("test"), CFSTR("filler"), longer.get(), false), noErr);
  EXPECT_EQ(PMSessionWriteTicketsToFile(session.get(), FileURL(path).get()), fsDataTooBigErr);
  EXPECT_TRUE(FileBytes(path) == before);
  EXPECT_EQ(folder.Names(), names);
}

TEST(SessionFileSafety, SaveKeepsTheModeAndNeverWritesThroughALinkBesideIt) {
  TempDir folder;
  const std::string path = folder / "settings.plist";
  WriteBytes(path, "old");
  chmod(path.c_str(), 0600);
  // The name an older save wrote through; a link there must lead nowhere.
  WriteBytes(folder / "victim", "keep");
  ASSERT_EQ(symlink((folder / "victim").c_str(), (path + ".tmp").c_str()), 0);
  OwnedSession session = SessionWithItem();
  ASSERT_EQ(PMSessionWriteTicketsToFile(session.get(), FileURL(path).get()), noErr);
  EXPECT_EQ(FileMode(path), 0600);
  EXPECT_EQ(FileBytes(folder / "victim"), "keep");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"settings.plist", "settings.plist.tmp", "victim"}));
  OwnedSession second = PrinterSession();
  ASSERT_EQ(PMSessionReadTicketsFromFile(second.get(), FileURL(path).get()), noErr);
  EXPECT_EQ(KeptValue(second.get()), 9);

  // A file that did not exist is readable by all, as the old writer left it.
  const std::string fresh = folder / "fresh.plist";
  ASSERT_EQ(PMSessionWriteTicketsToFile(session.get(), FileURL(fresh).get()), noErr);
  EXPECT_EQ(FileMode(fresh), 0644);
}

}  // namespace
