// NewFileWriter: writes bytes whole to a file made new under a fresh name, trying another name when one is taken.
#include "NewFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "WriterTemporary.h"

namespace {

OSStatus StatusOfErrno(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return dskFulErr;
    default:
      return ioErr;
  }
}

// Writes everything to the open file; 0 or the failure's errno.
int WriteAll(int fd, unsigned char const* bytes, std::size_t remaining) {
  while (remaining > 0) {
    ssize_t const n = ::write(fd, bytes, remaining);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes += n;
    remaining -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

OSStatus WriteNewFileWhole(void const* bytes, std::size_t length, mode_t mode, std::string const& temporaryStem,
                           NewFileNamer const& nextName, std::string& path) {
  path.clear();
  if (bytes == nullptr && length > 0) return paramErr;
  RemoveDeadWritersTemporaries(temporaryStem);
  WriterTemporary temporary(temporaryStem);
  int const fd = temporary.Descriptor();
  if (fd < 0) return StatusOfErrno(temporary.Error());
  int error = WriteAll(fd, static_cast<unsigned char const*>(bytes), length);
  if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
  // On the disk before a name says it is there.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error != 0) return StatusOfErrno(error);
  for (int attempt = 0; attempt < kNewFileAttempts; ++attempt) {
    std::string candidate;
    if (!nextName || !nextName(candidate) || candidate.empty()) return memFullErr;
    if (::link(temporary.Path().c_str(), candidate.c_str()) == 0) {
      path = candidate;
      return noErr;
    }
    if (errno != EEXIST) return StatusOfErrno(errno);
  }
  return dupFNErr;
}
