// libFuzzer target: a document rebuilt from an arbitrary flattened settings store, taken as a
// handle and as a stream (as RestorePPD reads the print settings blob).
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CFDataStream.h"
#include "FuzzDocument.h"
#include "FuzzFile.h"
#include "NUVPPD.h"
#include "PPDXControl.h"
#include "PPDXControls.h"
#include "Settings.h"

namespace {

void Rebuild(Settings& store) {
  static std::string const ppd = std::string(NUV_FIXTURES_DIR) + "/ppd/vendor_full.ppd";
  static CFURLRef const url = fuzzsupport::CreateURL(ppd, false);
  NUVPPD::Options(kDisplayAll);
  NUVPPD* document = new NUVPPD(store, url, nullptr);
  if (document->GetControls() != nullptr) {
    fuzzsupport::AllPostScript(*document);
    document->Restore(store);
  }
  Settings again;
  document->Save(again);
  document->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  Handle flattened = NewHandle(static_cast<Size>(size));
  if (!flattened) return 0;
  if (size > 0) std::memcpy(*flattened, data, size);
  Settings store(flattened);
  DisposeHandle(flattened);
  Rebuild(store);

  CFDataRef bytes = fuzzsupport::CreateData(data, size);
  CFDataStream stream(bytes);
  CFRelease(bytes);
  Settings read;
  if (read.Read(&stream, 0) == noErr) Rebuild(read);
  return 0;
}
