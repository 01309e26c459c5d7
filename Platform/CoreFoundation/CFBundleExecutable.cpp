// CFBundle executables: loading a bundle's shared library and finding its functions.
#include <CoreFoundation/CFBundle.h>

#include <dlfcn.h>

#include "CFBundleInternal.h"
#include "CFStringObject.h"

namespace {

// Loads the executable once; the caller holds the bundle's executable lock.
void* LoadLocked(__CFBundle* bundle) {
  if (bundle->executable != nullptr) return bundle->executable;
  CFRef<CFURLRef> url = CFRef<CFURLRef>::Adopt(CFBundleCopyExecutableURL(reinterpret_cast<CFBundleRef>(bundle)));
  char path[4096];
  if (!url || !CFURLGetFileSystemRepresentation(url.get(), true, reinterpret_cast<UInt8*>(path), sizeof path))
    return nullptr;
  // Local symbols keep each bundle's private copy of the shared code apart.
  bundle->executable = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  return bundle->executable;
}

}  // namespace

Boolean CFBundleLoadExecutable(CFBundleRef bundle) {
  __CFBundle* found = cf::BundleOf(bundle);
  if (found == nullptr) return false;
  std::lock_guard<std::recursive_mutex> guard(found->executableLock);
  return LoadLocked(found) != nullptr;
}

Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle) {
  __CFBundle* found = cf::BundleOf(bundle);
  if (found == nullptr) return false;
  std::lock_guard<std::recursive_mutex> guard(found->executableLock);
  return found->executable != nullptr;
}

void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName) {
  __CFBundle* found = cf::BundleOf(bundle);
  if (found == nullptr || functionName == nullptr) return nullptr;
  const std::string name = cf::Utf8Of(functionName);
  std::lock_guard<std::recursive_mutex> guard(found->executableLock);
  void* executable = LoadLocked(found);
  return executable != nullptr ? dlsym(executable, name.c_str()) : nullptr;
}
