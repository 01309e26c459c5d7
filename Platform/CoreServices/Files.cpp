// File Manager over POSIX files: directory IDs from a process-wide table, long names given
// short stand-ins, data forks as file descriptors.
#include <CoreServices/Files.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "FileErrors.h"
#include "FilesInternal.h"

namespace {

// Carries out File Manager calls on POSIX paths. An FSSpec holds a directory ID and a name of at
// most 63 bytes, which PathOf turns back into a path through the process-wide FileTable;
// SpecForPath goes the other way and registers what it needs there. FSpOpenDF stores a descriptor
// under a reference number, which FSRead and FSWrite look up and FSClose removes. An FSRef holds
// an absolute path itself, so it resolves without the table. The table's mutex is taken by the
// callers and is not held during stat, open, read, write or close.
const size_t kMaxSpecName = 63;

// Directory IDs, stand-in names of long file names, and open forks of the process.
class FileTable {
 public:
  static FileTable& Shared() {
    static FileTable table;
    return table;
  }

  // The methods below do not lock; the caller holds this around them. It is not recursive, so code
  // that holds it must not call SpecForPath, PathOf or OpenForkDescriptor, which take it
  // themselves.
  std::mutex mutex;

  // Hands out IDs in order of first use and never drops one, so an ID in an old FSSpec keeps
  // resolving. If "/tmp" comes first it gets 100 each time, and the next new path gets 101. Paths
  // are compared as text, so two spellings of one directory get two IDs.
  SInt32 DirectoryID(std::string const& path) {
    if (path == "/") return fsRtDirID;
    auto found = mDirIDs.find(path);
    if (found != mDirIDs.end()) return found->second;
    SInt32 id = mNextDirID++;
    mDirIDs[path] = id;
    mDirPaths[id] = path;
    return id;
  }

  bool DirectoryPath(SInt32 id, std::string& path) {
    if (id == fsRtDirID) {
      path = "/";
      return true;
    }
    // ID 0 means the current directory, looked up on each call, so it follows a chdir.
    if (id == 0) {
      char cwd[PATH_MAX];
      if (getcwd(cwd, sizeof cwd) == nullptr) return false;
      path = cwd;
      return true;
    }
    auto found = mDirPaths.find(id);
    if (found == mDirPaths.end()) return false;
    path = found->second;
    return true;
  }

  // The name an FSSpec carries for `name` in directory `dirID`: itself, or a registered stand-in.
  std::string SpecName(SInt32 dirID, std::string const& name) {
    if (name.size() <= kMaxSpecName) return name;
    auto key = std::make_pair(dirID, name);
    auto found = mShortNames.find(key);
    if (found != mShortNames.end()) return found->second;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "#%X", ++mShortNameCount);
    // The suffix makes room for itself within the limit. If a 70-byte name is the first long one,
    // its first 61 bytes are kept and "#1" is added, 63 in all; the sixteenth long name gets "#10"
    // after 60 bytes.
    std::string shortName = name.substr(0, kMaxSpecName - std::strlen(suffix)) + suffix;
    mShortNames[key] = shortName;
    mLongNames[std::make_pair(dirID, shortName)] = name;
    return shortName;
  }

  // A name that was never shortened in this directory comes back unchanged, so callers can pass
  // any name through here.
  std::string LongName(SInt32 dirID, std::string const& specName) {
    auto found = mLongNames.find(std::make_pair(dirID, specName));
    return found == mLongNames.end() ? specName : found->second;
  }

  SInt16 AddFork(int fd) {
    // Skips numbers still in use and wraps from 32767 to 1, so a reference number is always
    // positive.
    while (mForks.count(mNextRefNum) || mNextRefNum <= 0) {
      mNextRefNum = static_cast<SInt16>(mNextRefNum == SHRT_MAX ? 1 : mNextRefNum + 1);
    }
    SInt16 refNum = mNextRefNum;
    mForks[refNum] = fd;
    mNextRefNum = static_cast<SInt16>(refNum == SHRT_MAX ? 1 : refNum + 1);
    return refNum;
  }

  int Fork(SInt16 refNum) {
    auto found = mForks.find(refNum);
    return found == mForks.end() ? -1 : found->second;
  }

  // Hands the descriptor over to the caller, who must close it; -1 means the number was not open.
  int RemoveFork(SInt16 refNum) {
    auto found = mForks.find(refNum);
    if (found == mForks.end()) return -1;
    int fd = found->second;
    mForks.erase(found);
    return fd;
  }

 private:
  // mDirIDs and mDirPaths are inverses of each other and must be changed together.
  std::map<std::string, SInt32> mDirIDs;
  std::map<SInt32, std::string> mDirPaths;
  std::map<std::pair<SInt32, std::string>, std::string> mShortNames;
  std::map<std::pair<SInt32, std::string>, std::string> mLongNames;
  std::map<SInt16, int> mForks;
  // Starts above 0 and fsRtDirID, which DirectoryPath handles without the map.
  SInt32 mNextDirID = 100;
  unsigned mShortNameCount = 0;
  SInt16 mNextRefNum = 1000;
};

bool KnownVolume(SInt16 vRefNum) { return vRefNum == 0 || vRefNum == kFSDefaultVolume; }

// The first byte is the length and the text follows without a NUL: 3, 'a', 'b', 'c' gives "abc".
// Null gives an empty string.
std::string PascalToString(ConstStr255Param name) {
  return name ? std::string(reinterpret_cast<char const*>(name + 1), name[0]) : std::string();
}

// An empty name yields the directory itself, and the root case avoids a double slash: "/" and "a"
// give "/a".
std::string JoinPath(std::string const& directory, std::string const& name) {
  if (name.empty()) return directory;
  return directory == "/" ? "/" + name : directory + "/" + name;
}

// Splits at the last slash: "/a/b" gives "/a" and "b", "/a" gives "/" and "a", and a bare "a"
// gives "." and "a".
void SplitPath(std::string const& path, std::string& directory, std::string& name) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    directory = ".";
    name = path;
  } else if (slash == 0) {
    directory = "/";
    name = path.substr(1);
  } else {
    directory = path.substr(0, slash);
    name = path.substr(slash + 1);
  }
}

std::string AbsolutePath(std::string const& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  // If the current directory cannot be read, the path comes back still relative.
  if (getcwd(cwd, sizeof cwd) == nullptr) return path;
  return JoinPath(cwd, path);
}

void FillSpec(FSSpec* fileSpec, SInt32 parID, std::string const& name) {
  fileSpec->vRefNum = kFSDefaultVolume;
  fileSpec->parID = parID;
  // SpecForPath passes names already shortened by SpecName, so this cut changes nothing for them;
  // it only bounds the copy.
  size_t length = name.size() < kMaxSpecName ? name.size() : kMaxSpecName;
  std::memset(fileSpec->name, 0, sizeof fileSpec->name);
  fileSpec->name[0] = static_cast<unsigned char>(length);
  std::memcpy(fileSpec->name + 1, name.data(), length);
}

// Fills an FSSpec for an absolute path, registering its directory.
void SpecForPath(std::string const& path, FSSpec* fileSpec) {
  std::string directory, name;
  SplitPath(path, directory, name);
  FileTable& table = FileTable::Shared();
  std::lock_guard<std::mutex> lock(table.mutex);
  SInt32 parID = table.DirectoryID(directory);
  FillSpec(fileSpec, parID, table.SpecName(parID, name));
}

// Leaves path untouched on failure. False covers both an unknown volume and an unknown directory,
// so callers that need the exact error test KnownVolume again.
bool PathOf(SInt16 vRefNum, SInt32 dirID, std::string const& specName, std::string& path) {
  if (!KnownVolume(vRefNum)) return false;
  FileTable& table = FileTable::Shared();
  std::lock_guard<std::mutex> lock(table.mutex);
  std::string directory;
  if (!table.DirectoryPath(dirID, directory)) return false;
  path = JoinPath(directory, table.LongName(dirID, specName));
  return true;
}

bool IsDirectory(std::string const& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

using platformfile::StatusFromErrno;

// Stats a regular file named by an FSSpec.
OSErr StatFile(const FSSpec* fileSpec, struct stat& info, std::string* pathOut = nullptr) {
  std::string path;
  if (fileSpec == nullptr) return paramErr;
  if (!FSSpecToPOSIXPath(fileSpec, path)) return KnownVolume(fileSpec->vRefNum) ? dirNFErr : nsvErr;
  // An empty name resolves to the directory itself, which is not a file.
  if (fileSpec->name[0] == 0) return fnfErr;
  if (stat(path.c_str(), &info) != 0) return StatusFromErrno(errno);
  if (S_ISDIR(info.st_mode)) return fnfErr;
  if (pathOut) *pathOut = path;
  return noErr;
}

}  // namespace

bool FSSpecToPOSIXPath(const FSSpec* fileSpec, std::string& path) {
  if (fileSpec == nullptr) return false;
  // The length byte can say up to 255, so it is limited to what a name may hold.
  size_t length = fileSpec->name[0] < kMaxSpecName ? fileSpec->name[0] : kMaxSpecName;
  return PathOf(fileSpec->vRefNum, fileSpec->parID,
                std::string(reinterpret_cast<char const*>(fileSpec->name + 1), length), path);
}

OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* fileSpec) {
  if (fileSpec == nullptr) return paramErr;
  if (!KnownVolume(vRefNum)) return nsvErr;
  std::string name = PascalToString(fileName);
  std::string directory;
  {
    FileTable& table = FileTable::Shared();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Checked even when fileName is absolute, so an unknown dirID fails either way.
    if (!table.DirectoryPath(dirID, directory)) return dirNFErr;
    if (!name.empty() && name[0] != '/') name = table.LongName(dirID, name);
  }
  // With no name the spec stands for the directory alone: dirID and an empty name.
  if (name.empty()) {
    std::memset(fileSpec, 0, sizeof *fileSpec);
    fileSpec->vRefNum = kFSDefaultVolume;
    fileSpec->parID = dirID;
    return fnfErr;
  }
  std::string path = name[0] == '/' ? name : JoinPath(directory, name);
  // A file that is found lies in a directory: its folder is only asked about when it is missing.
  struct stat info;
  bool const found = stat(path.c_str(), &info) == 0;
  if (!found) {
    std::string parent, leaf;
    SplitPath(path, parent, leaf);
    if (!IsDirectory(parent)) return dirNFErr;
  }
  // The spec is filled for a missing file too, so fnfErr still comes with a usable spec. The path
  // is split afresh: "sub/a" in the directory "/tmp" yields the ID of "/tmp/sub" and the name "a".
  SpecForPath(path, fileSpec);
  return found ? noErr : fnfErr;
}

OSErr FSpGetFInfo(const FSSpec* fileSpec, FInfo* info) {
  struct stat status;
  OSErr result = StatFile(fileSpec, status);
  // No Finder information is kept for files, so an existing file reports all zeros.
  if (result == noErr && info != nullptr) std::memset(info, 0, sizeof *info);
  return result;
}

OSErr FSpOpenDF(const FSSpec* fileSpec, SInt8 permission, SInt16* refNum) {
  if (refNum == nullptr) return paramErr;
  *refNum = 0;
  struct stat status;
  std::string path;
  OSErr result = StatFile(fileSpec, status, &path);
  if (result != noErr) return result;
  int fd = -1;
  switch (permission) {
    case fsRdPerm:
      fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      break;
    case fsWrPerm:
    case fsRdWrPerm:
      // A write-only request also opens for reading and writing, so it needs read permission as
      // well.
      fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
      break;
    default:
      // Other permission values take the best access available: read and write first, then read
      // only. If both fail, errno comes from the second attempt.
      fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      break;
  }
  if (fd < 0) return StatusFromErrno(errno);
  FileTable& table = FileTable::Shared();
  std::lock_guard<std::mutex> lock(table.mutex);
  *refNum = table.AddFork(fd);
  return noErr;
}

namespace {

// The descriptor of an open fork, or -1.
int OpenForkDescriptor(SInt16 refNum) {
  // The lock ends with this function, so a slow read or write does not hold up other users of the
  // table.
  FileTable& table = FileTable::Shared();
  std::lock_guard<std::mutex> lock(table.mutex);
  return table.Fork(refNum);
}

}  // namespace

OSErr FSRead(SInt16 refNum, SInt32* count, void* buffer) {
  // A null buffer is accepted only with a count of zero.
  if (count == nullptr || *count < 0 || (buffer == nullptr && *count > 0)) return paramErr;
  int fd = OpenForkDescriptor(refNum);
  if (fd < 0) return rfNumErr;
  SInt32 wanted = *count;
  SInt32 done = 0;
  while (done < wanted) {
    ssize_t got = read(fd, static_cast<char*>(buffer) + done, static_cast<size_t>(wanted - done));
    if (got < 0) {
      if (errno == EINTR) continue;
      *count = done;
      return ioErr;
    }
    // End of file. Asking for 100 bytes with 40 left sets count to 40 and returns eofErr.
    if (got == 0) break;
    done += static_cast<SInt32>(got);
  }
  *count = done;
  return done < wanted ? eofErr : noErr;
}

OSErr FSWrite(SInt16 refNum, SInt32* count, const void* buffer) {
  if (count == nullptr || *count < 0 || (buffer == nullptr && *count > 0)) return paramErr;
  int fd = OpenForkDescriptor(refNum);
  if (fd < 0) return rfNumErr;
  SInt32 wanted = *count;
  SInt32 done = 0;
  while (done < wanted) {
    ssize_t put = write(fd, static_cast<char const*>(buffer) + done, static_cast<size_t>(wanted - done));
    if (put < 0) {
      if (errno == EINTR) continue;
      *count = done;
      // The number was found in the table, so EBADF here points to a descriptor opened for reading
      // only.
      return errno == EBADF ? wrPermErr : StatusFromErrno(errno);
    }
    done += static_cast<SInt32>(put);
  }
  *count = done;
  return noErr;
}

OSErr FSClose(SInt16 refNum) {
  int fd;
  {
    FileTable& table = FileTable::Shared();
    std::lock_guard<std::mutex> lock(table.mutex);
    // The number leaves the table before the descriptor is closed, so no later lookup can reach a
    // descriptor the system may have reused. It is gone even when close fails.
    fd = table.RemoveFork(refNum);
  }
  if (fd < 0) return rfNumErr;
  return close(fd) == 0 ? noErr : ioErr;
}

OSErr HCreate(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, OSType, OSType) {
  std::string name = PascalToString(fileName);
  // An empty name would otherwise resolve to the directory itself.
  if (name.empty()) return bdNamErr;
  std::string path;
  if (!KnownVolume(vRefNum)) return nsvErr;
  {
    FileTable& table = FileTable::Shared();
    std::lock_guard<std::mutex> lock(table.mutex);
    std::string directory;
    if (!table.DirectoryPath(dirID, directory)) return dirNFErr;
    path = JoinPath(directory, table.LongName(dirID, name));
  }
  // O_EXCL makes an existing file an error instead of opening it. The file is only created here;
  // opening it for use is a separate call.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return StatusFromErrno(errno);
  close(fd);
  return noErr;
}

OSErr FSpDelete(const FSSpec* fileSpec) {
  std::string path;
  // A null spec already fails in FSSpecToPOSIXPath, so name[0] is not read through it.
  if (!FSSpecToPOSIXPath(fileSpec, path) || fileSpec->name[0] == 0) return fnfErr;
  return unlink(path.c_str()) == 0 ? noErr : StatusFromErrno(errno);
}

// The result is both returned and stored in ioResult, so each exit after the null check sets the
// two together.
OSErr PBHGetFInfoSync(HParmBlkPtr block) {
  if (block == nullptr) return paramErr;
  HFileParam& param = block->fileParam;
  std::string path;
  if (!PathOf(param.ioVRefNum, param.ioDirID, PascalToString(param.ioNamePtr), path)) {
    return param.ioResult = KnownVolume(param.ioVRefNum) ? dirNFErr : nsvErr;
  }
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return param.ioResult = StatusFromErrno(errno);
  if (S_ISDIR(info.st_mode)) return param.ioResult = fnfErr;
  std::memset(&param.ioFlFndrInfo, 0, sizeof param.ioFlFndrInfo);
  // The size fields are 32-bit signed, so a 3 GB file is reported as 2147483647 bytes.
  SInt32 size = info.st_size > INT32_MAX ? INT32_MAX : static_cast<SInt32>(info.st_size);
  param.ioFlLgLen = size;
  param.ioFlPyLen = size;
  param.ioFlRLgLen = 0;
  param.ioFlRPyLen = 0;
  param.ioFlCrDat = static_cast<UInt32>(info.st_ctime);
  param.ioFlMdDat = static_cast<UInt32>(info.st_mtime);
  return param.ioResult = noErr;
}

OSErr FSpMakeFSRef(const FSSpec* fileSpec, FSRef* ref) {
  if (fileSpec == nullptr || ref == nullptr) return paramErr;
  std::string path;
  if (!FSSpecToPOSIXPath(fileSpec, path)) return dirNFErr;
  // A path that exactly fills the buffer is refused as well, since the closing NUL needs a byte.
  if (path.size() >= sizeof ref->path) return bdNamErr;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return StatusFromErrno(errno);
  std::memset(ref->path, 0, sizeof ref->path);
  std::memcpy(ref->path, path.data(), path.size());
  return noErr;
}

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap, FSCatalogInfo* catalogInfo, void*, FSSpec* fsSpec,
                       FSRef* parentRef) {
  // The string built next reads up to a NUL, so there must be one inside the buffer.
  if (ref == nullptr || memchr(ref->path, '\0', sizeof ref->path) == nullptr) return paramErr;
  std::string path(ref->path);
  if (path.empty() || path[0] != '/') return paramErr;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return StatusFromErrno(errno);
  std::string directory, name;
  SplitPath(path, directory, name);
  // Done before the lock further down is taken, because SpecForPath locks the same mutex.
  if (fsSpec != nullptr) SpecForPath(path, fsSpec);
  if (parentRef != nullptr) {
    std::memset(parentRef->path, 0, sizeof parentRef->path);
    // The parent of an absolute path is never longer than the path, so it fits along with its NUL.
    std::memcpy(parentRef->path, directory.data(), directory.size());
  }
  if (catalogInfo != nullptr) {
    std::memset(catalogInfo, 0, sizeof *catalogInfo);
    FileTable& table = FileTable::Shared();
    std::lock_guard<std::mutex> lock(table.mutex);
    catalogInfo->volume = kFSDefaultVolume;
    catalogInfo->parentDirID = static_cast<UInt32>(table.DirectoryID(directory));
    if (S_ISDIR(info.st_mode)) {
      catalogInfo->nodeFlags = kFSNodeIsDirectoryMask;
      // A directory's node ID comes from the table and can be passed back as a dirID; a file's is
      // its inode number, which cannot.
      catalogInfo->nodeID = static_cast<UInt32>(table.DirectoryID(path));
    } else {
      catalogInfo->nodeID = static_cast<UInt32>(info.st_ino);
      catalogInfo->dataLogicalSize = static_cast<UInt64>(info.st_size);
    }
  }
  return noErr;
}

Boolean CFURLGetFSRef(CFURLRef url, FSRef* ref) {
  if (url == nullptr || ref == nullptr) return false;
  char buffer[sizeof ref->path];
  if (!CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(buffer), sizeof buffer)) return false;
  // The FSRef must hold an absolute path, so that a later chdir does not change what it names.
  std::string path = AbsolutePath(buffer);
  if (path.size() >= sizeof ref->path) return false;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  std::memset(ref->path, 0, sizeof ref->path);
  std::memcpy(ref->path, path.data(), path.size());
  return true;
}

CFURLRef CFURLCreateFromFSRef(CFAllocatorRef allocator, const FSRef* ref) {
  if (ref == nullptr || memchr(ref->path, '\0', sizeof ref->path) == nullptr) return nullptr;
  size_t length = std::strlen(ref->path);
  if (length == 0) return nullptr;
  // The disk is asked whether the path is a directory, since the FSRef does not record it.
  return CFURLCreateFromFileSystemRepresentation(allocator, reinterpret_cast<UInt8 const*>(ref->path),
                                                 static_cast<CFIndex>(length), IsDirectory(ref->path));
}
