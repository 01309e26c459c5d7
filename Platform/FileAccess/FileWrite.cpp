// The one routine that writes a file: temporary file beside it, synced, renamed over it.
#include "FileWrite.h"

#include "TemporaryFile.h"

#include <fcntl.h>
#include <libgen.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace platformfile {
namespace {

int WriteAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return EIO;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return 0;
}

// The rename is only lasting once the folder that holds it is synced; a failure here
// changes nothing the caller can mend, so it is not reported.
void SyncFolderOf(const std::string& path) {
  std::vector<char> copy(path.begin(), path.end());
  copy.push_back('\0');
  const int fd = open(dirname(copy.data()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Marks a failed link of an unnamed file, which a named one is spared.
constexpr int kCannotName = -1;

// Fills a temporary file and renames it over `path`; 0, kCannotName, or the errno of the failed step.
int WriteThrough(const std::string& path, const void* bytes, size_t size, mode_t mode, TemporaryFile::Start start) {
  TemporaryFile file(path, start);
  if (file.Error() != 0) return file.Error();
  int error = WriteAll(file.Descriptor(), static_cast<const uint8_t*>(bytes), size);
  if (error == 0 && fchmod(file.Descriptor(), mode) != 0) error = errno;
  if (error == 0 && fsync(file.Descriptor()) != 0) error = errno;
  if (error != 0) return error;
  const bool unnamed = file.Unnamed();
  if ((error = file.Name()) != 0) return unnamed ? kCannotName : error;
  return file.Replace();
}

}  // namespace

int WriteFileSafely(const std::string& path, const void* bytes, size_t size, mode_t newMode) {
  if (path.empty() || path.back() == '/') return EISDIR;
  if (bytes == nullptr && size > 0) return EFAULT;
  mode_t mode = newMode;
  struct stat existing;
  if (stat(path.c_str(), &existing) == 0) {
    // Only a file is replaced: a rename over a device or a pipe (say /dev/null, as root)
    // would put a file where the system expects something else.
    if (S_ISDIR(existing.st_mode)) return EISDIR;
    if (!S_ISREG(existing.st_mode)) return EINVAL;
    mode = existing.st_mode & 07777;
  } else if (errno != ENOENT) {
    return errno;
  }
  // A writer killed before its rename left its file here; it is this write's to clear away.
  RemoveStaleTemporaries(path);
  int error = WriteThrough(path, bytes, size, mode, TemporaryFile::Start::kUnnamedWherePossible);
  // A file system that makes unnamed files but cannot link them gets a named temporary instead.
  if (error == kCannotName) error = WriteThrough(path, bytes, size, mode, TemporaryFile::Start::kNamed);
  if (error != 0) return error;
  SyncFolderOf(path);
  return 0;
}

}  // namespace platformfile
