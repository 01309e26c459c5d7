// Replacing a file's contents so that a reader finds the old file or the new one, never part of one.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace platformfile {

// Mode of a file that did not exist before.
constexpr mode_t kNewFileMode = 0644;

// Writes `size` bytes to a temporary file beside `path` (TemporaryFile: unnamed where the file
// system allows it, else created exclusively as "<path>.saving-XXXXXX", so no link planted there is
// followed), gives it the mode of the file it replaces (`newMode` when there is none), syncs it and
// renames it over `path`. The temporaries that killed writers left beside `path` are removed first.
// Returns 0, or the errno of the failed step (EISDIR for a folder, EINVAL for anything else that is
// not a regular file at `path`); then the temporary file is gone and `path` is untouched.
int WriteFileSafely(const std::string& path, const void* bytes, size_t size, mode_t newMode = kNewFileMode);

}  // namespace platformfile
