// Helpers the fuzz targets share: the input written to a scratch file or folder, and CF shorthands.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace fuzzsupport {

// A scratch path in /tmp unique to the process, removed (with what lies under it) when destroyed.
class ScratchPath {
 public:
  // `suffix` ends the path, e.g. ".ppd" or "/Contents/Info.plist".
  explicit ScratchPath(std::string const& suffix);
  ~ScratchPath();
  ScratchPath(ScratchPath const&) = delete;
  ScratchPath& operator=(ScratchPath const&) = delete;

  // The whole path, folders created on the way.
  std::string const& Path() const { return mPath; }
  // The first folder made for it (the path itself when the suffix has no folder).
  std::string const& Root() const { return mRoot; }
  // Writes the bytes over the file; false when it cannot.
  bool Write(uint8_t const* data, std::size_t size) const;

 private:
  std::string mRoot;
  std::string mPath;
};

// A file URL for a path (+1), or null.
CFURLRef CreateURL(std::string const& path, bool isFolder);
// A CF data object holding the bytes (+1).
CFDataRef CreateData(uint8_t const* data, std::size_t size);
// The property list the bytes hold (+1), or null.
CFPropertyListRef CreatePropertyList(uint8_t const* data, std::size_t size);
// An array of the given C strings (+1).
CFArrayRef CreateStringArray(std::initializer_list<char const*> items);

// Stops the run with a message: a result that changed without a crash is a finding as well.
[[noreturn]] void Fail(char const* what);

}  // namespace fuzzsupport
