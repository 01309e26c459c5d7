// What a failed file read or write reports: the errno, as a status and as words.
#pragma once
#include <CoreServices/MacTypes.h>

#include <string>

namespace platformfile {

// The File Manager status for an errno of a file call.
OSErr StatusFromErrno(int error);

// A short lower-case reason for an errno of a file call ("it is a folder", "no such file", ...).
std::string ReasonFromErrno(int error);

}  // namespace platformfile
