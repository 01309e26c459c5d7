// Files of the benchmarks and the corpus tool: listing PPDs, reading and writing whole files.
#pragma once

#include <string>
#include <vector>

// The paths of the ".ppd" files in `directory`, sorted by name.
std::vector<std::string> PPDFilesIn(std::string const& directory);
// The whole file at `path`; false when it cannot be read.
bool ReadWholeFile(std::string const& path, std::string& contents);
// Writes `contents` to `path`, replacing it; false on failure.
bool WriteWholeFile(std::string const& path, std::string const& contents);
// The size of the file at `path` in bytes, 0 when missing.
long FileSize(std::string const& path);
// The file name part of `path`.
std::string BaseName(std::string const& path);
