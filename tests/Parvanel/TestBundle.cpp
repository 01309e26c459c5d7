// The bundle look-up that a plug-in provides, here for the test program: a
// bundle the test chose, or none (the server language then falls back).
#include "BundleRefLookup.h"
#include "TestBundle.h"

namespace {
CFBundleRef gTestBundle = nullptr;
}

CFBundleRef GetBundleRef() { return gTestBundle; }

void SetTestBundle(CFBundleRef bundle) { gTestBundle = bundle; }
