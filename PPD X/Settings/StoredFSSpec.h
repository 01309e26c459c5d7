// The 70-byte stored form of an FSSpec: volume (2 bytes), parent directory (4), length-prefixed name (64).
#pragma once

#include <CoreServices/CoreServices.h>
#include <cstdint>

enum : long { kStoredFSSpecSize = 70 };

// Writes the FSSpec field by field in this machine's byte order.
void FSSpecToStoredForm(FSSpec const& fileSpec, uint8_t (&out)[kStoredFSSpecSize]);
// Reads an FSSpec from its stored form (the name's length clamped to 63).
FSSpec FSSpecFromStoredForm(uint8_t const (&in)[kStoredFSSpecSize]);
