// Paths that no reader of the system may take whole: each kind, made in a scratch folder.
#pragma once
#include <CoreServices/MacErrors.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FileProbes.h"
#include "TempDir.h"

// One kind of bad path and what a reader reports for it.
struct BadFile {
  const char* name;
  // Makes the path in the folder and returns it; "" when the row cannot be shown here.
  std::string (*make)(const TempDir& folder);
  // What the File Manager reports; noErr for a file that is read but holds no property list.
  OSStatus status;
  // Words of the reason shown to the user.
  const char* reason;
};

// Every kind of path a reader must refuse with a status of its own rather than crash or hang.
inline std::vector<BadFile> BadFiles() {
  return {
      {"missing", [](const TempDir& f) { return f / "missing.plist"; }, fnfErr, "no such file"},
      {"folder",
       [](const TempDir& f) {
         mkdir((f / "folder.plist").c_str(), 0755);
         return f / "folder.plist";
       },
       notAFileErr, "it is a folder"},
      {"link to a folder",
       [](const TempDir& f) {
         mkdir((f / "target").c_str(), 0755);
         symlink((f / "target").c_str(), (f / "link.plist").c_str());
         return f / "link.plist";
       },
       notAFileErr, "it is a folder"},
      {"pipe",
       [](const TempDir& f) {
         mkfifo((f / "pipe.plist").c_str(), 0644);
         return f / "pipe.plist";
       },
       notAFileErr, "not a regular file"},
      // Root reads whatever the mode says, so there this row cannot be shown; the next one
      // fails the read itself, for root too.
      {"unreadable by its mode",
       [](const TempDir& f) -> std::string {
         if (geteuid() == 0) return "";
         WriteBytes(f / "locked.plist", "<plist><dict/></plist>");
         chmod((f / "locked.plist").c_str(), 0);
         return f / "locked.plist";
       },
       permErr, "permission denied"},
      {"read fails", [](const TempDir&) { return std::string("/proc/self/mem"); }, ioErr, "input/output error"},
      {"huge",
       [](const TempDir& f) {
         MakeSparseFile(f / "huge.plist", off_t{33} << 20);
         return f / "huge.plist";
       },
       fsDataTooBigErr, "too large"},
      {"empty",
       [](const TempDir& f) {
         WriteBytes(f / "empty.plist", "");
         return f / "empty.plist";
       },
       noErr, "empty"},
      {"binary",
       [](const TempDir& f) {
         WriteBytes(f / "binary.plist", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18));
         return f / "binary.plist";
       },
       noErr, "XML parser error"},
  };
}

// One bad path made afresh in a folder of its own, with what was on disk before a reader saw it.
class MadeBadFile {
 public:
  explicit MadeBadFile(const BadFile& bad) : path_(bad.make(folder_)) {
    ours_ = !path_.empty() && path_.rfind(folder_.path(), 0) == 0;
    if (ours_) before_ = FileBytes(path_);
    names_ = folder_.Names();
  }
  // True when the row cannot be shown here (as root).
  bool Skipped() const { return path_.empty(); }
  // The bad path.
  const std::string& Path() const { return path_; }
  // True when the file (if the test made it) and its folder are exactly as they were made.
  bool Unchanged() const { return (!ours_ || FileBytes(path_) == before_) && folder_.Names() == names_; }

 private:
  TempDir folder_;
  std::string path_;
  bool ours_ = false;
  std::string before_;
  std::vector<std::string> names_;
};
