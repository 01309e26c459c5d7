// NewFileWriter: writes bytes whole to a file made new under a fresh name, trying another name when one is taken.
#pragma once

#include <CoreServices/CoreServices.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

// Puts the next candidate path into `path`; false when no name can be made.
using NewFileNamer = std::function<bool(std::string& path)>;

// How many fresh names a write tries before it gives up on names that are all taken.
constexpr int kNewFileAttempts = 8;

// Writes `length` bytes to a new file (never an existing file or link) named by `nextName`, with exactly
// `mode`; a name that is taken is replaced by the next one. The bytes are first written whole (and synced)
// to a temporary file "<temporaryStem>XXXXXX", which then gets the new name as a second link (a link never
// replaces a file) and loses its own: a writer killed on the way leaves no partial file under a name of
// `nextName`, only its temporary, which a later write with the same stem removes. The names must lie in the
// temporary's folder. 0 with the file's `path` on success; else nothing is left behind and the status says
// why: dupFNErr (every name taken), dskFulErr (no room), memFullErr (no name), ioErr (any other failure).
OSStatus WriteNewFileWhole(void const* bytes, std::size_t length, mode_t mode, std::string const& temporaryStem,
                           NewFileNamer const& nextName, std::string& path);
