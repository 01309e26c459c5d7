// libFuzzer target: a bundle whose Info.plist holds arbitrary bytes, and the keys panes ask for.
#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <string>

#include "FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  // Bundles are known by folder for the life of the process: each input gets a folder of its own.
  static unsigned counter = 0;
  fuzzsupport::ScratchPath const info(".bundles/" + std::to_string(counter++) + ".plugin/Contents/Info.plist");
  if (!info.Write(data, size)) return 0;
  std::string const folder = info.Path().substr(0, info.Path().size() - std::string("/Contents/Info.plist").size());
  CFURLRef url = fuzzsupport::CreateURL(folder, true);
  CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
  CFRelease(url);
  if (bundle == nullptr) return 0;
  CFBundleGetIdentifier(bundle);
  if (CFBundleGetInfoDictionary(bundle) == nullptr) fuzzsupport::Fail("a bundle has no Info dictionary");
  for (CFStringRef key : {CFSTR("CFBundleIdentifier"), CFSTR("CFBundleExecutable"), CFSTR("CFPlugInFactories"),
                          CFSTR("CFPlugInTypes"), CFSTR("CFBundleName")})
    CFBundleGetValueForInfoDictionaryKey(bundle, key);
  CFURLRef resources = CFBundleCopyResourcesDirectoryURL(bundle);
  if (resources != nullptr) CFRelease(resources);
  CFRelease(bundle);
  return 0;
}
