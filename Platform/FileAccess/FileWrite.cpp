// The one routine that writes a file: temporary file beside it, synced, renamed over it.
#include "FileWrite.h"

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
  std::string temporary = path + ".XXXXXX";
  const int fd = mkostemp(&temporary[0], O_CLOEXEC);
  if (fd < 0) return errno;
  int error = WriteAll(fd, static_cast<const uint8_t*>(bytes), size);
  if (error == 0 && fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return error;
  }
  SyncFolderOf(path);
  return 0;
}

}  // namespace platformfile
