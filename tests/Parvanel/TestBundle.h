// Chooses the bundle that GetBundleRef answers in the tests.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

// Makes GetBundleRef return bundle (not retained; null for none).
void SetTestBundle(CFBundleRef bundle);
