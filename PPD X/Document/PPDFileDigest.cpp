// PPDFileDigest: FNV-1a over the whole data fork of a PPD file.
#include "PPDFileDigest.h"

#include <vector>

#include "FileMac.h"

bool PPDFileDigest(FileMac& file, uint8_t (&digest)[kPPDFileDigestSize]) {
  // Another reader may have left the fork open part-way.
  if (file.dataForkOpen()) file.closeDataFork();
  if (file.openDataFork(fsRdPerm) != noErr) return false;
  uint64_t hash = 14695981039346656037ull;
  std::vector<char> chunk(16384);
  OSErr status = noErr;
  while (status == noErr) {
    unsigned long count = chunk.size();
    status = file.dataForkRead(chunk.data(), &count);
    if (status != noErr && status != eofErr) break;
    for (unsigned long i = 0; i < count; ++i) {
      hash ^= static_cast<uint8_t>(chunk[i]);
      hash *= 1099511628211ull;
    }
    if (count == 0) status = eofErr;
  }
  file.closeDataFork();
  if (status != eofErr) return false;
  for (long i = kPPDFileDigestSize - 1; i >= 0; --i, hash >>= 8) digest[i] = static_cast<uint8_t>(hash);
  return true;
}
