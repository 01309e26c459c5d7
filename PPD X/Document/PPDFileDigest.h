// PPDFileDigest: a digest of a PPD file's bytes, by which a saved document names its file.
#pragma once

#include <cstdint>

class FileMac;

enum : long { kPPDFileDigestSize = 8 };

// The 64-bit FNV-1a digest of the file's data fork, most significant byte first, into
// `digest`; false when the file cannot be read. The fork is read from its start and closed.
bool PPDFileDigest(FileMac& file, uint8_t (&digest)[kPPDFileDigestSize]);
