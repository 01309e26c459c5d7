// Files the user names to the dialog: read whole and bounded, with the reason when they cannot be.
#pragma once
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/MacTypes.h>

#include <string>

namespace pdehost {

// What is at a path, links followed: anything, a folder, a regular file.
bool Exists(const std::string& path);
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);

// Reads the regular file at `path` into *text; false with *reason ("it is a folder, not a file", ...).
bool ReadUserFile(const std::string& path, std::string* text, std::string* reason);

// Reads a property-list file; null with *reason when it cannot be read or parsed. The caller releases it.
CFPropertyListRef CreatePropertyListFromFile(const std::string& path, std::string* reason);

// Words for a File Manager status of a failed read or write ("the disk is full", ...).
std::string FileStatusReason(OSStatus status);

// A line of user input fit to show on a terminal: control bytes, invalid UTF-8 and
// characters that reorder or hide text are shown as \xHH.
std::string PrintableLine(const std::string& line);

}  // namespace pdehost
