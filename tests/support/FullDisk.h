// FullDisk: a scope in which files fill up as on a full disk; and a kill when a file grows past a size.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

// While it lives, no file of this process grows beyond `bytes` (by default not by a byte): a write past
// that fails (EFBIG) instead of raising SIGXFSZ. The limit and the signal's handler are put back when it goes.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes = 0) {
    mHaveLimit = getrlimit(RLIMIT_FSIZE, &mSaved) == 0;
    mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = mSaved;
    full.rlim_cur = bytes;
    mActive = mHaveLimit && setrlimit(RLIMIT_FSIZE, &full) == 0;
  }
  ~FullDisk() {
    if (mHaveLimit) setrlimit(RLIMIT_FSIZE, &mSaved);
    std::signal(SIGXFSZ, mOldHandler);
  }
  FullDisk(FullDisk const&) = delete;
  FullDisk& operator=(FullDisk const&) = delete;

  // True when the limit is in force.
  bool Active() const { return mActive; }

 private:
  rlimit mSaved = {};
  void (*mOldHandler)(int) = SIG_DFL;
  bool mHaveLimit = false;
  bool mActive = false;
};

// Kills the process at once when a file it writes grows past `bytes`, as a kill in mid-write would.
inline void KillWhenAFileGrowsPast(rlim_t bytes) {
  std::signal(SIGXFSZ, [](int) { kill(getpid(), SIGKILL); });
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}
