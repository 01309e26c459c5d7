// BlockList: a list of plain records kept in fixed blocks, so it grows without moving them.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

template <typename T>
class BlockList {
 public:
  class Iterator {
   public:
    Iterator(BlockList const* list, size_t index) : mList(list), mIndex(index) {}
    T const& operator*() const { return (*mList)[mIndex]; }
    Iterator& operator++() {
      ++mIndex;
      return *this;
    }
    bool operator!=(Iterator const& other) const { return mIndex != other.mIndex; }

   private:
    BlockList const* mList;
    size_t mIndex;
  };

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
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, mSize); }

  // Appends a record and gives its place; throws bad_alloc with nothing changed.
  T& push_back(T const& record) {
    if (mSize == mBlocks.size() * kPerBlock) {
      if (mBlocks.size() == mBlocks.capacity()) mBlocks.reserve(mBlocks.size() * 2 + 4);
      mBlocks.emplace_back(new T[kPerBlock]);
    }
    T& placed = (*this)[mSize++];
    placed = record;
    return placed;
  }
  // Removes the record at `index`, moving the ones after it forward.
  void erase(size_t index) {
    for (size_t i = index; i + 1 < mSize; ++i) (*this)[i] = (*this)[i + 1];
    --mSize;
  }
  // Removes every record, keeping the first block for the next ones.
  void clear() {
    if (mBlocks.size() > 1) mBlocks.resize(1);
    mSize = 0;
  }
  void swap(BlockList& other) {
    mBlocks.swap(other.mBlocks);
    std::swap(mSize, other.mSize);
  }

 private:
  static constexpr size_t kPerBlock = 512;

  std::vector<std::unique_ptr<T[]>> mBlocks;
  size_t mSize = 0;
};
