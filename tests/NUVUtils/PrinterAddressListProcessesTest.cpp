// The printer address list saved from other processes: many at once, and one killed while it keeps a copy.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AddressListHome.h"
#include "FileProbes.h"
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

TEST_F(HomeFixture, SavesOfManyProcessesAtOnceKeepEveryEntry) {
  WriteList("<array><string>Office</string><string>10.0.0.1</string><true/></array>");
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

// Kills the process at once when a file it writes grows past the limit, as a kill in mid-write would.
void KillWhenAFileGrowsPast(rlim_t bytes) {
  signal(SIGXFSZ, [](int) { kill(getpid(), SIGKILL); });
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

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
