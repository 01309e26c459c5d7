// The CFBundle object and the process-wide bundle registry, for the framework's own sources.
#pragma once
#include <CoreFoundation/CFBundle.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "CFRef.h"
#include "CFRuntime.h"

namespace cf {

// Returns the type ID of CFBundle (registered on first use).
CFTypeID BundleTypeID();

}  // namespace cf

// A bundle: a folder with Contents/Info.plist, Contents/Resources and Contents/MacOS.
struct __CFBundle : cf::Object {
  __CFBundle(std::string folder, CFRef<CFURLRef> url, CFRef<CFDictionaryRef> info);
  ~__CFBundle() override;
  std::string Describe() const override;

  // The folders searched for localized resources, most preferred first, ending
  // with the Resources folder itself; absolute paths.
  std::vector<std::string> SearchFolders() const;
  // The strings tables named `table` in search order (loaded once, then cached).
  std::vector<CFDictionaryRef> StringTables(const std::string& table);

  const std::string folder;  // absolute path without a trailing slash
  const CFRef<CFURLRef> url;
  const CFRef<CFDictionaryRef> info;
  const std::string resourcesFolder;
  const std::vector<std::string> localizations;  // the "<name>.lproj" folder names present

  // Loading runs the library's initializers, which may call back into their own bundle: the executable
  // has a lock of its own (recursive) so those calls neither wait on the load nor on themselves.
  std::recursive_mutex executableLock;  // guards `executable`
  void* executable = nullptr;
  std::mutex lock;  // guards `tables`
  std::map<std::string, std::vector<CFRef<CFDictionaryRef>>> tables;
};

namespace cf {

// Returns the bundle behind a reference when it is one, else null.
inline __CFBundle* BundleOf(CFTypeRef ref) { return Cast<__CFBundle>(ref, BundleTypeID()); }

// Parses the contents of a ".strings" file ("key" = "value"; in UTF-8 or UTF-16
// with a byte-order mark, or an XML property list); null when malformed.
CFDictionaryRef CreateStringsTable(const std::string& bytes);

// Records the factories and types a newly known bundle declares in its Info.plist.
void RegisterPlugInTables(__CFBundle* bundle);

}  // namespace cf
