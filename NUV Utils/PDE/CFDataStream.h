// CFDataStream: the byte stream through which a PPD document is flattened into the settings blob.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include "CFRef.h"
#include "DataStream.h"

class CFDataStream : public DataStream {
 public:
  // An empty, writable stream.
  CFDataStream();
  // A readable stream over a private copy of the data; invalid for null or empty data.
  explicit CFDataStream(CFDataRef data);
  ~CFDataStream() override;

  // Appends the bytes; true.
  bool out(void* bytes, unsigned long count) override;
  // Copies `count` bytes from the read position; false without a buffer or past the end.
  bool in(void* buffer, unsigned long count, unsigned long* read, short* error) override;
  // The buffer (not retained for the caller), or null.
  CFDataRef getCFData() const { return mData.get(); }

 private:
  CFRef<CFMutableDataRef> mData;
};
