// The printer address list saved from other processes: many at once (whatever lies in the lock file's place),
// while one holding the list is stopped, and one killed while it keeps a copy.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AddressListHome.h"
#include "FileLock.h"
#include "FileProbes.h"
#include "FullDisk.h"
#include "NUVKorvellPrinterPList.h"
#include "TestSupport.h"
#include "WriterTemporary.h"

namespace {

std::string PrinterName(int process, int printer) {
  return "Printer " + std::to_string(process) + "-" + std::to_string(printer);
}

std::string AddressOf(int process, int printer) {
  return "10." + std::to_string(process) + "." + std::to_string(printer) + ".1";
}

// Children started by the gate's opening: each waits until every write end of its pipe is closed, so
// they all start at once.
class StartGate {
 public:
  StartGate() { mOpen = pipe(mEnds) == 0; }
  ~StartGate() { Open(); }
  StartGate(StartGate const&) = delete;
  StartGate& operator=(StartGate const&) = delete;

  // Runs `work(argument)` in a new process held at the gate; the child's exit status is 0 when it returned
  // true. The child's id, or -1.
  pid_t Child(bool (*work)(int), int argument) {
    if (!mOpen) return -1;
    pid_t const child = fork();
    if (child != 0) return child;
    close(mEnds[1]);
    char byte = 0;
    bool const started = read(mEnds[0], &byte, 1) == 0;
    _exit(started && work(argument) ? 0 : 1);
  }
  // Lets every child held at the gate go.
  void Open() {
    if (!mOpen) return;
    close(mEnds[0]);
    close(mEnds[1]);
    mOpen = false;
  }

 private:
  int mEnds[2] = {-1, -1};
  bool mOpen = false;
};

// The exit status of the child, or -1 when it could not be waited for.
int StatusOf(pid_t child) {
  int status = 0;
  return waitpid(child, &status, 0) == child ? status : -1;
}

constexpr int kPrintersEach = 12;

// One dialog of many: adds its own printers one by one, saving after each, as the panes do.
bool AddOwnPrinters(int process) {
  NUVKorvellPrinterPList list;
  for (int printer = 0; printer < kPrintersEach; ++printer) {
    auto const name = Str(PrinterName(process, printer));
    auto const address = Str(AddressOf(process, printer));
    if (!list.Add(name.get(), address.get(), printer % 2 == 0) || !list.Save()) return false;
  }
  return true;
}

class ManySaversTest : public HomeFixture, public ::testing::WithParamInterface<LockFileState> {};

TEST_P(ManySaversTest, SavesOfManyProcessesAtOnceKeepEveryEntry) {
  WriteList("<array><string>Office</string><string>10.0.0.1</string><true/></array>");
  GetParam().make(home.AddressList() + ".lock");
  constexpr int kProcesses = 6;
  StartGate gate;
  std::vector<pid_t> children;
  for (int process = 0; process < kProcesses; ++process) children.push_back(gate.Child(AddOwnPrinters, process));
  gate.Open();
  for (pid_t child : children) {
    ASSERT_GT(child, 0);
    int const status = StatusOf(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  NUVKorvellPrinterPList reread;
  ASSERT_NE(reread.GetAsArray(), nullptr);
  EXPECT_EQ(CFArrayGetCount(reread.GetAsArray()), 3 * (1 + kProcesses * kPrintersEach));
  EXPECT_EQ(Text(reread.Find(CFSTR("Office"))), "10.0.0.1");
  for (int process = 0; process < kProcesses; ++process) {
    for (int printer = 0; printer < kPrintersEach; ++printer) {
      auto const name = Str(PrinterName(process, printer));
      EXPECT_EQ(Text(reread.Find(name.get())), AddressOf(process, printer)) << PrinterName(process, printer);
      EXPECT_EQ(reread.getIPEnabled(name.get()), printer % 2 == 0) << PrinterName(process, printer);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(LockFiles, ManySaversTest, ::testing::ValuesIn(UsableLockFiles()), LockFileStateName);

// A process of the test's, killed and reaped when the test ends without having waited for it.
class ChildProcess {
 public:
  explicit ChildProcess(pid_t pid) : mPid(pid) {}
  ~ChildProcess() {
    if (mPid <= 0) return;
    kill(mPid, SIGKILL);
    StatusOf(mPid);
  }
  ChildProcess(ChildProcess const&) = delete;
  ChildProcess& operator=(ChildProcess const&) = delete;

  pid_t Pid() const { return mPid; }
  // Waits for it to end; its status, or -1.
  int Wait() {
    int const status = StatusOf(mPid);
    mPid = -1;
    return status;
  }

 private:
  pid_t mPid;
};

// A dialog that takes the list's lock and is stopped (SIGSTOP) while it holds it; it lets go when continued.
pid_t StartStoppedHolder(std::string const& listPath) {
  pid_t const child = fork();
  if (child != 0) return child;
  FileLock const turn(listPath, 0);
  if (!turn.Held()) _exit(1);
  raise(SIGSTOP);
  _exit(0);
}

// Both ends of a pipe, closed when it goes unless closed before.
struct Pipe {
  Pipe() { made = pipe(ends) == 0; }
  ~Pipe() {
    CloseReading();
    CloseWriting();
  }
  Pipe(Pipe const&) = delete;
  Pipe& operator=(Pipe const&) = delete;
  void CloseReading() { CloseEnd(0); }
  void CloseWriting() { CloseEnd(1); }
  void CloseEnd(int end) {
    if (ends[end] >= 0) close(ends[end]);
    ends[end] = -1;
  }
  int ends[2] = {-1, -1};
  bool made = false;
};

// Runs `work(argument)` in a new process at once; its exit status is 0 when it returned true.
pid_t RunInChild(bool (*work)(int), int argument) {
  pid_t const child = fork();
  if (child != 0) return child;
  _exit(work(argument) ? 0 : 1);
}

// On which each dialog says that its save came back (1: within the wait, and busy), and whose closing lets
// the dialogs close.
Pipe* gSaved = nullptr;
Pipe* gClosing = nullptr;

// One dialog while the holder is stopped: its save comes back within the wait, busy, and it says so; the
// address stays with the list, which saves it when it goes, as the dialog closes.
bool SaveWhileTheHolderIsStopped(int process) {
  gSaved->CloseReading();
  gClosing->CloseWriting();
  bool timely = false;
  {
    NUVKorvellPrinterPList list;
    auto const name = Str(PrinterName(process, 0));
    auto const address = Str(AddressOf(process, 0));
    if (!list.Add(name.get(), address.get(), true)) return false;
    auto const start = std::chrono::steady_clock::now();
    bool const saved = list.Save();
    double const waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A generous margin for a busy machine: a dialog held as long as the holder stays stopped never gets here.
    timely = !saved && list.SaveError() == NUVKorvellPrinterPList::kBusyErr &&
             waited < NUVKorvellPrinterPList::kLockWaitSeconds + 10;
    char const byte = timely ? 1 : 0;
    if (write(gSaved->ends[1], &byte, 1) != 1) return false;
    gSaved->CloseWriting();
    char closing = 0;
    if (read(gClosing->ends[0], &closing, 1) != 0) return false;
  }
  return timely;
}

class StoppedHolderTest : public HomeFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StoppedHolderTest, HoldsNoDialogPastTheWaitAndLosesNoAddress) {
  WriteList("<array><string>Office</string><string>10.0.0.1</string><true/></array>");
  ChildProcess holder(StartStoppedHolder(home.AddressList()));
  ASSERT_GT(holder.Pid(), 0);
  int stopped = 0;
  ASSERT_EQ(waitpid(holder.Pid(), &stopped, WUNTRACED), holder.Pid());
  ASSERT_TRUE(WIFSTOPPED(stopped)) << stopped;

  int const dialogs = GetParam();
  Pipe saved, closing;
  ASSERT_TRUE(saved.made && closing.made);
  gSaved = &saved;
  gClosing = &closing;
  std::vector<std::unique_ptr<ChildProcess>> children;
  for (int process = 0; process < dialogs; ++process) {
    children.push_back(std::make_unique<ChildProcess>(RunInChild(SaveWhileTheHolderIsStopped, process)));
    ASSERT_GT(children.back()->Pid(), 0);
  }
  saved.CloseWriting();
  closing.CloseReading();
  for (int answered = 0; answered < dialogs; ++answered) {
    // Not for ever: a dialog that waits as long as the holder is stopped fails the test, and is killed.
    pollfd ready{saved.ends[0], POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, static_cast<int>((NUVKorvellPrinterPList::kLockWaitSeconds + 30) * 1000)), 1)
        << "a dialog is still waiting for the stopped holder";
    char byte = 0;
    ASSERT_EQ(read(saved.ends[0], &byte, 1), 1);
    EXPECT_EQ(byte, 1) << "a save came back late, or not busy";
  }
  ASSERT_EQ(kill(holder.Pid(), SIGCONT), 0);
  int const status = holder.Wait();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The dialogs close.
  closing.CloseWriting();
  for (auto& child : children) {
    int const exit = child->Wait();
    EXPECT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0) << exit;
  }

  NUVKorvellPrinterPList reread;
  EXPECT_EQ(Text(reread.Find(CFSTR("Office"))), "10.0.0.1");
  for (int process = 0; process < dialogs; ++process) {
    auto const name = Str(PrinterName(process, 0));
    EXPECT_EQ(Text(reread.Find(name.get())), AddressOf(process, 0)) << PrinterName(process, 0);
    EXPECT_TRUE(reread.getIPEnabled(name.get())) << PrinterName(process, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, StoppedHolderTest, ::testing::Values(2, 6),
                         [](::testing::TestParamInfo<int> const& info) {
                           return std::to_string(info.param) + "Dialogs";
                         });

constexpr rlim_t kWrittenBeforeTheKill = 4096;

// A save that must keep a copy of the file first, killed while it writes that copy.
bool SaveKilledWhileKeeping(int) {
  NUVKorvellPrinterPList list;
  if (!list.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false)) return false;
  KillWhenAFileGrowsPast(kWrittenBeforeTheKill);
  list.Save();
  return false;
}

TEST_F(HomeFixture, ASaveKilledWhileKeepingACopyLeavesNoPartOfItUnderItsName) {
  std::string const unreadable(16 * kWrittenBeforeTheKill, 'x');
  WriteListBytes(unreadable);
  StartGate gate;
  pid_t const child = gate.Child(SaveKilledWhileKeeping, 0);
  gate.Open();
  ASSERT_GT(child, 0);
  int const status = StatusOf(child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  // The list as it was, and beside it only the killed writer's temporary.
  EXPECT_EQ(FileBytes(home.AddressList()), unreadable);
  std::vector<std::string> names = PreferencesNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "NUV.KorvellPrinter.plist");
  EXPECT_EQ(names[1].rfind("NUV.KorvellPrinter.plist.keeping-", 0), 0u) << names[1];

  // Names like a temporary's that are none are the user's.
  std::vector<std::string> const lookAlikes = {"NUV.KorvellPrinter.plist.keeping-ABC1234",
                                               "NUV.KorvellPrinter.plist.keeping-old"};
  for (std::string const& name : lookAlikes) home.Folder().Write("Library/Preferences/" + name, "mine");
  {
    // A writer at work meanwhile keeps its temporary; the dead one's goes with the next save.
    WriterTemporary live(home.AddressList() + ".keeping-");
    ASSERT_GE(live.Descriptor(), 0);
    NUVKorvellPrinterPList list;
    ASSERT_TRUE(list.Add(CFSTR("Lab"), CFSTR("10.0.0.2"), false));
    ASSERT_TRUE(list.Save()) << list.SaveError();
    std::string const kept = list.TakeKeptCopyPath();
    EXPECT_EQ(kept, home.AddressList() + ".unreadable");
    EXPECT_EQ(FileBytes(kept), unreadable);
    std::string const liveName = live.Path().substr(home.Preferences().size() + 1);
    names = PreferencesNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), liveName), 1) << liveName;
    EXPECT_EQ(names.size(), 5u);
  }
  EXPECT_EQ(PreferencesNames(), (std::vector<std::string>{"NUV.KorvellPrinter.plist", lookAlikes[0], lookAlikes[1],
                                                          "NUV.KorvellPrinter.plist.unreadable"}));
  for (std::string const& name : lookAlikes) EXPECT_EQ(FileBytes(home.Preferences() + "/" + name), "mine");
  NUVKorvellPrinterPList reread;
  EXPECT_EQ(Text(reread.Find(CFSTR("Lab"))), "10.0.0.2");
}

}  // namespace
