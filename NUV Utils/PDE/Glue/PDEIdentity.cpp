// The identity of a pane bundle: the functions the system asks for the bundle's identity values.
#include "PDEIdentity.h"

void GetCreatorID(unsigned long& creator) { creator = GetPDEBundleIdentity().creator; }

CFBundleRef GetBundleRef() { return CFBundleGetBundleWithIdentifier(GetBundleID()); }

CFStringRef GetBundleID() {
  // Made once and kept for the life of the process, like a constant string.
  static CFStringRef const identifier =
      CFStringCreateWithCString(kCFAllocatorDefault, GetPDEBundleIdentity().bundleID, kCFStringEncodingASCII);
  return identifier;
}

CFStringRef CreateNIBFileName() {
  return CFStringCreateWithCString(kCFAllocatorDefault, GetPDEBundleIdentity().nibName, kCFStringEncodingASCII);
}

CFStringRef CreatePostscriptDataFileKey() {
  return CFStringCreateWithFormat(kCFAllocatorDefault, nullptr, CFSTR("NUV.PSData.%@"), GetBundleID());
}

CFMutableStringRef CreateClientIdentifier(CFStringRef suffix) {
  CFMutableStringRef identifier = CFStringCreateMutableCopy(kCFAllocatorDefault, 0, GetBundleID());
  if (identifier != nullptr && suffix != nullptr) CFStringAppend(identifier, suffix);
  return identifier;
}
