// Opening a bundle folder the build or a test made.
#pragma once
#include <CoreFoundation/CoreFoundation.h>

#include <string>

// A new CFBundle for the bundle folder at `path` (the caller releases it); null when there is none.
CFBundleRef CreateBundleAt(std::string const& path);
