// CFBundle localized strings: strings tables found through the localized folders.
#include <CoreFoundation/CFBundle.h>

#include <vector>

#include "CFBundleInternal.h"
#include "CFStringObject.h"
#include "FileRead.h"

namespace {

const char kDefaultTable[] = "Localizable";

// The table at `path`, or null when it is missing, not a readable file, too large or malformed.
CFRef<CFDictionaryRef> LoadTable(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (platformfile::ReadWholeFile(path, platformfile::kDefaultReadLimit, &bytes) != 0) return CFRef<CFDictionaryRef>();
  return CFRef<CFDictionaryRef>::Adopt(
      cf::CreateStringsTable(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

// True for a table name that names a file in its folder.
bool IsTableName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

std::vector<CFDictionaryRef> __CFBundle::StringTables(const std::string& table) {
  // The search order changes with the preferred languages, so it is part of the key.
  const std::vector<std::string> folders = SearchFolders();
  std::string cacheKey = table;
  for (const std::string& folderPath : folders) cacheKey += "\n" + folderPath;
  std::lock_guard<std::mutex> guard(lock);
  auto cached = tables.find(cacheKey);
  if (cached == tables.end()) {
    std::vector<CFRef<CFDictionaryRef>> found;
    if (IsTableName(table)) {
      for (const std::string& folderPath : folders) {
        CFRef<CFDictionaryRef> loaded = LoadTable(folderPath + "/" + table + ".strings");
        if (loaded) found.push_back(std::move(loaded));
      }
    }
    cached = tables.emplace(cacheKey, std::move(found)).first;
  }
  std::vector<CFDictionaryRef> result;
  for (const auto& held : cached->second) result.push_back(held.get());
  return result;
}

CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key, CFStringRef value, CFStringRef tableName) {
  __CFBundle* found = cf::BundleOf(bundle);
  if (found != nullptr && key != nullptr) {
    const std::string table =
        tableName != nullptr && CFStringGetLength(tableName) > 0 ? cf::Utf8Of(tableName) : kDefaultTable;
    for (CFDictionaryRef strings : found->StringTables(table)) {
      CFTypeRef text = CFDictionaryGetValue(strings, key);
      if (text != nullptr && CFGetTypeID(text) == CFStringGetTypeID()) return static_cast<CFStringRef>(CFRetain(text));
    }
  }
  CFStringRef fallback = value != nullptr && CFStringGetLength(value) > 0 ? value : key;
  return fallback != nullptr ? static_cast<CFStringRef>(CFRetain(fallback)) : nullptr;
}
