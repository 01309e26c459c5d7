// FileLock: an advisory lock on a lock file beside a file.
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr char kLockSuffix[] = ".lock";
constexpr mode_t kLockFileMode = 0600;

}  // namespace

FileLock::FileLock(std::string const& path) {
  if (path.empty()) return;
  // Never through a link planted under the lock file's name.
  int const fd =
      ::open((path + kLockSuffix).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, kLockFileMode);
  if (fd < 0) return;
  // The lock goes with the process: a writer that is killed holds it no longer.
  int status;
  do {
    status = ::flock(fd, LOCK_EX);
  } while (status != 0 && errno == EINTR);
  if (status != 0) {
    ::close(fd);
    return;
  }
  mFd = fd;
}

FileLock::~FileLock() {
  if (mFd >= 0) ::close(mFd);
}
