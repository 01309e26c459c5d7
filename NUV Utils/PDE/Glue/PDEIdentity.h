// The identity of a pane bundle: values each bundle supplies, and the functions the system asks for them.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

class PDEPaneObject;

// What a bundle defines once: its identifier, creator code and NIB file name.
struct PDEBundleIdentity {
  char const* bundleID;
  OSType creator;
  char const* nibName;
};

// Defined by each bundle: its identity values.
PDEBundleIdentity const& GetPDEBundleIdentity();
// Defined by each bundle: a new pane object of the bundle's pane class.
PDEPaneObject* CreatePDEPaneObject();

// Writes the bundle's creator code.
void GetCreatorID(unsigned long& creator);
// The bundle's CFBundleRef by identifier (not retained), or null.
CFBundleRef GetBundleRef();
// The bundle identifier, a constant string (not a copy).
CFStringRef GetBundleID();
// A new copy of the NIB file name.
CFStringRef CreateNIBFileName();
// A new copy of "NUV.PSData." followed by the bundle identifier.
CFStringRef CreatePostscriptDataFileKey();
// A new mutable copy of the bundle identifier with the suffix appended when not null.
CFMutableStringRef CreateClientIdentifier(CFStringRef suffix);
