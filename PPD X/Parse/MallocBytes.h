// MallocBytes: an owned malloc copy of PostScript bytes, handed to the controls that free them.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>

struct FreeDeleter {
  void operator()(unsigned char* bytes) const { std::free(bytes); }
};
typedef std::unique_ptr<unsigned char, FreeDeleter> MallocBytes;

// A malloc copy of `length` bytes; empty for a length below 1 or when memory runs out.
inline MallocBytes CopyToMalloc(char const* bytes, unsigned long length) {
  if (length < 1) return MallocBytes();
  MallocBytes copy(static_cast<unsigned char*>(std::malloc(length)));
  if (copy) std::memcpy(copy.get(), bytes, length);
  return copy;
}
