// BlockList: a list of plain records kept in fixed blocks, so it grows without moving them.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "IndexIterator.h"

template <typename T>
class BlockList {
 public:
  BlockList() = default;
  BlockList(BlockList const&) = delete;
  BlockList& operator=(BlockList const&) = delete;

  size_t size() const { return mSize; }
  bool empty() const { return mSize == 0; }
  T& operator[](size_t index) { return mBlocks[index / kPerBlock][index % kPerBlock]; }
  T const& operator[](size_t index) const { return mBlocks[index / kPerBlock][index % kPerBlock]; }
  // The records from `index` on that lie together in its block, at most `count` of them; their
  // number through `count`.
  T const* Run(size_t index, size_t& count) const {
    size_t const left = kPerBlock - index % kPerBlock;
    if (count > left) count = left;
    return &(*this)[index];
  }
  // The record at `index` when the one before it and the two after it are records of its block,
  // else null.
  T* Around(size_t index) {
    size_t const inBlock = index % kPerBlock;
    if (inBlock == 0 || inBlock + 2 >= kPerBlock || index + 2 >= mSize) return nullptr;
    return &(*this)[index];
  }
  IndexIterator<BlockList> begin() const { return {*this, 0}; }
  IndexIterator<BlockList> end() const { return {*this, mSize}; }

  // Makes room for `count` records in all, the blocks it adds taken in one allocation, so that a
  // list whose size is known ahead costs one; throws bad_alloc with nothing changed.
  void reserve(size_t count) {
    size_t const held = mBlocks.size() * kPerBlock;
    if (count <= held) return;
    size_t const blocks = (count - held + kPerBlock - 1) / kPerBlock;
    if (mBlocks.capacity() < mBlocks.size() + blocks) mBlocks.reserve(mBlocks.size() * 2 + blocks + 4);
    if (mStorage.size() == mStorage.capacity()) mStorage.reserve(mStorage.size() * 2 + 4);
    std::unique_ptr<T[]> storage(new T[blocks * kPerBlock]);
    for (size_t block = 0; block < blocks; ++block) mBlocks.push_back(storage.get() + block * kPerBlock);
    mStorage.push_back(std::move(storage));
    if (mStorage.size() == 1) mFirstBlocks = blocks;
  }
  // Appends a record and gives its place; throws bad_alloc with nothing changed.
  T& push_back(T const& record) {
    if (mNext == mLimit) Advance();
    T& placed = *mNext++;
    ++mSize;
    placed = record;
    return placed;
  }
  // The room after the last record that lies in one block, at least one record: its place, and its
  // size through `count`; the caller writes records there and tells how many with Appended.
  // Throws bad_alloc with nothing changed.
  T* Room(size_t& count) {
    if (mNext == mLimit) Advance();
    count = static_cast<size_t>(mLimit - mNext);
    return mNext;
  }
  // Takes in the `count` records written at the start of Room.
  void Appended(size_t count) {
    mNext += count;
    mSize += count;
  }
  // Removes the record at `index`, moving the ones after it forward.
  void erase(size_t index) {
    for (size_t i = index; i + 1 < mSize; ++i) (*this)[i] = (*this)[i + 1];
    --mSize;
    mNext = mLimit = nullptr;
  }
  // Removes every record, keeping the first allocation's blocks for the next ones.
  void clear() {
    if (mStorage.size() > 1) {
      mStorage.resize(1);
      mBlocks.resize(mFirstBlocks);
    }
    mSize = 0;
    mNext = mLimit = nullptr;
  }
  // Removes every record and gives back every block.
  void release() {
    mStorage.clear();
    mBlocks.clear();
    mFirstBlocks = 0;
    mSize = 0;
    mNext = mLimit = nullptr;
  }
  void swap(BlockList& other) {
    mBlocks.swap(other.mBlocks);
    mStorage.swap(other.mStorage);
    std::swap(mFirstBlocks, other.mFirstBlocks);
    std::swap(mSize, other.mSize);
    std::swap(mNext, other.mNext);
    std::swap(mLimit, other.mLimit);
  }

 private:
  static constexpr size_t kPerBlock = 512;

  // Points the room to append at the place of record mSize, in a new block when all are full.
  void Advance() {
    if (mSize == mBlocks.size() * kPerBlock) reserve(mSize + 1);
    mNext = &(*this)[mSize];
    mLimit = mBlocks[mSize / kPerBlock] + kPerBlock;
  }

  std::vector<T*> mBlocks;                     // each of kPerBlock records, in the allocations below
  std::vector<std::unique_ptr<T[]>> mStorage;  // one or more blocks each
  size_t mFirstBlocks = 0;                     // the blocks of the first allocation
  size_t mSize = 0;
  T* mNext = nullptr;  // where the next record goes, up to mLimit, the end of its block
  T* mLimit = nullptr;
};
