// The user's home as a session on the platform has it: a Library folder with a Preferences folder.
#include "UserHome.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "FileErrors.h"

namespace pdehost {
namespace {

// Only the user may look into the folders made for them.
constexpr mode_t kPrivateFolderMode = 0700;

bool EnsureFolder(const std::string& path, std::string* reason) {
  if (mkdir(path.c_str(), kPrivateFolderMode) == 0) {
    // The mode given to mkdir is reduced by the umask; make it exact.
    if (chmod(path.c_str(), kPrivateFolderMode) == 0) return true;
  } else if (errno == EEXIST) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    *reason = "cannot make the folder " + path + ": something else has its name";
    return false;
  }
  *reason = "cannot make the folder " + path + ": " + platformfile::ReasonFromErrno(errno);
  return false;
}

}  // namespace

bool EnsurePreferencesFolder(std::string* reason) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return true;
  const std::string library = std::string(home) + "/Library";
  return EnsureFolder(library, reason) && EnsureFolder(library + "/Preferences", reason);
}

}  // namespace pdehost
