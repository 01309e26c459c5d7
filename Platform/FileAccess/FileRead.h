// Reading a whole regular file whose size is bounded, with the errno when it cannot be read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platformfile {

// Files the system reads whole (property lists, strings tables, scripts) are small; a
// larger one is refused before anything is allocated for it.
constexpr size_t kDefaultReadLimit = 32u << 20;

// Reads the regular file at `path` into *bytes. Returns 0, or the errno of the failure:
// EISDIR for a folder, EINVAL for anything else that is not a regular file, EFBIG when
// it holds more than `limit` bytes. *bytes is empty on failure.
int ReadWholeFile(const std::string& path, size_t limit, std::vector<uint8_t>* bytes);

}  // namespace platformfile
