// PDEBundle, Bundle and the bundle utilities: the plug-in's own bundle, its strings and its Contents folder.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include "CFRef.h"

// The process-wide record of the plug-in's bundle, with localized-string look-ups.
class PDEBundle {
 public:
  // Records the bundle (not retained); each pane object calls it when constructed.
  static void InitBundle(CFBundleRef bundle);
  static CFBundleRef GetBundle() { return mBundle; }
  static bool isInitialized() { return mInit; }

  // Writes the string NUL-terminated in the encoding; beeps and leaves "" when it does not fit or convert.
  static bool ConvertCFString(CFStringRef string, char* buffer, CFIndex size, CFStringEncoding encoding);
  // The default table's text for the key in the application encoding; its length, 0 without bundle.
  static CFIndex GetLocalizedString(CFStringRef key, char* buffer, CFIndex size, CFBundleRef bundle = nullptr);
  // A new string from the default table (the key when missing); null without bundle.
  static CFStringRef GetLocalizedCFString(CFStringRef key, CFBundleRef bundle = nullptr);
  // A new string from the named table (the key when missing); null without bundle.
  static CFStringRef GetLocalizedCFStringFromFile(CFStringRef key, CFStringRef table, CFBundleRef bundle = nullptr);

 private:
  static CFBundleRef mBundle;
  static bool mInit;
};

// A scoped copy of a bundle identifier.
class Bundle {
 public:
  explicit Bundle(CFStringRef identifier);
  Bundle(Bundle const&) = delete;
  Bundle& operator=(Bundle const&) = delete;
  // The copy (not retained for the caller).
  CFStringRef GetID() const { return mID.get(); }

 private:
  CFRef<CFStringRef> mID;
};

// The cached plug-in bundle, looked up by identifier on first use; null when none is found.
CFBundleRef MyGetBundle(CFStringRef identifier);
// Releases and forgets the cached bundle.
void MyFreeBundle(CFStringRef identifier);
// The cached custom title (get true), or forgets it (get false, returns null).
CFStringRef MyGetCustomTitle(bool get, CFStringRef identifier);
// Forgets the cached custom title.
void MyFreeTitle(CFStringRef identifier);
// Always null.
CFStringRef MyGetTitle();
// A new URL of the bundle's "Contents" folder; null without bundle.
CFURLRef CreatePDEContentsURL(CFStringRef identifier);
// The main bundle's text for the key in the system encoding when it fits, else ""; its length.
CFIndex GetLocalizedString(CFStringRef key, char* buffer, CFIndex size);
