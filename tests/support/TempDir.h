// Temporary folders and files for tests, removed with everything in them when they go.
#pragma once

#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with its contents at scope exit.
class TempDir {
 public:
  // The folder's name starts with the prefix, so a leftover shows which suite made it.
  explicit TempDir(std::string const& prefix = "nuv-test");
  ~TempDir();
  TempDir(TempDir const&) = delete;
  TempDir& operator=(TempDir const&) = delete;

  // The folder's absolute path; empty when it could not be made.
  std::string const& path() const { return mPath; }
  // Writes a file below the folder (making its folders); returns its path.
  std::string Write(std::string const& relative, std::string const& contents) const;
  // The path of a name inside the folder.
  std::string operator/(std::string const& name) const { return mPath + "/" + name; }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string mPath;
};

// One file of a given name in a folder of its own, removed with the folder at scope exit.
class TempFile {
 public:
  TempFile(std::string const& name, std::string const& contents);
  TempFile(TempFile const&) = delete;
  TempFile& operator=(TempFile const&) = delete;

  // The file's absolute path.
  std::string const& path() const { return mPath; }
  // Replaces the file's contents.
  void Rewrite(std::string const& contents) const;

 private:
  TempDir mDir;
  std::string mPath;
};

// Reads a whole file; empty when it cannot be read.
std::string ReadFile(std::string const& path);
// Writes bytes to a file, replacing it.
void WriteBytes(std::string const& path, std::string const& bytes);
