// FileLock: holds an advisory lock on a lock file beside a file, so that writers in any number of
// processes take turns at it.
#pragma once

#include <string>

class FileLock {
 public:
  // Waits for the lock on "<path>.lock", making that file when it is missing. Without the lock file
  // (say its folder is missing) nothing is held: Held() tells.
  explicit FileLock(std::string const& path);
  // Releases the lock; the lock file stays for the next writer.
  ~FileLock();
  FileLock(FileLock const&) = delete;
  FileLock& operator=(FileLock const&) = delete;

  bool Held() const { return mFd >= 0; }

 private:
  int mFd = -1;
};
