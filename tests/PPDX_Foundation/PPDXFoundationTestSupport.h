// Helpers of the foundation tests: file URLs, name lists, a header-only document, a memory stream.
#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "DataStream.h"
#include "PPDLineReader.h"
#include "PPDStream.h"
#include "PPDX.h"
#include "TempDir.h"

// A file URL for a POSIX path (the caller releases it).
inline CFURLRef FileURL(std::string const& path) {
  return CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(path.data()),
                                                 static_cast<CFIndex>(path.size()), false);
}

// A CFArray of CFStrings (the caller releases it).
inline CFArrayRef NameList(std::vector<char const*> const& names) {
  std::vector<CFStringRef> strings;
  for (char const* name : names)
    strings.push_back(CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingMacRoman));
  CFArrayRef list = CFArrayCreate(kCFAllocatorDefault, reinterpret_cast<const void**>(strings.data()),
                                  static_cast<CFIndex>(strings.size()), &kCFTypeArrayCallBacks);
  for (CFStringRef s : strings) CFRelease(s);
  return list;
}

// A document that only reads the header: the tokenizer and header keywords under test.
class HeaderDocument : public PPDX {
 public:
  HeaderDocument() = default;
  HeaderDocument(CFURLRef url, CFArrayRef names) : PPDX(url, names) {}
  void Parse() override {}
  // Makes `lines` the file lines that quoted and PostScript values continue on.
  void UseLines(PPDLineReader* lines) { mLineReader = lines; }
  using PPDX::mValidPPD;
};

// A byte stream in memory, for flattening stores.
class MemoryStream : public DataStream {
 public:
  explicit MemoryStream(bool valid = true) { mValid = valid; }
  explicit MemoryStream(std::vector<uint8_t> const& bytes) : mBytes(bytes) {
    mValid = true;
    mDataSize = static_cast<uint32_t>(bytes.size());
  }
  bool out(void* bytes, unsigned long count) override {
    auto* p = static_cast<uint8_t*>(bytes);
    mBytes.insert(mBytes.end(), p, p + count);
    mDataSize = static_cast<uint32_t>(mBytes.size());
    return true;
  }
  bool in(void* buffer, unsigned long count, unsigned long* read, short* error) override {
    *error = 0;
    unsigned long left = mBytes.size() - mReadPosition;
    unsigned long n = count < left ? count : left;
    if (n) std::memcpy(buffer, mBytes.data() + mReadPosition, n);
    mReadPosition += static_cast<uint32_t>(n);
    *read = n;
    return n == count;
  }
  std::vector<uint8_t> const& Bytes() const { return mBytes; }

 private:
  std::vector<uint8_t> mBytes;
};

// Bytes rich in line ends, 0xFF and long runs, so lines end at every rule and at the limit.
inline std::string RandomLines(std::mt19937& random, size_t length) {
  static char const kAlphabet[] = {'a', 'b', ' ', '\t', '\n', '\r', '\xFF', '\0', '"', '*'};
  std::string bytes;
  while (bytes.size() < length) {
    if (random() % 8 == 0) {
      bytes.append(random() % 600, 'x');
    } else {
      bytes.push_back(kAlphabet[random() % sizeof kAlphabet]);
    }
  }
  return bytes;
}
