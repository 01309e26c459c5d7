// ByteArena: copies item bytes into shared blocks, a block of its own for a large item.
#include "ByteArena.h"

#include <cstring>

uint8_t* ByteArena::Store(uint8_t const* bytes, size_t length) {
  uint8_t* const place = Take(length);
  if (length) std::memcpy(place, bytes, length);
  return place;
}

// Take's way when the current small block has no room: a new block, or none for no bytes.
uint8_t* ByteArena::TakeApart(size_t length) {
  static uint8_t empty = 0;
  if (length == 0) return &empty;
  if (mBlocks.size() == mBlocks.capacity()) mBlocks.reserve(mBlocks.size() * 2 + 8);
  if (length > kOwnBlock) {
    mBlocks.emplace_back(new uint8_t[length]);
    return mBlocks.back().get();
  }
  mBlocks.emplace_back(new uint8_t[kBlockSize]);
  mNext = mBlocks.back().get() + length;
  mFree = kBlockSize - length;
  return mBlocks.back().get();
}

void ByteArena::Reserve(size_t length) {
  if (length <= mFree) return;
  if (mBlocks.size() == mBlocks.capacity()) mBlocks.reserve(mBlocks.size() * 2 + 8);
  size_t const size = length > kBlockSize ? length : kBlockSize;
  mBlocks.emplace_back(new uint8_t[size]);
  mNext = mBlocks.back().get();
  mFree = size;
}

void ByteArena::Swap(ByteArena& other) {
  mBlocks.swap(other.mBlocks);
  std::swap(mNext, other.mNext);
  std::swap(mFree, other.mFree);
}
