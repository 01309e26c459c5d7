// The bundle look-up that every plug-in linking the print server client provides.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

// The linking plug-in's own bundle (not retained), or null.
CFBundleRef GetBundleRef();
