// FileLock: an advisory lock on a lock file beside a file, waited for a bounded time.
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace {

constexpr char kLockSuffix[] = ".lock";
constexpr mode_t kLockFileMode = 0600;
// Tries come often at first, when a turn is usually a few milliseconds away, then less often.
constexpr auto kFirstRetry = std::chrono::milliseconds(1);
constexpr auto kLongestRetry = std::chrono::milliseconds(25);

// Opens the lock file, never through a link planted under its name; -1 with errno set on failure.
int OpenLockFile(std::string const& path) {
  int const flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, kLockFileMode);
  if (fd >= 0) return fd;
  // flock needs no write access: a lock file this user may only read (or a folder) serves as well.
  int const writeError = errno;
  if (writeError != EACCES && writeError != EPERM && writeError != EISDIR && writeError != EROFS) return -1;
  fd = ::open(path.c_str(), O_RDONLY | flags);
  if (fd < 0 && errno == ENOENT) errno = writeError;
  return fd;
}

}  // namespace

FileLock::FileLock(std::string const& path, double waitSeconds) {
  if (path.empty()) {
    mError = EINVAL;
    return;
  }
  mLockPath = path + kLockSuffix;
  int const fd = OpenLockFile(mLockPath);
  if (fd < 0) {
    mError = errno;
    return;
  }
  // Never a blocking wait: a holder that is stopped would hold this process as long.
  using Clock = std::chrono::steady_clock;
  Clock::time_point const deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(std::max(waitSeconds, 0.0)));
  Clock::duration retry = kFirstRetry;
  for (;;) {
    // The lock goes with the process: a writer that is killed holds it no longer.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      mFd = fd;
      return;
    }
    int const error = errno;
    Clock::time_point const now = Clock::now();
    if ((error != EWOULDBLOCK && error != EINTR) || now >= deadline) {
      mError = error == EINTR ? EWOULDBLOCK : error;
      ::close(fd);
      return;
    }
    std::this_thread::sleep_for(std::min<Clock::duration>(retry, deadline - now));
    retry = std::min<Clock::duration>(retry * 2, kLongestRetry);
  }
}

FileLock::~FileLock() {
  if (mFd >= 0) ::close(mFd);
}
