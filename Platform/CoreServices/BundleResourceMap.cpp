// A bundle's resource file, opened and closed through the Resource Manager.
#include <CoreFoundation/CFBundle.h>
#include <CoreServices/Files.h>
#include <CoreServices/Resources.h>

namespace {

// Releases a Core Foundation reference when it goes out of scope.
struct ScopedURL {
  CFURLRef url;
  ~ScopedURL() {
    if (url != nullptr) CFRelease(url);
  }
};

}  // namespace

CFBundleRefNum CFBundleOpenBundleResourceMap(CFBundleRef bundle) {
  if (bundle == nullptr) return -1;
  CFTypeRef name = CFBundleGetValueForInfoDictionaryKey(bundle, kCFBundleExecutableKey);
  if (name == nullptr || CFGetTypeID(name) != CFStringGetTypeID()) return -1;
  ScopedURL file{CFBundleCopyResourceURL(bundle, static_cast<CFStringRef>(name), CFSTR("rsrc"), nullptr)};
  FSRef ref;
  if (file.url == nullptr || !CFURLGetFSRef(file.url, &ref)) return -1;
  return FSOpenResFile(&ref, fsRdPerm);
}

void CFBundleCloseBundleResourceMap(CFBundleRef, CFBundleRefNum refNum) {
  if (refNum != -1) CloseResFile(refNum);
}
