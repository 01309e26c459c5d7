// The temporary file a safe write fills before it takes the target's place, and the removal of the
// ones a killed writer left behind.
#pragma once
#include <string>

namespace platformfile {

// What follows a target's name in the name of its temporary file: "<target>.saving-XXXXXX".
constexpr char kTemporaryMark[] = ".saving-";

// A temporary file in the folder of the file it is to replace. It is locked for as long as it is
// open, so a later writer can tell the file of a live writer from one a killed writer left.
class TemporaryFile {
 public:
  // How the file starts out: unnamed (O_TMPFILE) where the file system allows it, so a writer killed
  // while filling it leaves nothing; or named at once.
  enum class Start { kUnnamedWherePossible, kNamed };

  explicit TemporaryFile(const std::string& target, Start start = Start::kUnnamedWherePossible);
  // Closes the file; a temporary name it still holds is removed.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // 0, or the errno of the failed creation.
  int Error() const { return error_; }
  // The open file, -1 when it could not be made.
  int Descriptor() const { return fd_; }
  // True while the file has no name in the folder.
  bool Unnamed() const { return fd_ >= 0 && name_.empty(); }
  // Gives an unnamed file its temporary name beside the target (a named one keeps its own); 0 or errno.
  int Name();
  // Renames the named file over the target; 0 (the temporary name is then gone) or errno.
  int Replace();

 private:
  int OpenNamed();

  std::string target_;
  std::string name_;
  int fd_ = -1;
  int error_ = 0;
};

// Whether `name` is `prefix` followed by exactly the six letters and digits that mkstemp, mkdtemp and
// this writer put for "XXXXXX".
bool IsRandomNameOf(const std::string& name, const std::string& prefix);

// Removes what killed writers left beside `target`: files of its temporary name pattern that belong
// to this user and that no live writer holds locked. Anything else, and any failure, is left alone.
void RemoveStaleTemporaries(const std::string& target);

}  // namespace platformfile
