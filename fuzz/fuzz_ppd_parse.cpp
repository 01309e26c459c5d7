// libFuzzer target: a PPD document parsed from arbitrary bytes, with parse options 0 and 3.
#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzDocument.h"
#include "NUVPPD.h"
#include "PPDXControl.h"
#include "PPDXControls.h"
#include "Settings.h"

namespace {

// The file each input is written to; removed when the run ends.
struct InputFile {
  // The process id in the name keeps fuzzers running side by side from overwriting each other's
  // input.
  std::string const path = "/tmp/nuvppd-fuzz-" + std::to_string(getpid()) + ".ppd";
  ~InputFile() { std::remove(path.c_str()); }
};

// The local static is built on the first call and destroyed at normal exit, so every input reuses
// one path and the file is removed once.
std::string const& InputPath() {
  static InputFile const file;
  return file.path;
}

void Exercise(NUVPPD& document) {
  fuzzsupport::AllPostScript(document);
  Settings store;
  document.Save(store);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  FILE* file = std::fopen(InputPath().c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  // Closing flushes the buffered bytes, so it has to come before a document opens the file.
  std::fclose(file);
  CFURLRef url =
      CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(InputPath().c_str()),
                                              static_cast<CFIndex>(InputPath().size()), false);
  NUVPPD::Options(kDisplayAll);
  // Each pass parses the same file into a new document, first with no option set, then with both
  // flags together.
  for (_PARSE_OPTIONS_ options : {_PARSE_OPTIONS_(0), _PARSE_OPTIONS_(kParseOrphans | kParseHidden)}) {
    NUVPPD* document = new NUVPPD(url, options, nullptr);
    Exercise(*document);
    document->Release();
  }
  CFRelease(url);
  return 0;
}
