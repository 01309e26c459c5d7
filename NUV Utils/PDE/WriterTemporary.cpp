// WriterTemporary: a writer's locked temporary file, and the removal of those killed writers left.
#include "WriterTemporary.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

constexpr char kRandomPart[] = "XXXXXX";
constexpr std::size_t kRandomLength = sizeof kRandomPart - 1;
// A cleaner may take a file for a dead writer's between its making and its locking; then another is made.
constexpr int kMakeAttempts = 8;

bool SameFile(struct stat const& a, struct stat const& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `path` still names the file open as `fd`.
bool NamesFile(std::string const& path, int fd) {
  struct stat byName, open;
  return ::lstat(path.c_str(), &byName) == 0 && ::fstat(fd, &open) == 0 && SameFile(byName, open);
}

// Whether `entry` is `base` followed by exactly the random letters or digits of a temporary name.
bool IsTemporaryName(std::string const& entry, std::string const& base) {
  if (entry.size() != base.size() + kRandomLength || entry.compare(0, base.size(), base) != 0) return false;
  for (std::size_t i = base.size(); i < entry.size(); ++i) {
    char const c = entry[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace

WriterTemporary::WriterTemporary(std::string const& stem) {
  for (int attempt = 0; attempt < kMakeAttempts; ++attempt) {
    std::string path = stem + kRandomPart;
    int const fd = ::mkostemp(&path[0], O_CLOEXEC);
    if (fd < 0) {
      mError = errno;
      return;
    }
    // Locked, and still under its name (not taken away by a cleaner before the lock): it is ours.
    if (::flock(fd, LOCK_EX) == 0 && NamesFile(path, fd)) {
      mFd = fd;
      mPath = std::move(path);
      return;
    }
    ::close(fd);
  }
  mError = EEXIST;
}

WriterTemporary::~WriterTemporary() {
  if (mFd < 0) return;
  if (NamesFile(mPath, mFd)) ::unlink(mPath.c_str());
  ::close(mFd);
}

void RemoveDeadWritersTemporaries(std::string const& stem) {
  std::string::size_type const slash = stem.rfind('/');
  std::string const folder = slash == std::string::npos ? "." : slash == 0 ? "/" : stem.substr(0, slash);
  std::string const base = slash == std::string::npos ? stem : stem.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  int const dirFd = ::dirfd(dir);
  while (dirent const* entry = ::readdir(dir)) {
    std::string const name = entry->d_name;
    if (!IsTemporaryName(name, base)) continue;
    int const fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat open, byName;
    // A live writer holds its lock until it is done; the lock of a dead one went with its process.
    if (::fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && open.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dirFd, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(open, byName)) {
      ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}
