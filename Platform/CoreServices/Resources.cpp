// Resource Manager: resource files are property lists of typed, numbered resources
// (type -> id -> value); open files form a chain searched from the current one down.
#include <CoreServices/Resources.h>

#include <CoreFoundation/CoreFoundation.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "FileErrors.h"
#include "FileRead.h"
#include "FilesInternal.h"

namespace {

// One open resource file: its 'STR#' lists as Mac Roman bytes.
struct ResourceFile {
  ResFileRefNum refNum;
  // Compared as text by OpenPath, so two spellings of one path count as two files.
  std::string path;
  std::map<SInt16, std::vector<std::string>> stringLists;
};

// The state shared by the calls below, which hold the mutex whenever they touch it. The current
// number belongs to a file in the list, or is -1 when none is open.
class ResourceChain {
 public:
  static ResourceChain& Shared() {
    static ResourceChain chain;
    return chain;
  }

  std::mutex mutex;
  std::vector<ResourceFile> files;  // in the order opened: the newest last
  ResFileRefNum current = -1;
  // Counts up for each file added, so closing a file does not pass its number to the next one
  // opened.
  ResFileRefNum nextRefNum = 1;
};

// Kept per thread, so ResError reports on the calling thread's own last call even though the chain
// is shared.
thread_local OSErr tLastError = noErr;

std::string StringFromCF(CFStringRef text, CFStringEncoding encoding) {
  CFIndex length = CFStringGetLength(text);
  CFIndex maximum = CFStringGetMaximumSizeForEncoding(length, encoding) + 1;
  std::vector<char> buffer(static_cast<size_t>(maximum));
  // Text with a character the encoding cannot express comes back empty, not cut or approximated.
  if (!CFStringGetCString(text, buffer.data(), maximum, encoding)) return std::string();
  return std::string(buffer.data());
}

// Reads the 'STR#' lists of a property-list resource file's bytes; false when it is not one.
bool LoadResourceFile(std::vector<uint8_t> const& bytes, ResourceFile& file) {
  CFDataRef data = CFDataCreate(kCFAllocatorDefault, bytes.data(), static_cast<CFIndex>(bytes.size()));
  if (data == nullptr) return false;
  CFPropertyListRef list =
      CFPropertyListCreateWithData(kCFAllocatorDefault, data, kCFPropertyListImmutable, nullptr, nullptr);
  CFRelease(data);
  if (list == nullptr) return false;
  // Only the root decides success: a dictionary without an 'STR#' entry loads as a file with no
  // lists.
  bool ok = CFGetTypeID(list) == CFDictionaryGetTypeID();
  if (ok) {
    CFTypeRef lists = CFDictionaryGetValue(static_cast<CFDictionaryRef>(list), CFSTR("STR#"));
    if (lists != nullptr && CFGetTypeID(lists) == CFDictionaryGetTypeID()) {
      CFDictionaryRef byID = static_cast<CFDictionaryRef>(lists);
      CFIndex count = CFDictionaryGetCount(byID);
      std::vector<const void*> keys(static_cast<size_t>(count)), values(static_cast<size_t>(count));
      CFDictionaryGetKeysAndValues(byID, keys.data(), values.data());
      for (CFIndex i = 0; i < count; ++i) {
        if (CFGetTypeID(keys[i]) != CFStringGetTypeID() || CFGetTypeID(values[i]) != CFArrayGetTypeID()) continue;
        long id =
            std::strtol(StringFromCF(static_cast<CFStringRef>(keys[i]), kCFStringEncodingUTF8).c_str(), nullptr, 10);
        // Checked before the cast to 16 bits, which would turn a key of "40000" into -25536.
        if (id < INT16_MIN || id > INT16_MAX) continue;
        CFArrayRef strings = static_cast<CFArrayRef>(values[i]);
        std::vector<std::string>& entry = file.stringLists[static_cast<SInt16>(id)];
        for (CFIndex k = 0; k < CFArrayGetCount(strings); ++k) {
          CFTypeRef item = CFArrayGetValueAtIndex(strings, k);
          bool isString = item != nullptr && CFGetTypeID(item) == CFStringGetTypeID();
          // An item that is not a string still fills its place with an empty one, so the indices
          // of the items after it do not shift.
          entry.push_back(isString ? StringFromCF(static_cast<CFStringRef>(item), kCFStringEncodingMacRoman)
                                   : std::string());
        }
      }
    }
  }
  // The keys, values and arrays used above are borrowed from the list, so it is released only
  // after their text has been copied out.
  CFRelease(list);
  return ok;
}

// A path that is already open is not read again: its file becomes current and keeps its number and
// its place in the chain. Otherwise the file is read and parsed without the lock, so other threads
// can use the chain meanwhile, and is added only once it has loaded. On failure the chain and the
// current file stay as they were.
ResFileRefNum OpenPath(std::string const& path) {
  ResourceChain& chain = ResourceChain::Shared();
  {
    std::lock_guard<std::mutex> lock(chain.mutex);
    for (ResourceFile const& file : chain.files) {
      if (file.path == path) {
        chain.current = file.refNum;
        tLastError = noErr;
        return file.refNum;
      }
    }
  }
  ResourceFile file;
  file.path = path;
  std::vector<uint8_t> bytes;
  const int error = platformfile::ReadWholeFile(path, platformfile::kDefaultReadLimit, &bytes);
  if (error != 0) {
    tLastError = platformfile::StatusFromErrno(error);
    return -1;
  }
  if (!LoadResourceFile(bytes, file)) {
    // The bytes were read, but they are not a property list with a dictionary at its root.
    tLastError = mapReadErr;
    return -1;
  }
  std::lock_guard<std::mutex> lock(chain.mutex);
  file.refNum = chain.nextRefNum++;
  chain.files.push_back(std::move(file));
  chain.current = chain.files.back().refNum;
  tLastError = noErr;
  return chain.current;
}

}  // namespace

ResFileRefNum FSpOpenResFile(const FSSpec* fileSpec, SInt8) {
  std::string path;
  if (fileSpec == nullptr || fileSpec->name[0] == 0 || !FSSpecToPOSIXPath(fileSpec, path)) {
    tLastError = fnfErr;
    return -1;
  }
  return OpenPath(path);
}

ResFileRefNum FSOpenResFile(const FSRef* ref, SInt8) {
  // The search for the terminator stays within the array, and must succeed before the path is used
  // as a C string. Relative and empty paths are refused too.
  if (ref == nullptr || memchr(ref->path, '\0', sizeof ref->path) == nullptr || ref->path[0] != '/') {
    tLastError = paramErr;
    return -1;
  }
  return OpenPath(ref->path);
}

void CloseResFile(ResFileRefNum refNum) {
  ResourceChain& chain = ResourceChain::Shared();
  std::lock_guard<std::mutex> lock(chain.mutex);
  for (auto it = chain.files.begin(); it != chain.files.end(); ++it) {
    if (it->refNum != refNum) continue;
    chain.files.erase(it);
    // Closing the current file selects the newest one left, not the one below it: with 1, 2 and 3
    // open and 2 current, closing 2 makes 3 current. Closing another file leaves the current one
    // alone.
    if (chain.current == refNum) chain.current = chain.files.empty() ? -1 : chain.files.back().refNum;
    tLastError = noErr;
    return;
  }
  tLastError = resFNotFound;
}

ResFileRefNum CurResFile(void) {
  ResourceChain& chain = ResourceChain::Shared();
  std::lock_guard<std::mutex> lock(chain.mutex);
  tLastError = noErr;
  return chain.current;
}

void UseResFile(ResFileRefNum refNum) {
  ResourceChain& chain = ResourceChain::Shared();
  std::lock_guard<std::mutex> lock(chain.mutex);
  for (ResourceFile const& file : chain.files) {
    if (file.refNum == refNum) {
      // Only the starting point of a search moves. The order stays, so files opened after this one
      // are passed over by GetIndString while it is current.
      chain.current = refNum;
      tLastError = noErr;
      return;
    }
  }
  tLastError = resFNotFound;
}

OSErr ResError(void) { return tLastError; }

void GetIndString(Str255 theString, SInt16 strListID, SInt16 index) {
  if (theString == nullptr) return;
  // Set before any lookup, so a missing list or a bad index leaves an empty string.
  theString[0] = 0;
  ResourceChain& chain = ResourceChain::Shared();
  std::lock_guard<std::mutex> lock(chain.mutex);
  tLastError = resNotFound;
  // The chain runs from the current file down to the files opened before it.
  size_t top = chain.files.size();
  // Becomes one past the current file's position: with files 1, 2 and 3 open and 2 current it is
  // 2, so the loop below looks at file 2, then file 1, and skips 3.
  for (size_t i = 0; i < chain.files.size(); ++i)
    if (chain.files[i].refNum == chain.current) top = i + 1;
  for (size_t i = top; i-- > 0;) {
    auto list = chain.files[i].stringLists.find(strListID);
    if (list == chain.files[i].stringLists.end()) continue;
    tLastError = noErr;
    // Indices start at 1. The first file that has the list settles the answer: an index outside it
    // gives an empty string with noErr, and older files are not tried.
    if (index < 1 || static_cast<size_t>(index) > list->second.size()) return;
    std::string const& text = list->second[static_cast<size_t>(index) - 1];
    // Longer text is cut to what the length byte can hold.
    size_t length = text.size() < 255 ? text.size() : 255;
    theString[0] = static_cast<unsigned char>(length);
    std::memcpy(theString + 1, text.data(), length);
    return;
  }
}
