// PDEBundle, Bundle and the bundle utilities: the plug-in's own bundle, its strings and its Contents folder.
#include "PDEBundle.h"

#include <CoreServices/CoreServices.h>
#include <Carbon/Carbon.h>

#include <cstring>

#include "CFRef.h"

// Looks up the plug-in's bundle and the strings in it. PDEBundle records a bundle handed to
// InitBundle, and its look-ups fall back on that record when the caller passes none. The My...
// functions instead find a bundle by identifier and cache it with its title until the matching
// free call. The two records are independent, so setting or freeing one leaves the other as it
// was.
CFBundleRef PDEBundle::mBundle = nullptr;
bool PDEBundle::mInit = false;

namespace {
CFBundleRef gCachedBundle = nullptr;
CFStringRef gCachedTitle = nullptr;

CFBundleRef BundleOrRecorded(CFBundleRef bundle) { return bundle != nullptr ? bundle : PDEBundle::GetBundle(); }
}  // namespace

// The bundle is borrowed, so it must outlive the look-ups that use it. A later call replaces the
// earlier record, and mInit tells that a call was made, even one with null.
void PDEBundle::InitBundle(CFBundleRef bundle) {
  mBundle = bundle;
  mInit = true;
}

bool PDEBundle::ConvertCFString(CFStringRef string, char* buffer, CFIndex size, CFStringEncoding encoding) {
  if (buffer == nullptr || size <= 0) return false;
  buffer[0] = '\0';
  // The size must leave room for the terminating NUL: in a one-byte encoding, a size of 4 holds
  // "abc" but fails on "abcd".
  if (string == nullptr || !CFStringGetCString(string, buffer, size, encoding)) {
    buffer[0] = '\0';
    SysBeep(1);
    return false;
  }
  return true;
}

CFIndex PDEBundle::GetLocalizedString(CFStringRef key, char* buffer, CFIndex size, CFBundleRef bundle) {
  CFBundleRef source = BundleOrRecorded(bundle);
  if (source == nullptr || buffer == nullptr || size <= 0) return 0;
  auto text = CFRef<CFStringRef>::Adopt(CFBundleCopyLocalizedString(source, key, key, nullptr));
  if (!ConvertCFString(text.get(), buffer, size, GetApplicationTextEncoding())) {
    SysBeep(1);
    return 0;
  }
  // Counts bytes, not characters, so a multi-byte character adds more than one.
  return static_cast<CFIndex>(std::strlen(buffer));
}

CFStringRef PDEBundle::GetLocalizedCFString(CFStringRef key, CFBundleRef bundle) {
  CFBundleRef source = BundleOrRecorded(bundle);
  if (source == nullptr) return nullptr;
  return CFBundleCopyLocalizedString(source, key, nullptr, nullptr);
}

CFStringRef PDEBundle::GetLocalizedCFStringFromFile(CFStringRef key, CFStringRef table, CFBundleRef bundle) {
  CFBundleRef source = BundleOrRecorded(bundle);
  if (source == nullptr) return nullptr;
  return CFBundleCopyLocalizedString(source, key, key, table);
}

Bundle::Bundle(CFStringRef identifier)
    : mID(CFRef<CFStringRef>::Adopt(identifier != nullptr ? CFStringCreateCopy(kCFAllocatorDefault, identifier)
                                                          : nullptr)) {}

CFBundleRef MyGetBundle(CFStringRef identifier) {
  // Once a bundle is cached the identifier is no longer looked at; a failed look-up is not cached
  // and is tried again.
  if (gCachedBundle != nullptr) return gCachedBundle;
  if (identifier == nullptr) return nullptr;
  CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
  if (bundle != nullptr) {
    // The look-up returns a borrowed reference; this retain is what MyFreeBundle releases.
    CFRetain(bundle);
    gCachedBundle = bundle;
  }
  return gCachedBundle;
}

void MyFreeBundle(CFStringRef) {
  if (gCachedBundle == nullptr) return;
  CFRelease(gCachedBundle);
  gCachedBundle = nullptr;
}

CFStringRef MyGetCustomTitle(bool get, CFStringRef identifier) {
  if (!get) {
    if (gCachedTitle != nullptr) CFRelease(gCachedTitle);
    gCachedTitle = nullptr;
    return nullptr;
  }
  if (gCachedTitle == nullptr) {
    CFBundleRef bundle = MyGetBundle(identifier);
    if (bundle != nullptr) {
      // The key doubles as the fallback text, so a missing entry caches the key itself. The
      // trailing space is part of the key.
      gCachedTitle = CFBundleCopyLocalizedString(bundle, CFSTR("String Desired "), CFSTR("String Desired "),
                                                 CFSTR("Localized File Resource Name"));
    }
  }
  return gCachedTitle;
}

void MyFreeTitle(CFStringRef identifier) { MyGetCustomTitle(false, identifier); }

CFStringRef MyGetTitle() { return nullptr; }

CFURLRef CreatePDEContentsURL(CFStringRef identifier) {
  CFBundleRef bundle = MyGetBundle(identifier);
  if (bundle == nullptr) return nullptr;
  auto bundleURL = CFRef<CFURLRef>::Adopt(CFBundleCopyBundleURL(bundle));
  if (!bundleURL) return nullptr;
  return CFURLCreateCopyAppendingPathComponent(kCFAllocatorDefault, bundleURL.get(), CFSTR("Contents"), true);
}

// Fails silently, unlike the PDEBundle method of the same name.
CFIndex GetLocalizedString(CFStringRef key, char* buffer, CFIndex size) {
  if (buffer == nullptr || size <= 0) return 0;
  buffer[0] = '\0';
  CFBundleRef main = CFBundleGetMainBundle();
  if (main == nullptr) return 0;
  auto text = CFRef<CFStringRef>::Adopt(CFBundleCopyLocalizedString(main, key, key, nullptr));
  if (!text || !CFStringGetCString(text.get(), buffer, size, CFStringGetSystemEncoding())) {
    buffer[0] = '\0';
    return 0;
  }
  return static_cast<CFIndex>(std::strlen(buffer));
}
