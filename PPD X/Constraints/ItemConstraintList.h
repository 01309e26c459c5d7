// ItemConstraintList: the (second keyword, second option) pairs stored for one first option.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Interned indices of a second keyword and a second option.
typedef std::pair<int32_t, int32_t> ConstraintPair;

class ItemConstraintList {
 public:
  // An empty list for the first option with index key.
  explicit ItemConstraintList(long key);
  ItemConstraintList(ItemConstraintList const&) = default;
  ItemConstraintList& operator=(ItemConstraintList const&) = default;
  virtual ~ItemConstraintList();

  // Appends a pair (duplicates are kept).
  void insert(ConstraintPair const& pair) { mPairs.push_back(pair); }
  void insert(long keyword, long option);
  // The first option's index.
  long Key() const { return mKey; }
  // Makes room for `count` pairs.
  void reserve(size_t count) { mPairs.reserve(count); }
  // Number of pairs.
  size_t size() const { return mPairs.size(); }
  // The i-th pair; (-1, -1) outside the list.
  ConstraintPair operator[](unsigned long i) const;
  // Appends the other list's pairs.
  ItemConstraintList& operator+=(ItemConstraintList const& other);
  // Appends the other list's pairs to this list and returns it.
  ItemConstraintList& operator+(ItemConstraintList const& other);

 private:
  int32_t mKey;
  std::vector<ConstraintPair> mPairs;
};
