// Scratch files and CF shorthands of the fuzz targets.
#include "FuzzFile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzzsupport {

ScratchPath::ScratchPath(std::string const& suffix) {
  // The process id keeps targets running in parallel apart. Two objects with the same suffix in
  // one process share a path, and the first one destroyed removes it for both.
  std::string const base = "/tmp/nuvfuzz-" + std::to_string(getpid());
  mPath = base + suffix;
  std::size_t const slash = suffix.find('/');
  // The root is what the destructor removes. For ".settings-bundle/Fuzz.plugin" the path ends in
  // Fuzz.plugin, while the root is the folder ending in .settings-bundle above it.
  mRoot = slash == std::string::npos ? mPath : base + suffix.substr(0, slash);
  std::error_code error;
  // Only the parent is created, so the caller can make the last part a file or a folder. An error
  // is not reported here; it shows when Write cannot open the file.
  std::filesystem::create_directories(std::filesystem::path(mPath).parent_path(), error);
}

ScratchPath::~ScratchPath() {
  std::error_code error;
  // The overload with an error code does not throw for a file system error, and a path that was
  // never written counts as nothing to remove.
  std::filesystem::remove_all(mRoot, error);
}

bool ScratchPath::Write(uint8_t const* data, std::size_t size) const {
  FILE* file = std::fopen(mPath.c_str(), "wb");
  if (file == nullptr) return false;
  bool const ok = size == 0 || std::fwrite(data, 1, size, file) == size;
  // The close comes first in the test so that it happens even after a short write, and a failure
  // to flush buffered bytes also gives false.
  return std::fclose(file) == 0 && ok;
}

CFURLRef CreateURL(std::string const& path, bool isFolder) {
  return CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(path.c_str()),
                                                 static_cast<CFIndex>(path.size()), isFolder);
}

CFDataRef CreateData(uint8_t const* data, std::size_t size) {
  return CFDataCreate(kCFAllocatorDefault, data, static_cast<CFIndex>(size));
}

CFPropertyListRef CreatePropertyList(uint8_t const* data, std::size_t size) {
  CFDataRef bytes = CreateData(data, size);
  CFPropertyListRef list =
      CFPropertyListCreateWithData(kCFAllocatorDefault, bytes, kCFPropertyListImmutable, nullptr, nullptr);
  CFRelease(bytes);
  return list;
}

CFArrayRef CreateStringArray(std::initializer_list<char const*> items) {
  CFMutableArrayRef array = CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks);
  for (char const* item : items) {
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, item, kCFStringEncodingUTF8);
    CFArrayAppendValue(array, text);
    // The array's callbacks retained the text, so this gives up our own reference and leaves the
    // array as owner.
    CFRelease(text);
  }
  return array;
}

void Fail(char const* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace fuzzsupport
