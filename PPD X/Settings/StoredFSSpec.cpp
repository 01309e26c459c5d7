// The 70-byte stored form of an FSSpec, written field by field (no struct padding).
#include "StoredFSSpec.h"

#include <cstring>

void FSSpecToStoredForm(FSSpec const& spec, uint8_t (&out)[kStoredFSSpecSize]) {
  std::memset(out, 0, sizeof out);
  int16_t volume = spec.vRefNum;
  int32_t parent = spec.parID;
  std::memcpy(out, &volume, 2);
  std::memcpy(out + 2, &parent, 4);
  std::memcpy(out + 6, spec.name, sizeof spec.name);
}

FSSpec FSSpecFromStoredForm(uint8_t const (&in)[kStoredFSSpecSize]) {
  FSSpec spec;
  std::memset(&spec, 0, sizeof spec);
  int16_t volume;
  int32_t parent;
  std::memcpy(&volume, in, 2);
  std::memcpy(&parent, in + 2, 4);
  spec.vRefNum = volume;
  spec.parID = parent;
  std::memcpy(spec.name, in + 6, sizeof spec.name);
  if (spec.name[0] > 63) spec.name[0] = 63;
  return spec;
}
