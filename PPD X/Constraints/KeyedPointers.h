// KeyedPointers: owned objects kept in a vector sorted by their keys, found by bisection.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// T has a constructor from long and a Key() that returns what it was made with. Keys are
// interned text indices, mostly met in rising order, so a new object is mostly appended.
template <class T>
class KeyedPointers {
 public:
  typedef typename std::vector<std::unique_ptr<T>>::const_iterator const_iterator;

  // The object with key, or null.
  T* Find(int32_t key) const {
    auto const it = LowerBound(key);
    return it != mItems.end() && KeyOf(*it) == key ? it->get() : nullptr;
  }
  // The object with key, made and placed in order when absent.
  T* FindOrAdd(int32_t key) {
    if (mItems.empty() || KeyOf(mItems.back()) < key) {
      mItems.push_back(std::make_unique<T>(key));
      return mItems.back().get();
    }
    auto const it = LowerBound(key);
    if (it != mItems.end() && KeyOf(*it) == key) return it->get();
    return mItems.insert(it, std::make_unique<T>(key))->get();
  }
  // The objects in rising key order.
  const_iterator begin() const { return mItems.begin(); }
  const_iterator end() const { return mItems.end(); }

 private:
  static int32_t KeyOf(std::unique_ptr<T> const& item) { return static_cast<int32_t>(item->Key()); }
  const_iterator LowerBound(int32_t key) const {
    return std::lower_bound(mItems.begin(), mItems.end(), key,
                            [](std::unique_ptr<T> const& item, int32_t k) { return KeyOf(item) < k; });
  }

  std::vector<std::unique_ptr<T>> mItems;
};
