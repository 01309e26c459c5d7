// PPDFileDigest: FNV-1a over the whole data fork of a PPD file, kept per file for the process.
#include "PPDFileDigest.h"

#include <array>
#include <cstring>
#include <ctime>
#include <memory>

#include "FileMac.h"
#include "PPDFileStamp.h"

namespace {

using Digest = std::array<uint8_t, kPPDFileDigestSize>;

// The digests of the file versions hashed last.
StampedFacts<Digest>& Cache() {
  // The cache is built on first use, and the language guarantees that this happens once even when
  // several threads arrive together.
  static StampedFacts<Digest> cache;
  return cache;
}

// Leaves digest untouched unless the whole fork was read, and closes the fork on every path once
// it has been opened.
bool HashDataFork(FileMac& file, uint8_t (&digest)[kPPDFileDigestSize]) {
  // Another reader may have left the fork open part-way.
  if (file.dataForkOpen()) file.closeDataFork();
  if (file.openDataFork(fsRdPerm) != noErr) return false;
  unsigned long const kChunk = 1024 * 1024;
  std::unique_ptr<char[]> chunk(new (std::nothrow) char[kChunk]);
  if (!chunk) {
    file.closeDataFork();
    return false;
  }
  uint64_t hash = 14695981039346656037ull;
  OSErr status = noErr;
  while (status == noErr) {
    unsigned long count = kChunk;
    status = file.dataForkRead(chunk.get(), &count);
    // End of file is let through because the last read can deliver bytes along with eofErr; they
    // must be hashed before the loop ends.
    if (status != noErr && status != eofErr) break;
    unsigned char const* bytes = reinterpret_cast<unsigned char const*>(chunk.get());
    for (unsigned long i = 0; i < count; ++i) {
      // FNV-1a mixes the byte in before it multiplies. The product wraps modulo 2^64, which the
      // unsigned type makes well defined.
      hash ^= bytes[i];
      hash *= 1099511628211ull;
    }
    // A read that succeeds with no bytes counts as the end; otherwise the loop would never finish.
    if (count == 0) status = eofErr;
  }
  file.closeDataFork();
  if (status != eofErr) return false;
  // Filled from the last byte backwards: a hash of 0x0102030405060708 puts 08 in digest[7] and 01
  // in digest[0].
  for (long i = kPPDFileDigestSize - 1; i >= 0; --i, hash >>= 8) digest[i] = static_cast<uint8_t>(hash);
  return true;
}

}  // namespace

bool PPDFileDigest(FileMac& file, uint8_t (&digest)[kPPDFileDigestSize]) {
  return PPDFileDigestAsOf(file, digest, StampClock());
}

bool PPDFileDigestAsOf(FileMac& file, uint8_t (&digest)[kPPDFileDigestSize], time_t now) {
  FileStamp before;
  // The stamp is taken before any byte is read, so that a write during the hashing shows up when
  // the file is stamped again.
  bool const stamped = StampOf(file.getPath(), before);
  return PPDFileDigestOfVersion(file, stamped ? &before : nullptr, digest, now);
}

bool PPDFileDigestOfVersion(FileMac& file, FileStamp const* stamp, uint8_t (&digest)[kPPDFileDigestSize], time_t now) {
  Digest kept;
  // Without a stamp the cache is neither asked nor filled, and the file is hashed on each call.
  if (stamp && Cache().Find(*stamp, kept)) {
    std::memcpy(digest, kept.data(), kPPDFileDigestSize);
    return true;
  }
  if (!HashDataFork(file, digest)) return false;
  if (stamp) {
    std::memcpy(kept.data(), digest, kPPDFileDigestSize);
    // The digest is returned even when it is not kept. A file last written at second 100 is kept
    // from now = 103 on, not at 102.
    Cache().KeepIfSettled(file.getPath(), *stamp, kept, now);
  }
  return true;
}
