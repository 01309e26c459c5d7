// PPDFileStamp: what tells one version of a file from another, and facts kept per version for the process.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <ctime>
#include <deque>
#include <mutex>
#include <utility>

// What tells one version of a file from another: any write changes its ctime.
struct FileStamp {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified;
  timespec changed;
};

// True when both stamps name the same version of the same file.
inline bool SameStamp(FileStamp const& a, FileStamp const& b) {
  auto sameTime = [](timespec const& x, timespec const& y) { return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec; };
  return a.device == b.device && a.inode == b.inode && a.size == b.size && sameTime(a.modified, b.modified) &&
         sameTime(a.changed, b.changed);
}

// The stamp of the regular file at `path`; false for no path, a missing file or one that is not regular.
inline bool StampOf(char const* path, FileStamp& stamp) {
  struct stat info;
  if (path == nullptr || *path == '\0' || stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  stamp = FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
  return true;
}

// The clock's time in seconds since 1970 (0 when it cannot be read), by which OldEnough judges.
inline time_t StampClock() {
  timespec now;
  return clock_gettime(CLOCK_REALTIME, &now) == 0 ? now.tv_sec : 0;
}

// True when the version was written long enough before `now` (seconds since 1970) for a fact about
// it to be kept: file times are only as fine as the file system's clock tick (a second on some
// volumes), so a file written this recently could be written again with the very same stamp.
inline bool OldEnough(FileStamp const& stamp, time_t now) {
  time_t const kFreshSeconds = 2;
  time_t const latest = stamp.modified.tv_sec > stamp.changed.tv_sec ? stamp.modified.tv_sec : stamp.changed.tv_sec;
  return now - latest > kFreshSeconds;
}

// One fact about each of the file versions seen last, shared by every thread of the process.
template <typename Fact>
class StampedFacts {
 public:
  // Copies out the fact kept for this version; false when none is.
  bool Find(FileStamp const& stamp, Fact& fact) {
    std::lock_guard<std::mutex> hold(mLock);
    for (Kept const& kept : mKept) {
      if (!SameStamp(kept.first, stamp)) continue;
      fact = kept.second;
      return true;
    }
    return false;
  }

  // Keeps a fact learnt from the file at `path` after it was stamped `before`, when the file stood
  // still while it was read and was written long enough before `now` (seconds since 1970).
  void KeepIfSettled(char const* path, FileStamp const& before, Fact const& fact, time_t now) {
    FileStamp after;
    if (OldEnough(before, now) && StampOf(path, after) && SameStamp(before, after)) Keep(after, fact);
  }

 private:
  using Kept = std::pair<FileStamp, Fact>;
  static constexpr size_t kMostKept = 64;

  // Keeps the fact for this version, in place of one kept for an older version of the same file.
  void Keep(FileStamp const& stamp, Fact const& fact) {
    std::lock_guard<std::mutex> hold(mLock);
    for (auto kept = mKept.begin(); kept != mKept.end(); ++kept) {
      if (kept->first.device == stamp.device && kept->first.inode == stamp.inode) {
        mKept.erase(kept);
        break;
      }
    }
    if (mKept.size() >= kMostKept) mKept.pop_front();
    mKept.emplace_back(stamp, fact);
  }

  std::mutex mLock;
  std::deque<Kept> mKept;
};
