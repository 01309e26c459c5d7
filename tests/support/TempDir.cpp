// Temporary folders and files for tests, removed with everything in them when they go.
#include "TempDir.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

TempDir::TempDir(std::string const& prefix) {
  std::error_code error;
  fs::path const base = fs::temp_directory_path(error);
  std::string const pattern = ((error ? fs::path("/tmp") : base) / (prefix + "-XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  char const* made = mkdtemp(buffer.data());
  mPath = made != nullptr ? made : "";
}

TempDir::~TempDir() {
  if (mPath.empty()) return;
  std::error_code error;
  // Folders a test made unreadable are opened up again first, so they can be removed.
  for (auto it = fs::recursive_directory_iterator(mPath, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (it->is_directory(error) && !it->is_symlink(error))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  fs::remove_all(mPath, error);
}

std::vector<std::string> TempDir::Names() const {
  std::vector<std::string> names;
  std::error_code error;
  for (auto const& entry : fs::directory_iterator(mPath, error)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string TempDir::Write(std::string const& relative, std::string const& contents) const {
  fs::path const file = fs::path(mPath) / relative;
  std::error_code ignored;
  fs::create_directories(file.parent_path(), ignored);
  WriteBytes(file.string(), contents);
  return file.string();
}

TempFile::TempFile(std::string const& name, std::string const& contents) : mPath(mDir.Write(name, contents)) {}

void TempFile::Rewrite(std::string const& contents) const { WriteBytes(mPath, contents); }

std::string ReadFile(std::string const& path) {
  // A regular file in one read into a string of its size: a stream's growing copies cost much
  // under AddressSanitizer, where every large block is mapped afresh.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::streamoff const size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size > 0) {
    std::string contents(static_cast<size_t>(size), '\0');
    in.seekg(0);
    in.read(&contents[0], size);
    contents.resize(static_cast<size_t>(in.gcount()));
    return contents;
  }
  std::stringstream contents;
  if (in) {
    in.seekg(0);
    contents << in.rdbuf();
  }
  return contents.str();
}

void WriteBytes(std::string const& path, std::string const& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
