// Opening a bundle folder the build or a test made.
#include "BundleAt.h"

#include "CFRef.h"
#include "CFText.h"

CFBundleRef CreateBundleAt(std::string const& path) {
  auto url = CFRef<CFURLRef>::Adopt(
      CFURLCreateWithFileSystemPath(kCFAllocatorDefault, Str(path).get(), kCFURLPOSIXPathStyle, true));
  return url ? CFBundleCreate(kCFAllocatorDefault, url.get()) : nullptr;
}
