// Temporary files beside a target: unnamed where possible, locked while open, and the stale ones removed.
#include "TemporaryFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace platformfile {
namespace {

constexpr char kNameLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kRandomLength = 6;
// Random names collide rarely; a folder full of them is a problem the caller hears about.
constexpr int kNameAttempts = 100;

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RandomTemporaryName(const std::string& target) {
  static thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<size_t> letter(0, sizeof kNameLetters - 2);
  std::string name = target + kTemporaryMark;
  for (size_t i = 0; i < kRandomLength; ++i) name += kNameLetters[letter(generator)];
  return name;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `name` (in its folder) still is the file open as `fd`.
bool NameIsFile(const std::string& name, int fd) {
  struct stat byName, open;
  return lstat(name.c_str(), &byName) == 0 && fstat(fd, &open) == 0 && SameFile(byName, open);
}

}  // namespace

bool IsRandomNameOf(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + kRandomLength || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

TemporaryFile::TemporaryFile(const std::string& target, Start start) : target_(target) {
  if (start == Start::kUnnamedWherePossible) {
    fd_ = open(FolderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      // No other process can reach an unnamed file, so the lock is free; it travels with the name.
      flock(fd_, LOCK_EX);
      return;
    }
  }
  error_ = OpenNamed();
}

TemporaryFile::~TemporaryFile() {
  if (!name_.empty() && fd_ >= 0 && NameIsFile(name_, fd_)) unlink(name_.c_str());
  if (fd_ >= 0) close(fd_);
}

int TemporaryFile::OpenNamed() {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = target_ + kTemporaryMark + "XXXXXX";
    const int fd = mkostemp(&name[0], O_CLOEXEC);
    if (fd < 0) return errno;
    // Between the creation and the lock a cleaner may have taken the file for a dead writer's:
    // then the name is gone, and another is made.
    if (flock(fd, LOCK_EX) == 0 && NameIsFile(name, fd)) {
      fd_ = fd;
      name_ = name;
      return 0;
    }
    close(fd);
  }
  return EEXIST;
}

int TemporaryFile::Name() {
  if (fd_ < 0) return error_ != 0 ? error_ : EBADF;
  if (!name_.empty()) return 0;
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = RandomTemporaryName(target_);
    // The direct form needs a privilege most users lack; the /proc form does not.
    if (linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ||
        linkat(AT_FDCWD, byDescriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name_ = name;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int TemporaryFile::Replace() {
  if (name_.empty()) return EBADF;
  if (rename(name_.c_str(), target_.c_str()) != 0) return errno;
  name_.clear();
  return 0;
}

void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string base = BaseNameOf(target);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // A name the writer made: the target's name, the mark and the random letters.
    if (!IsRandomNameOf(name, base + kTemporaryMark)) continue;
    const int fd = openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat open, byName;
    // A live writer holds its lock until its file has taken the target's place.
    if (fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && open.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 && fstatat(dirFd, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(open, byName)) {
      unlinkat(dirFd, name.c_str(), 0);
    }
    close(fd);
  }
  closedir(dir);
}

}  // namespace platformfile
