// FileLock: holds an advisory lock on a lock file beside a file, so that writers in any number of
// processes take turns at it.
#pragma once

#include <string>

class FileLock {
 public:
  // Waits at most `waitSeconds` for the lock on "<path>.lock", making that file when it is missing. A
  // lock file that may not be written (read-only, another user's, a folder) is locked all the same.
  // Without the lock nothing is held: Held() and Error() tell.
  FileLock(std::string const& path, double waitSeconds);
  // Releases the lock; the lock file stays for the next writer.
  ~FileLock();
  FileLock(FileLock const&) = delete;
  FileLock& operator=(FileLock const&) = delete;

  bool Held() const { return mFd >= 0; }
  // Why the lock is not held: EWOULDBLOCK when another holder kept it past the wait, else the errno of the
  // lock file (EINVAL for an empty path); 0 when held.
  int Error() const { return mError; }
  // The lock file's path.
  std::string const& LockPath() const { return mLockPath; }

 private:
  std::string mLockPath;
  int mFd = -1;
  int mError = 0;
};
