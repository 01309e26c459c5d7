// CFBundle resources: the preferred languages, localized folder search and resource URLs.
#include <CoreFoundation/CFBundle.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "CFBundleInternal.h"
#include "CFStringObject.h"

namespace fs = std::filesystem;

namespace {

// Finds files inside a bundle by trying its localized folders in order of preference. A
// process-wide language list, guarded by its own mutex, is combined with the bundle's development
// region and Base in SearchFolders, and the resource lookup returns the first regular file met
// along that order. File names are checked before they are joined into paths, and a lookup that
// finds nothing returns null. The executable lookup shares those checks but goes to Contents/MacOS
// and ignores languages.
struct Languages {
  std::mutex lock;
  std::vector<std::string> preferred{"English", "en"};
};

// The first caller builds the object, even when several threads arrive at once. No destructor runs
// for it at exit, so code running that late still finds a usable mutex.
Languages& TheLanguages() {
  static Languages* languages = new Languages;  // lives for the process
  return *languages;
}

// Old-style and ISO names of the same localization.
const std::pair<const char*, const char*> kLanguageAliases[] = {
    {"English", "en"}, {"French", "fr"},  {"German", "de"}, {"Japanese", "ja"},
    {"Italian", "it"}, {"Spanish", "es"}, {"Dutch", "nl"},
};

// The given name comes first and its alias second: "fr" yields "fr", "French". Matching is exact,
// so "en-US" yields only itself.
std::vector<std::string> NamesOf(const std::string& language) {
  std::vector<std::string> names{language};
  for (const auto& alias : kLanguageAliases) {
    if (language == alias.first) names.push_back(alias.second);
    if (language == alias.second) names.push_back(alias.first);
  }
  return names;
}

bool IsFile(const std::string& path) {
  // The overload with an error code returns false for a missing or unreachable path instead of
  // throwing.
  std::error_code error;
  return fs::is_regular_file(path, error);
}

CFURLRef FileURL(const std::string& path, bool isDirectory) {
  return CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.c_str()),
                                                 static_cast<CFIndex>(path.size()), isDirectory);
}

// True for a name that stays inside its folder (no separators, no "..").
bool IsPlainName(const std::string& name) {
  // Dots within a longer name are fine: "a..b" passes, while ".." and "a/b" fail.
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

// True for a relative path that cannot climb out of its folder.
bool IsInsidePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    // Each component between slashes is compared whole. In "a/.." the second pass covers positions
    // 2 to 4 and finds "..", so the path is refused; "a/..." passes. When no slash is left, `end`
    // becomes the size and the next `start` ends the loop.
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

// Works from the stored folder names without touching the disk. With the preferred names "English"
// and "en", no region, and en.lproj and Base.lproj present, the result is en.lproj, Base.lproj,
// then the Resources folder.
std::vector<std::string> __CFBundle::SearchFolders() const {
  std::vector<std::string> order;
  {
    Languages& languages = TheLanguages();
    // The list is copied so that the lock is held only briefly and a concurrent change cannot
    // disturb the loops below.
    std::lock_guard<std::mutex> guard(languages.lock);
    order = languages.preferred;
  }
  CFTypeRef region = CFDictionaryGetValue(info.get(), kCFBundleDevelopmentRegionKey);
  // Info.plist may hold a value of another type under this key, so the type is checked before the
  // cast.
  if (region != nullptr && CFGetTypeID(region) == CFStringGetTypeID())
    order.push_back(cf::Utf8Of(static_cast<CFStringRef>(region)));
  order.push_back("Base");

  std::vector<std::string> folders;
  for (const std::string& language : order) {
    for (const std::string& name : NamesOf(language)) {
      const std::string lproj = name + ".lproj";
      if (std::find(localizations.begin(), localizations.end(), lproj) == localizations.end()) continue;
      const std::string folderPath = resourcesFolder + "/" + lproj;
      // "English" and "en" both expand to the same two names, so without this test their folders
      // would be listed twice.
      if (std::find(folders.begin(), folders.end(), folderPath) == folders.end()) folders.push_back(folderPath);
    }
  }
  // Added unconditionally, so the result is never empty and unlocalized files are the last resort.
  folders.push_back(resourcesFolder);
  return folders;
}

// Null restores the default list. An empty array, or one without usable names, clears it, leaving
// only the region, Base and the Resources folder to search.
void CFBundleSetPreferredLanguages(CFArrayRef languages) {
  std::vector<std::string> preferred;
  const CFIndex count = languages != nullptr ? CFArrayGetCount(languages) : 0;
  for (CFIndex i = 0; i < count; ++i) {
    CFTypeRef language = CFArrayGetValueAtIndex(languages, i);
    if (language != nullptr && CFGetTypeID(language) == CFStringGetTypeID()) {
      const std::string name = cf::Utf8Of(static_cast<CFStringRef>(language));
      // The name later becomes part of a folder name, so one with a slash is dropped silently.
      if (IsPlainName(name)) preferred.push_back(name);
    }
  }
  if (languages == nullptr) preferred = {"English", "en"};
  Languages& shared = TheLanguages();
  std::lock_guard<std::mutex> guard(shared.lock);
  shared.preferred = std::move(preferred);
}

CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle) {
  __CFBundle* found = cf::BundleOf(bundle);
  std::error_code error;
  if (found == nullptr || !fs::is_directory(found->resourcesFolder, error)) return nullptr;
  return FileURL(found->resourcesFolder, true);
}

// The name "Icon" with type "png" and subfolder "Images" is looked up as Images/Icon.png under
// each search folder. The caller owns the returned URL.
CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName, CFStringRef resourceType,
                                 CFStringRef subDirName) {
  __CFBundle* found = cf::BundleOf(bundle);
  if (found == nullptr || resourceName == nullptr) return nullptr;
  std::string file = cf::Utf8Of(resourceName);
  if (resourceType != nullptr && CFStringGetLength(resourceType) > 0) {
    std::string type = cf::Utf8Of(resourceType);
    // The type may come with or without its dot; left in place, ".png" would give "Icon..png".
    if (type.front() == '.') type.erase(0, 1);
    file += "." + type;
  }
  std::string subfolder = subDirName != nullptr ? cf::Utf8Of(subDirName) : std::string();
  // The check follows the joining, so a slash in the type is caught too. Only the subfolder may
  // contain slashes.
  if (!IsPlainName(file) || (!subfolder.empty() && !IsInsidePath(subfolder))) return nullptr;
  const std::string relative = subfolder.empty() ? file : subfolder + "/" + file;
  for (const std::string& folderPath : found->SearchFolders()) {
    const std::string path = folderPath + "/" + relative;
    // The first hit wins, so a localized file hides one of the same name in the Resources folder.
    if (IsFile(path)) return FileURL(path, false);
  }
  return nullptr;
}

CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle) {
  CFTypeRef name = CFBundleGetValueForInfoDictionaryKey(bundle, kCFBundleExecutableKey);
  if (name == nullptr || CFGetTypeID(name) != CFStringGetTypeID()) return nullptr;
  const std::string executable = cf::Utf8Of(static_cast<CFStringRef>(name));
  if (!IsPlainName(executable)) return nullptr;
  const std::string base = cf::BundleOf(bundle)->folder + "/Contents/MacOS/" + executable;
  // The order matters when both files exist: the one ending in ".so" is chosen.
  for (const std::string& path : {base + ".so", base}) {
    if (IsFile(path)) return FileURL(path, false);
  }
  return nullptr;
}
