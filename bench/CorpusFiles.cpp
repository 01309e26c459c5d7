// Listing, reading and writing the PPD files that the benchmarks and the corpus tool use.
#include "CorpusFiles.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

// A directory that cannot be opened gives an empty list, just like one without PPDs.
std::vector<std::string> PPDFilesIn(std::string const& directory) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(directory.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string const name = entry->d_name;
      // The match is case-sensitive, so "A.PPD" is left out, and the size test skips a file named
      // only ".ppd".
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ppd") == 0) files.push_back(directory + "/" + name);
    }
    closedir(dir);
  }
  // readdir promises no order; sorting keeps the list the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

bool ReadWholeFile(std::string const& path, std::string& contents) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteWholeFile(std::string const& path, std::string const& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  return static_cast<bool>(out);
}

long FileSize(std::string const& path) {
  struct stat info;
  // A missing file and an empty one both give 0.
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

std::string BaseName(std::string const& path) {
  std::size_t const slash = path.rfind('/');
  // "a/b.ppd" gives "b.ppd"; a path ending in a slash gives an empty string.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
