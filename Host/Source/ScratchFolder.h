// The scratch file a run without a settings file of the user's reads its print settings back from.
#pragma once

#include <string>

namespace pdehost {

// A file "settings.plist" in a new folder "pdehost-XXXXXX" of its own in $TMPDIR (else /tmp): made afresh,
// so nobody can have put a link at its name beforehand. The folder is locked while the file lives, so a
// later run can tell the folder of a live run from one a killed run left; those are removed first.
class ScratchFile {
 public:
  ScratchFile();
  // Removes the file and its folder.
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // The file's path; empty when no folder could be made.
  const std::string& Path() const { return path_; }
  // Why no folder could be made: what and where.
  const std::string& Problem() const { return problem_; }

 private:
  std::string folder_;
  std::string path_;
  std::string problem_;
  int lock_ = -1;
};

// Removes the scratch folders in `parent` that belong to this user and that no live run holds locked,
// with the settings file and the writer's temporaries in them. Anything else, and any failure, is left.
void RemoveStaleScratchFolders(const std::string& parent);

}  // namespace pdehost
