// HeldLockFile: another process's turn at a file that writers take turns on, played from the test's own.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

// Holds the lock on `lockPath` (a file, made when missing, or a folder) through an open file of its own, as
// another dialog's save does, until Release: a lock of this process's other open files waits for it.
class HeldLockFile {
 public:
  explicit HeldLockFile(const std::string& lockPath) {
    mFd = open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (mFd < 0 && errno == EISDIR) mFd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (mFd >= 0 && flock(mFd, LOCK_EX | LOCK_NB) != 0) Release();
  }
  ~HeldLockFile() { Release(); }
  HeldLockFile(const HeldLockFile&) = delete;
  HeldLockFile& operator=(const HeldLockFile&) = delete;

  bool Held() const { return mFd >= 0; }
  void Release() {
    if (mFd >= 0) close(mFd);
    mFd = -1;
  }

 private:
  int mFd = -1;
};
