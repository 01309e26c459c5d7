// The 70-byte stored form of an FSSpec, written field by field (no struct padding).
#include "StoredFSSpec.h"

#include <cstring>

void FSSpecToStoredForm(FSSpec const& fileSpec, uint8_t (&out)[kStoredFSSpecSize]) {
  std::memset(out, 0, sizeof out);
  int16_t volume = fileSpec.vRefNum;
  int32_t parent = fileSpec.parID;
  std::memcpy(out, &volume, 2);
  // Offset 2 is not 4-byte aligned, so the parent is copied with memcpy, not through an int32_t
  // pointer.
  std::memcpy(out + 2, &parent, 4);
  std::memcpy(out + 6, fileSpec.name, sizeof fileSpec.name);
}

// Nothing is swapped here: bytes from a store of the other byte order must be swapped before the
// call.
FSSpec FSSpecFromStoredForm(uint8_t const (&in)[kStoredFSSpecSize]) {
  FSSpec fileSpec;
  std::memset(&fileSpec, 0, sizeof fileSpec);
  int16_t volume;
  int32_t parent;
  std::memcpy(&volume, in, 2);
  std::memcpy(&parent, in + 2, 4);
  fileSpec.vRefNum = volume;
  fileSpec.parID = parent;
  std::memcpy(fileSpec.name, in + 6, sizeof fileSpec.name);
  // The first byte is the name's length: a stored 200 becomes 63, which keeps readers inside the
  // 64-byte field.
  if (fileSpec.name[0] > 63) fileSpec.name[0] = 63;
  return fileSpec;
}
