// A save killed before its rename: the next save clears what it left, and never a live writer's file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "../support/FileProbes.h"
#include "PrintCoreTestSupport.h"
#include "TempDir.h"
#include "TemporaryFile.h"

namespace {

using platformfile::TemporaryFile;

CFRef<CFURLRef> FileURL(const std::string& path) {
  return CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.c_str()), static_cast<CFIndex>(path.size()), false));
}

bool MakesUnnamedFiles(const std::string& folder) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

OSStatus SaveSession(const std::string& path) {
  OwnedSession session = PrinterSession();
  if (session == nullptr) return kPMInvalidPrintSession;
  return PMSessionWriteTicketsToFile(session.get(), FileURL(path).get());
}

// A writer that is killed (SIGKILL) after making and filling its temporary file, before the rename.
struct KilledWriter {
  const char* name;
  TemporaryFile::Start start;
  bool named;  // killed after the file got its temporary name
};

// Runs the writer in a child process; true when the child died of SIGKILL. *unnamed tells whether its
// file had no name when it died.
bool KillWhileSaving(const std::string& path, const KilledWriter& writer, bool* unnamed) {
  int report[2];
  if (pipe(report) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    TemporaryFile file(path, writer.start);
    if (file.Error() == 0 && write(file.Descriptor(), "half", 4) == 4 && writer.named) file.Name();
    const char state = file.Unnamed() ? 'U' : 'N';
    if (write(report[1], &state, 1) == 1) kill(getpid(), SIGKILL);
    _exit(1);
  }
  close(report[1]);
  char state = 0;
  const bool reported = child > 0 && read(report[0], &state, 1) == 1;
  close(report[0]);
  *unnamed = state == 'U';
  int status = 0;
  return reported && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(SessionFileKilledWriter, TheNextSaveLeavesOnlyTheSettingsFile) {
  const KilledWriter writers[] = {
      {"unnamed, killed while filling it", TemporaryFile::Start::kUnnamedWherePossible, false},
      {"unnamed, killed between naming it and the rename", TemporaryFile::Start::kUnnamedWherePossible, true},
      {"named, killed while filling it", TemporaryFile::Start::kNamed, false},
  };
  for (const KilledWriter& writer : writers) {
    SCOPED_TRACE(writer.name);
    TempDir folder;
    const std::string path = folder / "settings.plist";
    WriteBytes(path, "old");
    bool unnamed = false;
    ASSERT_TRUE(KillWhileSaving(path, writer, &unnamed));
    EXPECT_EQ(FileBytes(path), "old");
    // Where the file system makes unnamed files, a half-filled one stays out of sight.
    if (writer.start == TemporaryFile::Start::kUnnamedWherePossible && !writer.named) {
      EXPECT_EQ(unnamed, MakesUnnamedFiles(folder.path()));
    }
    EXPECT_EQ(folder.Names().size(), unnamed ? 1u : 2u);

    ASSERT_EQ(SaveSession(path), noErr);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.plist"});
  }
}

TEST(SessionFileKilledWriter, ALiveWritersFileAndLookAlikesAreLeftAlone) {
  TempDir folder;
  const std::string path = folder / "settings.plist";
  const std::vector<std::string> lookAlikes = {"other.plist.saving-ABC123", "settings.plist.backup",
                                               "settings.plist.saving-ABC12", "settings.plist.saving-ABC1234"};
  for (const std::string& name : lookAlikes) WriteBytes(folder / name, "keep");
  {
    TemporaryFile live(path, TemporaryFile::Start::kNamed);
    ASSERT_EQ(live.Error(), 0);
    ASSERT_EQ(SaveSession(path), noErr);
    // The live writer's file, the look-alikes and the settings file.
    EXPECT_EQ(folder.Names().size(), lookAlikes.size() + 2);
  }
  // Gone with its writer; nothing else was touched.
  std::vector<std::string> expected = lookAlikes;
  expected.push_back("settings.plist");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.Names(), expected);
  for (const std::string& name : lookAlikes) EXPECT_EQ(FileBytes(folder / name), "keep");
}

}  // namespace
