// CFBundle: bundle objects, the process-wide registry of known bundles, Info.plist access.
#include <CoreFoundation/CFBundle.h>

#include <CoreFoundation/CFPropertyList.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "CFBundleInternal.h"
#include "CFStringObject.h"
#include "FileRead.h"

namespace fs = std::filesystem;

namespace {

// Known bundles by folder and by identifier; each holds one reference.
struct BundleRegistry {
  // Guards both maps and mainBundle. It is not recursive, so nothing called while it is held may
  // take it again.
  std::mutex lock;
  // Owns the reference each bundle was created with. Entries are never removed, so a registered
  // bundle lives as long as the process.
  std::map<std::string, __CFBundle*> byFolder;
  // Takes no reference of its own; its pointers stay valid because byFolder holds on to the same
  // bundles.
  std::map<std::string, __CFBundle*> byIdentifier;
  // Null until CFBundleGetMainBundle first succeeds, then holds a reference of its own.
  __CFBundle* mainBundle = nullptr;
};

BundleRegistry& Registry() {
  static BundleRegistry* registry = new BundleRegistry;  // lives for the process
  return *registry;
}

CFBundleRef Ref(__CFBundle* bundle) { return reinterpret_cast<CFBundleRef>(bundle); }

// The Info.plist dictionary of a bundle folder; an empty one when missing or malformed.
CFRef<CFDictionaryRef> ReadInfo(const std::string& folder) {
  std::vector<uint8_t> bytes;
  if (platformfile::ReadWholeFile(folder + "/Contents/Info.plist", platformfile::kDefaultReadLimit, &bytes) == 0) {
    CFRef<CFDataRef> data =
        CFRef<CFDataRef>::Adopt(CFDataCreate(kCFAllocatorDefault, bytes.data(), static_cast<CFIndex>(bytes.size())));
    if (data) {
      CFRef<CFPropertyListRef> plist = CFRef<CFPropertyListRef>::Adopt(
          CFPropertyListCreateWithData(kCFAllocatorDefault, data.get(), kCFPropertyListImmutable, nullptr, nullptr));
      // A well-formed list may have an array or a string at its root, so the type is checked
      // before the cast. The release passes the reference on to the result instead of dropping it.
      if (plist && CFGetTypeID(plist.get()) == CFDictionaryGetTypeID())
        return CFRef<CFDictionaryRef>::Adopt(static_cast<CFDictionaryRef>(plist.release()));
    }
  }
  return CFRef<CFDictionaryRef>::Adopt(CFDictionaryCreate(
      kCFAllocatorDefault, nullptr, nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
}

std::vector<std::string> ListLocalizations(const std::string& resources) {
  std::vector<std::string> names;
  std::error_code error;
  // With an error_code the iterator does not throw, so a bundle without a resources folder simply
  // gets an empty list.
  for (fs::directory_iterator it(resources, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The length test turns away a folder called just ".lproj". Names keep their suffix, as in
    // "en.lproj".
    if (name.size() > 6 && name.compare(name.size() - 6, 6, ".lproj") == 0 && it->is_directory(error))
      names.push_back(name);
  }
  // Directory order is unspecified, so sorting gives the same list on every run.
  std::sort(names.begin(), names.end());
  return names;
}

// The absolute, normalized path of a folder URL; empty when it is no folder.
std::string FolderOf(CFURLRef url) {
  char path[4096];
  if (url == nullptr || !CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(path), sizeof path))
    return std::string();
  std::error_code error;
  // Resolves links and dot parts, so that different spellings of one folder lead to the same
  // registry key.
  fs::path folder = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error || !fs::is_directory(folder, error)) return std::string();
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// Returns the known bundle of a folder (+1), making and registering it first when new.
__CFBundle* BundleForFolder(const std::string& folder) {
  BundleRegistry& registry = Registry();
  {
    std::lock_guard<std::mutex> guard(registry.lock);
    auto known = registry.byFolder.find(folder);
    if (known != registry.byFolder.end()) {
      known->second->Retain();
      return known->second;
    }
  }
  // The files are read without the lock, so a slow disk does not hold up other lookups. The price
  // is the second search below, as another thread may register the same folder in between.
  CFRef<CFURLRef> url = CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<const UInt8*>(folder.c_str()), static_cast<CFIndex>(folder.size()), true));
  CFRef<CFDictionaryRef> info = ReadInfo(folder);
  if (!url || !info) return nullptr;
  auto* made = new __CFBundle(folder, std::move(url), std::move(info));

  __CFBundle* kept = nullptr;
  {
    std::lock_guard<std::mutex> guard(registry.lock);
    auto known = registry.byFolder.find(folder);
    if (known != registry.byFolder.end()) {
      kept = known->second;  // another thread made it meanwhile
    } else {
      kept = made;
      made = nullptr;
      registry.byFolder[folder] = kept;  // the registry's reference
      CFStringRef identifier = CFBundleGetIdentifier(Ref(kept));
      // emplace leaves an existing entry alone, so when two bundles share an identifier the first
      // one registered keeps it.
      if (identifier != nullptr) registry.byIdentifier.emplace(cf::Utf8Of(identifier), kept);
    }
    kept->Retain();  // the caller's reference
  }
  // made is still set only when the other thread's bundle won, so this one is surplus and is
  // dropped.
  if (made != nullptr) {
    made->Release();
  } else {
    // Runs only for a newly registered bundle, and after the lock is released, so the call is free
    // to look bundles up.
    cf::RegisterPlugInTables(kept);
  }
  return kept;
}

std::string ExecutableFolder() {
  char path[4096];
  // readlink adds no terminator, so one byte is held back for it and it is written at the returned
  // length.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return std::string();
  path[length] = '\0';
  return fs::path(path).parent_path().string();
}

}  // namespace

namespace cf {

// The type is registered on the first call; the static makes that happen once, even with several
// threads.
CFTypeID BundleTypeID() {
  static const CFTypeID type = RegisterType("CFBundle");
  return type;
}

}  // namespace cf

__CFBundle::__CFBundle(std::string folderPath, CFRef<CFURLRef> bundleURL, CFRef<CFDictionaryRef> infoPlist)
    : cf::Object(cf::BundleTypeID()),
      folder(std::move(folderPath)),
      url(std::move(bundleURL)),
      info(std::move(infoPlist)),
      resourcesFolder(folder + "/Contents/Resources"),
      localizations(ListLocalizations(resourcesFolder)) {}

__CFBundle::~__CFBundle() = default;  // an executable, once loaded, stays loaded

std::string __CFBundle::Describe() const { return "<CFBundle " + folder + ">"; }

CFTypeID CFBundleGetTypeID(void) { return cf::BundleTypeID(); }

// A folder that is already known gives the same object with one more reference, not a new one. The
// caller releases it either way.
CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL) {
  const std::string folder = FolderOf(bundleURL);
  if (folder.empty()) return nullptr;
  return Ref(BundleForFolder(folder));
}

CFArrayRef CFBundleCreateBundlesFromDirectory(CFAllocatorRef, CFURLRef directoryURL, CFStringRef bundleType) {
  CFMutableArrayRef bundles = CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks);
  if (bundles == nullptr) return nullptr;
  // When the URL is no folder this is empty, the loop below ends at once, and the caller gets an
  // empty array, not null.
  const std::string directory = FolderOf(directoryURL);
  const std::string suffix = bundleType != nullptr ? "." + cf::Utf8Of(bundleType) : std::string();
  std::vector<std::string> folders;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !directory.empty() && !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The name must be longer than the suffix, so for type "bundle" a folder named ".bundle" does
    // not count. A null type lets every subfolder through.
    const bool typed =
        name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    if (typed && it->is_directory(error)) folders.push_back(it->path().string());
  }
  // Sorted so that the bundles are made and listed in the same order each time.
  std::sort(folders.begin(), folders.end());
  for (const std::string& folder : folders) {
    // BundleForFolder returns a reference that Adopt drops at the end of each pass; the array
    // keeps one of its own. Folders that give no bundle are left out.
    CFRef<CFBundleRef> bundle = CFRef<CFBundleRef>::Adopt(Ref(BundleForFolder(folder)));
    if (bundle) CFArrayAppendValue(bundles, bundle.get());
  }
  return bundles;
}

CFBundleRef CFBundleGetMainBundle(void) {
  BundleRegistry& registry = Registry();
  {
    // Held only for this check, because BundleForFolder takes the same lock and would otherwise
    // deadlock.
    std::lock_guard<std::mutex> guard(registry.lock);
    if (registry.mainBundle != nullptr) return Ref(registry.mainBundle);
  }
  const std::string folder = ExecutableFolder();
  if (folder.empty()) return nullptr;
  __CFBundle* bundle = BundleForFolder(folder);  // +1, kept as the main bundle's reference
  if (bundle == nullptr) return nullptr;
  std::lock_guard<std::mutex> guard(registry.lock);
  if (registry.mainBundle == nullptr)
    registry.mainBundle = bundle;
  else
    bundle->Release();  // another thread got there first; the registry still holds it
  return Ref(registry.mainBundle);
}

// Finds only bundles that are already registered and does not search the disk. The result is not
// retained for the caller.
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID) {
  if (bundleID == nullptr) return nullptr;
  BundleRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto known = registry.byIdentifier.find(cf::Utf8Of(bundleID));
  return known != registry.byIdentifier.end() ? Ref(known->second) : nullptr;
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle) {
  __CFBundle* found = cf::BundleOf(bundle);
  if (found == nullptr) return nullptr;
  // The caller gets a reference of its own, so the URL may outlive the bundle.
  CFRetain(found->url.get());
  return found->url.get();
}

// Borrowed from the bundle, so a caller that needs it for longer must retain it.
CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle) {
  __CFBundle* found = cf::BundleOf(bundle);
  return found != nullptr ? found->info.get() : nullptr;
}

CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key) {
  CFDictionaryRef info = CFBundleGetInfoDictionary(bundle);
  if (info == nullptr || key == nullptr) return nullptr;
  return CFDictionaryGetValue(info, key);
}

// A value that is not a string counts as no identifier. BundleForFolder calls this with the
// registry locked, so it must never take that lock.
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle) {
  CFTypeRef identifier = CFBundleGetValueForInfoDictionaryKey(bundle, kCFBundleIdentifierKey);
  if (identifier == nullptr || CFGetTypeID(identifier) != CFStringGetTypeID()) return nullptr;
  return static_cast<CFStringRef>(identifier);
}
