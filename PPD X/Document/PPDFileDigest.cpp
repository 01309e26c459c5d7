// PPDFileDigest: FNV-1a over the whole data fork of a PPD file, kept per file for the process.
#include "PPDFileDigest.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>

#include "FileMac.h"

namespace {

// What tells one version of a file from another: any write changes its ctime.
struct FileStamp {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified;
  timespec changed;
};

bool SameTime(timespec const& a, timespec const& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool SameStamp(FileStamp const& a, FileStamp const& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size && SameTime(a.modified, b.modified) &&
         SameTime(a.changed, b.changed);
}

bool StampOf(char const* path, FileStamp& stamp) {
  struct stat info;
  if (path == nullptr || *path == '\0' || stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  stamp = FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
  return true;
}

// File times are only as fine as the file system's clock tick (a second on some volumes): a file
// written this recently could be written again with the very same stamp, so its digest is not kept.
long const kFreshSeconds = 2;

bool OldEnough(FileStamp const& stamp, time_t now) {
  time_t const latest = stamp.modified.tv_sec > stamp.changed.tv_sec ? stamp.modified.tv_sec : stamp.changed.tv_sec;
  return now - latest > kFreshSeconds;
}

struct KeptDigest {
  FileStamp stamp;
  uint8_t digest[kPPDFileDigestSize];
};

// The digests of the files hashed last, shared by every thread of the process.
class DigestCache {
 public:
  bool Find(FileStamp const& stamp, uint8_t (&digest)[kPPDFileDigestSize]) {
    std::lock_guard<std::mutex> hold(mLock);
    for (KeptDigest const& kept : mKept) {
      if (!SameStamp(kept.stamp, stamp)) continue;
      std::memcpy(digest, kept.digest, kPPDFileDigestSize);
      return true;
    }
    return false;
  }

  void Keep(FileStamp const& stamp, uint8_t const (&digest)[kPPDFileDigestSize]) {
    std::lock_guard<std::mutex> hold(mLock);
    for (auto kept = mKept.begin(); kept != mKept.end(); ++kept) {
      // The same file under an older stamp is stale.
      if (kept->stamp.device == stamp.device && kept->stamp.inode == stamp.inode) {
        mKept.erase(kept);
        break;
      }
    }
    if (mKept.size() >= kMostKept) mKept.pop_front();
    mKept.push_back(KeptDigest{stamp, {}});
    std::memcpy(mKept.back().digest, digest, kPPDFileDigestSize);
  }

 private:
  static constexpr size_t kMostKept = 64;
  std::mutex mLock;
  std::deque<KeptDigest> mKept;
};

DigestCache& Cache() {
  static DigestCache cache;
  return cache;
}

bool HashDataFork(FileMac& file, uint8_t (&digest)[kPPDFileDigestSize]) {
  // Another reader may have left the fork open part-way.
  if (file.dataForkOpen()) file.closeDataFork();
  if (file.openDataFork(fsRdPerm) != noErr) return false;
  unsigned long const kChunk = 1024 * 1024;
  std::unique_ptr<char[]> chunk(new (std::nothrow) char[kChunk]);
  if (!chunk) {
    file.closeDataFork();
    return false;
  }
  uint64_t hash = 14695981039346656037ull;
  OSErr status = noErr;
  while (status == noErr) {
    unsigned long count = kChunk;
    status = file.dataForkRead(chunk.get(), &count);
    if (status != noErr && status != eofErr) break;
    unsigned char const* bytes = reinterpret_cast<unsigned char const*>(chunk.get());
    for (unsigned long i = 0; i < count; ++i) {
      hash ^= bytes[i];
      hash *= 1099511628211ull;
    }
    if (count == 0) status = eofErr;
  }
  file.closeDataFork();
  if (status != eofErr) return false;
  for (long i = kPPDFileDigestSize - 1; i >= 0; --i, hash >>= 8) digest[i] = static_cast<uint8_t>(hash);
  return true;
}

}  // namespace

bool PPDFileDigest(FileMac& file, uint8_t (&digest)[kPPDFileDigestSize]) {
  timespec now;
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) now.tv_sec = 0;
  return PPDFileDigestAsOf(file, digest, now.tv_sec);
}

bool PPDFileDigestAsOf(FileMac& file, uint8_t (&digest)[kPPDFileDigestSize], time_t now) {
  FileStamp before;
  bool const stamped = StampOf(file.getPath(), before);
  if (stamped && Cache().Find(before, digest)) return true;
  if (!HashDataFork(file, digest)) return false;
  // Kept only when the file stood still while it was read.
  FileStamp after;
  if (stamped && StampOf(file.getPath(), after) && SameStamp(before, after) && OldEnough(after, now))
    Cache().Keep(after, digest);
  return true;
}
