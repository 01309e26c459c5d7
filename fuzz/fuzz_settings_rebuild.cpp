// libFuzzer target: a document rebuilt from an arbitrary flattened settings store.
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzDocument.h"
#include "NUVPPD.h"
#include "PPDXControl.h"
#include "PPDXControls.h"
#include "Settings.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  static std::string const ppd = std::string(NUV_FIXTURES_DIR) + "/ppd/vendor_full.ppd";
  Handle flattened = NewHandle(static_cast<Size>(size));
  if (!flattened) return 0;
  if (size > 0) std::memcpy(*flattened, data, size);
  Settings store(flattened);
  DisposeHandle(flattened);

  CFURLRef url = CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(ppd.c_str()), static_cast<CFIndex>(ppd.size()), false);
  NUVPPD::Options(kDisplayAll);
  NUVPPD* document = new NUVPPD(store, url, nullptr);
  CFRelease(url);
  if (document->GetControls() != nullptr) {
    fuzzsupport::AllPostScript(*document);
    document->Restore(store);
  }
  Settings again;
  document->Save(again);
  document->Release();
  return 0;
}
