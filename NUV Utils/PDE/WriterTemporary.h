// WriterTemporary: the file a writer fills before it gets its real name, locked while its writer lives,
// and the removal of those that killed writers left.
#pragma once

#include <string>

class WriterTemporary {
 public:
  // A new file "<stem>XXXXXX" (six random letters or digits), mode 0600, locked. Descriptor() is -1
  // when none could be made; Error() then gives the errno.
  explicit WriterTemporary(std::string const& stem);
  // Removes the temporary name and closes the file.
  ~WriterTemporary();
  WriterTemporary(WriterTemporary const&) = delete;
  WriterTemporary& operator=(WriterTemporary const&) = delete;

  int Descriptor() const { return mFd; }
  int Error() const { return mError; }
  std::string const& Path() const { return mPath; }

 private:
  std::string mPath;
  int mFd = -1;
  int mError = 0;
};

// Removes the files "<stem>XXXXXX" that writers killed before they were done left behind: only this
// user's regular files that no live writer holds locked. Anything else, and any failure, is left alone.
void RemoveDeadWritersTemporaries(std::string const& stem);
