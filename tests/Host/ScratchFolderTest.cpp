// The scratch folder of a run without a settings file of the user's: made only then, locked while the run
// lives, and cleared by a later run when its run was killed; a run with its own settings file makes none.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../support/FileProbes.h"
#include "DialogRunTest.h"
#include "ScopedEnvironment.h"
#include "ScratchFolder.h"
#include "TempDir.h"

extern char** environ;

namespace {

const std::string kFixtures = NUV_FIXTURES_DIR "/host";

// The scratch folders in a folder: "pdehost-" and six letters, folders only.
std::vector<std::string> ScratchFolders(const TempDir& folder) {
  std::vector<std::string> found;
  for (const std::string& name : folder.Names()) {
    struct stat info;
    if (name.size() == 14 && name.compare(0, 8, "pdehost-") == 0 && lstat((folder / name).c_str(), &info) == 0 &&
        S_ISDIR(info.st_mode))
      found.push_back(name);
  }
  return found;
}

// Watches a folder for what is made in it (inotify), while it lives.
class FolderWatch {
 public:
  explicit FolderWatch(const std::string& folder) : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
  }
  ~FolderWatch() {
    if (fd_ >= 0) close(fd_);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool Active() const { return fd_ >= 0; }
  // Also watches a folder made in the first one.
  void Add(const std::string& folder) { inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO); }
  // The names made since the last call (folders end in "/"). With a process (its pidfd), waits until a name
  // is made or the process has ended.
  std::vector<std::string> Made(int process = -1) {
    std::vector<std::string> names;
    while (true) {
      alignas(inotify_event) char buffer[4096];
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0) names.push_back(std::string(event->name) + ((event->mask & IN_ISDIR) ? "/" : ""));
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
      if (!names.empty() || process < 0) return names;
      pollfd ready[2] = {{fd_, POLLIN, 0}, {process, POLLIN, 0}};
      if (poll(ready, 2, -1) < 0 && errno != EINTR) return names;
      if ((ready[1].revents & POLLIN) != 0 && (ready[0].revents & POLLIN) == 0) return names;
    }
  }

 private:
  int fd_;
};

class ScratchFolderTest : public DialogRunTest {
 protected:
  ScratchFolderTest() : DialogRunTest(TEST_PANE_BUNDLE, kFixtures + "/served.ppd") {}
  // The run's temporary folder, where the test pane writes its job tickets too.
  TempDir tmp_{"scratch-parent"};
  ScopedEnvironment tmpdir_{"TMPDIR", tmp_.path()};
};

TEST_F(ScratchFolderTest, ARunWithItsOwnSettingsFileMakesNone) {
  FolderWatch watch(tmp_.path());
  ASSERT_TRUE(watch.Active());
  std::string out, err;
  ASSERT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunOK) << err;
  // The test pane's job tickets are files; no folder is made.
  for (const std::string& made : watch.Made()) EXPECT_NE(made.back(), '/') << made;
  // Without one, the run reads its settings back from a scratch folder, and removes it.
  options_.settingsPath.clear();
  ASSERT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunOK) << err;
  EXPECT_NE(out.find("  com.nuv.test.hostpane.Enabled = 1\n"), std::string::npos) << out;
  std::vector<std::string> made = watch.Made();
  EXPECT_EQ(std::count_if(made.begin(), made.end(), [](const std::string& name) { return name.back() == '/'; }), 1);
  EXPECT_TRUE(ScratchFolders(tmp_).empty());
}

TEST_F(ScratchFolderTest, FoldersOfKilledRunsGoWhileLiveOnesAndLookAlikesStay) {
  // A live run's scratch file.
  auto running = std::make_unique<pdehost::ScratchFile>();
  ASSERT_FALSE(running->Path().empty()) << running->Problem();
  WriteBytes(running->Path(), "running");
  // A run killed while its folder held the settings and a half-written temporary of the writer.
  const pid_t child = fork();
  if (child == 0) {
    pdehost::ScratchFile scratch;
    WriteBytes(scratch.Path(), "settings");
    WriteBytes(scratch.Path() + ".saving-Ab12Cd", "half");
    kill(getpid(), SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::vector<std::string> killed = ScratchFolders(tmp_);
  ASSERT_EQ(killed.size(), 2u);
  killed.erase(std::find(killed.begin(), killed.end(), running->Path().substr(tmp_.path().size() + 1, 14)));

  // A live run's folder (locked), and names that only look like scratch folders.
  mkdir((tmp_ / "pdehost-LiVe01").c_str(), 0700);
  WriteBytes(tmp_ / "pdehost-LiVe01/settings.plist", "live");
  const int live = open((tmp_ / "pdehost-LiVe01").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(flock(live, LOCK_EX), 0);
  mkdir((tmp_ / "pdehost-Other1").c_str(), 0700);
  WriteBytes(tmp_ / "pdehost-Other1/notes.txt", "mine");
  mkdir((tmp_ / "pdehost-short").c_str(), 0700);
  mkdir((tmp_ / "pdehost-Ab_12C").c_str(), 0700);
  WriteBytes(tmp_ / "pdehost-File01", "a file");
  const std::string elsewhere = folder_ / "elsewhere";
  mkdir(elsewhere.c_str(), 0700);
  WriteBytes(elsewhere + "/settings.plist", "elsewhere");
  ASSERT_EQ(symlink(elsewhere.c_str(), (tmp_ / "pdehost-Link01").c_str()), 0);

  pdehost::RemoveStaleScratchFolders(tmp_.path());
  EXPECT_EQ(FileBytes(tmp_ / killed[0]), "(missing)");
  EXPECT_EQ(FileBytes(running->Path()), "running");
  EXPECT_EQ(FileBytes(tmp_ / "pdehost-LiVe01/settings.plist"), "live");
  EXPECT_EQ(FileBytes(tmp_ / "pdehost-Other1/notes.txt"), "mine");
  EXPECT_EQ(FileBytes(tmp_ / "pdehost-File01"), "a file");
  EXPECT_EQ(FileBytes(elsewhere + "/settings.plist"), "elsewhere");
  std::vector<std::string> left = {"pdehost-Ab_12C", "pdehost-File01", "pdehost-LiVe01",
                                   "pdehost-Link01", "pdehost-Other1", "pdehost-short"};
  const std::string runningFolder = running->Path().substr(tmp_.path().size() + 1, 14);
  left.push_back(runningFolder);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(tmp_.Names(), left);
  // The live run removes its own when it ends.
  running.reset();
  EXPECT_EQ(FileBytes(tmp_ / runningFolder), "(missing)");

  // Once its run has ended, the live one goes too.
  close(live);
  pdehost::RemoveStaleScratchFolders(tmp_.path());
  EXPECT_EQ(FileBytes(tmp_ / "pdehost-LiVe01"), "(missing)");
}

TEST_F(ScratchFolderTest, AFolderThatCannotBeMadeSaysWhatAndWhere) {
  options_.settingsPath.clear();
  ScopedEnvironment missing("TMPDIR", tmp_ / "gone");
  std::string out, err;
  // The test pane writes its job ticket there too: its Sync fails first, and the run says both.
  EXPECT_EQ(Run("", &out, &err), pdehost::kRunPaneFailed);
  EXPECT_NE(err.find("pdehost: the print settings cannot be read back: no scratch folder can be made in " +
                     (tmp_ / "gone") + " (TMPDIR): no such folder\n"),
            std::string::npos)
      << err;
}

// pdehost runs killed at the moments its scratch folder is made, gets its file and gets it renamed in place;
// then one run to its end.
TEST_F(ScratchFolderTest, KilledRunsLeaveNothingOnceTheNextRunEnds) {
  std::vector<std::string> environment = {"HOME=" + runHome_.Folder().path(), "TMPDIR=" + tmp_.path(),
                                          "PATH=/usr/bin:/bin"};
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(&entry[0]);
  envp.push_back(nullptr);
  std::string program = PDEHOST_PATH, bundle = TEST_PANE_BUNDLE, ppd = kFixtures + "/served.ppd";
  std::vector<char*> argv = {
      &program[0], const_cast<char*>("--bundle"), &bundle[0], const_cast<char*>("--ppd"), &ppd[0], nullptr};
  // Where a kill lands: once the folder is made, once a file is made in it, once the settings file is in place.
  const char* const moments[] = {"folder", "file", "settings"};
  int killed = 0;
  for (int round = 0; round < 24; ++round) {
    const std::string moment = moments[round % 3];
    FolderWatch watch(tmp_.path());
    ASSERT_TRUE(watch.Active());
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    // The child's pidfd becomes readable when it ends.
    const int process = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    ASSERT_GE(process, 0);
    bool reached = false, ended = false;
    while (!reached && !ended) {
      const std::vector<std::string> made = watch.Made(process);
      ended = made.empty();
      for (const std::string& name : made) {
        const bool folder = name.size() == 15 && name.compare(0, 8, "pdehost-") == 0 && name.back() == '/';
        if (folder) watch.Add(tmp_ / name);
        reached = reached || (moment == "folder" && folder) ||
                  (moment == "file" && name.compare(0, 14, "settings.plist") == 0) ||
                  (moment == "settings" && name == "settings.plist");
      }
    }
    close(process);
    int status = 0;
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    killed += WIFSIGNALED(status) ? 1 : 0;
  }
  EXPECT_GT(killed, 0);
  // The tickets of the killed runs are the print system's; the folders are the host's to clear.
  options_.settingsPath.clear();
  std::string out, err;
  ASSERT_EQ(Run("click TeSt 1\n", &out, &err), pdehost::kRunOK) << err;
  EXPECT_TRUE(ScratchFolders(tmp_).empty()) << ScratchFolders(tmp_).size() << " left";
}

}  // namespace
