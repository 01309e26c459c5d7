// libFuzzer target: a simulated print server's description file read from arbitrary bytes.
#include <cstdint>

#include <kcore/SimulatedServer.h>

#include "FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  static fuzzsupport::ScratchPath const file(".plist");
  if (!file.Write(data, size)) return 0;
  kcore_setDescriptionFiles(file.Path().c_str());
  kcore_setDescriptionFiles(nullptr);
  if (kcore_liveAllocations() != 0) fuzzsupport::Fail("reading a description leaves memory handed out");
  return 0;
}
