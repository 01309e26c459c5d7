// Files of a test looked at byte by byte, and sparse files (WriteBytes and ReadFile are in TempDir.h).
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "TempDir.h"

// The bytes of a file; "(missing)" when there is none, "(not a file)" for anything else.
inline std::string FileBytes(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return "(missing)";
  if (!S_ISREG(info.st_mode)) return "(not a file)";
  return ReadFile(path);
}

// The permission bits of a file; -1 when it cannot be looked at.
inline int FileMode(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// Makes a file that reports `size` bytes without taking room on disk.
inline bool MakeSparseFile(const std::string& path, off_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = ftruncate(fd, size) == 0;
  close(fd);
  return ok;
}
