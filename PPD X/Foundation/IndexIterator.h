// IndexIterator: walks a list that hands out its entries by index, in order.
#pragma once

#include <cstddef>

// Gives what `list[index]` gives, from the first index to the list's size.
template <typename List>
class IndexIterator {
 public:
  IndexIterator(List const& list, size_t index) : mList(&list), mIndex(index) {}
  decltype(auto) operator*() const { return (*mList)[mIndex]; }
  IndexIterator& operator++() {
    ++mIndex;
    return *this;
  }
  bool operator!=(IndexIterator const& other) const { return mIndex != other.mIndex; }

 private:
  List const* mList;
  size_t mIndex;
};
