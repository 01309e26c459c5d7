// Whole-file reads: one open, a check that it is a regular file of bounded size, one buffer.
#include "FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platformfile {

int ReadWholeFile(const std::string& path, size_t limit, std::vector<uint8_t>* bytes) {
  bytes->clear();
  // Non-blocking, so a FIFO at the path cannot hang the open; it is refused below.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat info;
  int error = 0;
  if (fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    error = EINVAL;
  } else if (static_cast<uint64_t>(info.st_size) > limit) {
    error = EFBIG;
  }
  if (error == 0) {
    // One byte more than the size seen, so a file that grows past the limit is noticed.
    const size_t expected = static_cast<size_t>(info.st_size);
    bytes->resize(expected + 1);
    size_t done = 0;
    while (error == 0) {
      if (done == bytes->size()) {
        if (bytes->size() > limit) {
          error = EFBIG;
          break;
        }
        bytes->resize(std::min(limit + 1, bytes->size() * 2));
      }
      const ssize_t got = read(fd, bytes->data() + done, bytes->size() - done);
      if (got == 0) break;
      if (got < 0) {
        if (errno != EINTR) error = errno;
        continue;
      }
      done += static_cast<size_t>(got);
    }
    bytes->resize(error == 0 ? done : 0);
    bytes->shrink_to_fit();
  }
  close(fd);
  return error;
}

}  // namespace platformfile
