// Waiting for a pane's background work: threads counted from /proc, events from the main queue.
#include "BackgroundWork.h"

#include <Carbon/Carbon.h>

#include <dirent.h>

#include <chrono>

namespace pdehost {
namespace {

// Short enough that a finished fetch is noticed at once, long enough not to spin.
constexpr double kSliceSeconds = 0.01;

}  // namespace

int ProcessThreadCount() {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return 0;
  int count = 0;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(tasks);
  return count;
}

bool SettleBackgroundWork(int baselineThreads, double seconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (;;) {
    // A worker posts its last event before it ends: drain first, then look at the threads.
    HIDrainMainEventQueue();
    if (ProcessThreadCount() <= baselineThreads && GetNumEventsInQueue(GetMainEventQueue()) == 0) return true;
    if (Clock::now() >= deadline) return false;
    RunCurrentEventLoop(kSliceSeconds);
  }
}

}  // namespace pdehost
