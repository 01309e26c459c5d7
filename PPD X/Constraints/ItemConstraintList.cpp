// ItemConstraintList: the ordered pairs of one first option.
#include "ItemConstraintList.h"

// Appends pairs in arrival order, keeps duplicates, and gives them back by position or by adding
// one list to another.
ItemConstraintList::ItemConstraintList(long key) : mKey(static_cast<int32_t>(key)) {}

ItemConstraintList::~ItemConstraintList() = default;

void ItemConstraintList::insert(long keyword, long option) {
  mPairs.emplace_back(static_cast<int32_t>(keyword), static_cast<int32_t>(option));
}

ConstraintPair ItemConstraintList::operator[](unsigned long i) const {
  if (i >= mPairs.size()) return ConstraintPair(-1, -1);
  return mPairs[i];
}

ItemConstraintList& ItemConstraintList::operator+=(ItemConstraintList const& other) {
  if (&other == this) {
    // A vector may not insert a range of its own elements, as growth can move them while they are
    // read. The copy holds the source still, so a list of 2 pairs ends with 4.
    std::vector<ConstraintPair> const copy(mPairs);
    mPairs.insert(mPairs.end(), copy.begin(), copy.end());
  } else {
    mPairs.insert(mPairs.end(), other.mPairs.begin(), other.mPairs.end());
  }
  return *this;
}

ItemConstraintList& ItemConstraintList::operator+(ItemConstraintList const& other) { return *this += other; }
