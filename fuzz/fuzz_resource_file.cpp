// libFuzzer target: a resource file opened from arbitrary bytes and its string lists read.
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include <cstdint>
#include <string>

#include "FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  static fuzzsupport::ScratchPath const file(".rsrc");
  if (!file.Write(data, size)) return 0;
  static CFURLRef const url = fuzzsupport::CreateURL(file.Path(), false);
  FSRef ref;
  // An FSRef can only be made for an existing file, so the input has to be written first.
  if (!CFURLGetFSRef(url, &ref)) return 0;
  ResFileRefNum const refNum = FSOpenResFile(&ref, fsRdPerm);
  if (refNum == -1) {
    // ResError tells the result of the latest Resource Manager call, so it is read before any
    // other.
    if (ResError() == noErr) fuzzsupport::Fail("a refused resource file reports no error");
    return 0;
  }
  Str255 text;
  for (SInt16 id : {SInt16(128), SInt16(129), SInt16(-16384), SInt16(0)}) {
    // String indexes start at 1. The texts are not compared; the reads only have to survive
    // malformed lists.
    for (SInt16 index : {SInt16(1), SInt16(2), SInt16(255)}) GetIndString(text, id, index);
  }
  CloseResFile(refNum);
  return 0;
}
