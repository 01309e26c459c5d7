// File Manager internals shared with the Resource Manager: FSSpec to POSIX path.
#pragma once

#include <CoreServices/Files.h>
#include <string>

// The POSIX path an FSSpec names; false for an unknown volume or directory.
bool FSSpecToPOSIXPath(const FSSpec* fileSpec, std::string& path);
