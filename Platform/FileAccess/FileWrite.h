// Replacing a file's contents so that a reader finds the old file or the new one, never part of one.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platformfile {

// Mode of a file that did not exist before.
constexpr mode_t kNewFileMode = 0644;

// Writes `size` bytes to a new temporary file beside `path` (created exclusively, so no
// link planted there is followed), gives it the mode of the file it replaces (`newMode`
// when there is none), syncs it and renames it over `path`. Returns 0, or the errno of
// the failed step (EISDIR for a folder, EINVAL for anything else that is not a regular
// file at `path`); then the temporary file is gone and `path` is untouched.
int WriteFileSafely(const std::string& path, const void* bytes, size_t size, mode_t newMode = kNewFileMode);

}  // namespace platformfile
