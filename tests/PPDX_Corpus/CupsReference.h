// What libcups reads from a PPD file: the independent reader the corpus test and benchmarks compare with.
#pragma once

#include <string>

struct CupsReading {
  bool opened = false;  // false when libcups rejected the file
  std::string pcFileName;
  std::string modelName;
  std::string languageVersion;
  std::string languageEncoding;
  int constraintCount = 0;  // *UIConstraints and *NonUIConstraints together, as libcups counts
};

// Opens the file with libcups' ppdOpenFile and copies out the values compared.
CupsReading ReadWithCups(char const* path);

// Opens and closes the file with libcups (for benchmarks); true when it opened.
bool OpenAndCloseWithCups(char const* path);
