// ByteArena: the bytes of a settings store's items, in blocks that never move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ByteArena {
 public:
  ByteArena() = default;
  ByteArena(ByteArena const&) = delete;
  ByteArena& operator=(ByteArena const&) = delete;

  // A copy of `length` bytes that stays where it is until the arena is destroyed; throws bad_alloc.
  uint8_t* Store(uint8_t const* bytes, size_t length);
  // Makes room for `length` more bytes in one block, so that the next small items share it;
  // throws bad_alloc.
  void Reserve(size_t length);
  // Room for `length` bytes, to be written by the caller, on the same terms as Store.
  uint8_t* Take(size_t length) {
    if (length == 0 || length > mFree) return TakeApart(length);
    uint8_t* const place = mNext;
    mNext += length;
    mFree -= length;
    return place;
  }
  // The room left in the current small block: its place, and its size through `count`; the
  // caller writes bytes there and tells how many with Taken.
  uint8_t* Room(size_t& count) {
    count = mFree;
    return mNext;
  }
  // Takes `length` bytes written at the start of Room, as Take would have.
  void Taken(size_t length) {
    mNext += length;
    mFree -= length;
  }
  // The bytes left after the last place taken in the current small block.
  size_t Spare() const { return mFree; }
  // Exchanges the contents of two arenas.
  void Swap(ByteArena& other);

 private:
  // Small blocks come from the heap's free lists, so a store made and dropped again and again
  // does not map and unmap fresh pages each time.
  static constexpr size_t kBlockSize = 16 * 1024;
  static constexpr size_t kOwnBlock = kBlockSize / 4;  // larger items that do not fit get a block of their own

  uint8_t* TakeApart(size_t length);

  std::vector<std::unique_ptr<uint8_t[]>> mBlocks;
  uint8_t* mNext = nullptr;  // free space at the end of the current small block
  size_t mFree = 0;
};
