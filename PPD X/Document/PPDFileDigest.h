// PPDFileDigest: a digest of a PPD file's bytes, by which a saved document names its file.
#pragma once

#include <cstdint>
#include <ctime>

class FileMac;
struct FileStamp;

enum : long { kPPDFileDigestSize = 8 };

// The 64-bit FNV-1a digest of the file's data fork, most significant byte first, into
// `digest`; false when the file cannot be read. The fork is read from its start and closed; a
// digest taken earlier in the process of the same file, unchanged since (device, inode, size,
// modification and change times), is answered without reading it. Thread-safe.
bool PPDFileDigest(FileMac& file, uint8_t (&digest)[kPPDFileDigestSize]);
// As PPDFileDigest, judging by `now` (seconds since 1970, the clock's time in PPDFileDigest)
// whether the file was written long enough ago for its digest to be kept.
bool PPDFileDigestAsOf(FileMac& file, uint8_t (&digest)[kPPDFileDigestSize], time_t now);
// As PPDFileDigestAsOf, with the stamp of the file's version taken by the caller (null when the
// file could not be stamped).
bool PPDFileDigestOfVersion(FileMac& file, FileStamp const* stamp, uint8_t (&digest)[kPPDFileDigestSize], time_t now);
