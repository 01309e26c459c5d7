// DataStream: the abstract byte stream a Settings store is flattened into and read back from.
#pragma once

#include <cstdint>

class DataStream {
 public:
  // Size 0, position 0, not valid, error 0.
  DataStream();
  virtual ~DataStream();

  // Appends `count` bytes; true when they were taken.
  virtual bool out(void* bytes, unsigned long count) = 0;
  // Copies `count` bytes from the read position; the number read and a status through the pointers.
  virtual bool in(void* buffer, unsigned long count, unsigned long* read, short* error) = 0;
  // True when the stream holds bytes.
  virtual bool dataExists() { return mDataSize != 0; }
  // True when the stream holds (or can receive) data.
  virtual bool valid() { return mValid; }
  // The number of bytes the stream holds.
  virtual unsigned long dataSize() { return mDataSize; }

 protected:
  uint32_t mDataSize;
  uint32_t mReadPosition;
  bool mValid;
  int16_t mLastError;
};
