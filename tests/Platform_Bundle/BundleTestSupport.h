// Helpers of the bundle tests: the test bundle and file URLs.
#pragma once
#include <CoreFoundation/CoreFoundation.h>

#include <string>

#include "CFText.h"

// The POSIX path of a file URL.
inline std::string PathOf(CFURLRef url) {
  char path[4096];
  if (url == nullptr || !CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(path), sizeof path))
    return "(none)";
  return path;
}

inline CFRef<CFURLRef> FolderURL(const std::string& path) {
  return CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.c_str()), static_cast<CFIndex>(path.size()), true));
}

// The test bundle, made known to the process on first use (not retained for the caller).
inline CFBundleRef TestBundle() {
  static CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, FolderURL(TEST_BUNDLE_DIR).get());
  return bundle;
}

inline const char* const kTestBundleID = "com.nuv.test.TestPane";
