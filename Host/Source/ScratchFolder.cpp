// Scratch folders of runs: made locked, removed with their file, and those of killed runs cleared away.
#include "ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "FileErrors.h"
#include "TemporaryFile.h"

namespace pdehost {
namespace {

constexpr char kPrefix[] = "pdehost-";
constexpr char kFileName[] = "settings.plist";
// Random names collide rarely; a folder where none can be had is a problem the caller hears about.
constexpr int kAttempts = 100;

// $TMPDIR, else /tmp; *fromTMPDIR tells which.
std::string Parent(bool* fromTMPDIR) {
  const char* base = std::getenv("TMPDIR");
  *fromTMPDIR = base != nullptr && *base != '\0';
  return *fromTMPDIR ? base : "/tmp";
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

ScratchFile::ScratchFile() {
  bool fromTMPDIR = false;
  const std::string parent = Parent(&fromTMPDIR);
  RemoveStaleScratchFolders(parent);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string folder = parent + "/" + kPrefix + "XXXXXX";
    if (mkdtemp(&folder[0]) == nullptr) {
      const int error = errno;
      const bool missing = error == ENOENT || error == ENOTDIR;
      problem_ = "no scratch folder can be made in " + parent + (fromTMPDIR ? " (TMPDIR)" : "") + ": " +
                 (missing ? std::string("no such folder") : platformfile::ReasonFromErrno(error));
      return;
    }
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat open, named;
    // Between the creation and the lock another run's cleaner may have taken the folder for a killed
    // run's: then the name is gone, and another is made.
    if (fd >= 0 && flock(fd, LOCK_EX) == 0 && fstat(fd, &open) == 0 && lstat(folder.c_str(), &named) == 0 &&
        SameFile(open, named)) {
      lock_ = fd;
      folder_ = folder;
      path_ = folder_ + "/" + kFileName;
      return;
    }
    if (fd >= 0) close(fd);
  }
  problem_ = "no scratch folder can be made in " + parent + ": every name tried was taken";
}

ScratchFile::~ScratchFile() {
  if (folder_.empty()) return;
  std::remove(path_.c_str());
  rmdir(folder_.c_str());
  close(lock_);
}

void RemoveStaleScratchFolders(const std::string& parent) {
  DIR* dir = opendir(parent.c_str());
  if (dir == nullptr) return;
  const int dirFd = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // Only names mkdtemp made from the prefix.
    if (!platformfile::IsRandomNameOf(name, kPrefix)) continue;
    const int fd = openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat open, named;
    // A live run holds its folder locked until it has removed it.
    if (fstat(fd, &open) == 0 && open.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(open, named)) {
      const std::string file = parent + "/" + name + "/" + kFileName;
      // What the settings writer of the killed run left beside its file, then the file itself.
      platformfile::RemoveStaleTemporaries(file);
      struct stat info;
      if (fstatat(fd, kFileName, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) unlinkat(fd, kFileName, 0);
      // Anything else in it keeps the folder.
      unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
    }
    close(fd);
  }
  closedir(dir);
}

}  // namespace pdehost
