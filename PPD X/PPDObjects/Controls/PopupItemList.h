// PopupItemList: a popup's items in order, those read from a store in one block, then adopted ones.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "IndexIterator.h"
#include "PPDXPopupItem.h"

class PopupItemList {
 public:
  // Number of items.
  size_t size() const { return mStoredCount + mAdopted.size(); }
  bool empty() const { return size() == 0; }
  // Item i (below size()).
  _PopupItem* operator[](size_t i) const { return i < mStoredCount ? &mStored[i] : mAdopted[i - mStoredCount].get(); }
  _PopupItem* front() const { return (*this)[0]; }
  // Walks the items in order, handing out pointers.
  IndexIterator<PopupItemList> begin() const { return {*this, 0}; }
  IndexIterator<PopupItemList> end() const { return {*this, size()}; }

  // Takes over the items read from a store and the block their keywords and codes lie in; the
  // list must be empty.
  void TakeStored(std::unique_ptr<_PopupItem[]> items, size_t count, std::unique_ptr<char[]> bytes) {
    mStored = std::move(items);
    mStoredCount = mStored ? count : 0;
    mStoredBytes = std::move(bytes);
  }
  // Makes room for more adopted items.
  void Reserve(size_t more) { mAdopted.reserve(mAdopted.size() + more); }
  // Appends an item and owns it.
  void Adopt(_PopupItem* item) { mAdopted.emplace_back(item); }
  // Deletes every item.
  void Clear() {
    mStored.reset();
    mStoredCount = 0;
    mStoredBytes.reset();
    mAdopted.clear();
  }

 private:
  // The stored items' keywords and codes lie in mStoredBytes, which outlives them.
  std::unique_ptr<char[]> mStoredBytes;
  std::unique_ptr<_PopupItem[]> mStored;
  size_t mStoredCount = 0;
  std::vector<std::unique_ptr<_PopupItem>> mAdopted;
};
