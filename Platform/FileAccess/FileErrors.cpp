// Statuses and reasons for the errno of a file call.
#include "FileErrors.h"

#include <CoreServices/MacErrors.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace platformfile {

// Turns the errno of a file call into a status for programs and a phrase for people. Both take
// EINVAL to mean something other than a regular file, which is how ReadWholeFile and
// WriteFileSafely report a pipe or device.
OSErr StatusFromErrno(int error) {
  switch (error) {
    case 0:
      return noErr;
    case ENOENT:
    case ENOTDIR:
      return fnfErr;
    case EACCES:
    case EPERM:
      return permErr;
    case EEXIST:
      return dupFNErr;
    case ENOSPC:
    case EDQUOT:
      return dskFulErr;
    case EROFS:
      return wPrErr;
    case ENAMETOOLONG:
      return bdNamErr;
    case EISDIR:
    case EINVAL:
      return notAFileErr;
    case EFBIG:
      return fsDataTooBigErr;
    default:
      return ioErr;
  }
}

std::string ReasonFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return "no such file";
    case EISDIR:
      return "it is a folder, not a file";
    case EINVAL:
      return "it is not a regular file";
    case EFBIG:
      return "it is too large";
    case EACCES:
    case EPERM:
      return "permission denied";
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    default:
      break;
  }
  std::string text = std::strerror(error);
  // Lowered to match the fixed phrases above. The cast matters because tolower is undefined for a
  // negative char.
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace platformfile
