// ConstraintForest and KeyConstraintTree: ordered maps of constraint entries.
#include "ConstraintForest.h"

namespace {

// Room for two pairs costs no more than for one (the smallest block holds both) and saves the
// first regrowth of a list.
std::size_t const kFirstPairs = 2;

}  // namespace

KeyConstraintTree::KeyConstraintTree(long key) : mKey(static_cast<int32_t>(key)), mLastList(nullptr) {}

KeyConstraintTree::~KeyConstraintTree() = default;

// Constraint lines come in runs for one first option: the last list is tried before the map.
void KeyConstraintTree::insert(long option1, ConstraintPair const& pair) {
  int32_t const key = static_cast<int32_t>(option1);
  if (mLastList == nullptr || static_cast<int32_t>(mLastList->Key()) != key) {
    auto& list = mLists[key];
    if (!list) {
      list = std::make_unique<ItemConstraintList>(option1);
      list->reserve(kFirstPairs);
    }
    mLastList = list.get();
  }
  mLastList->insert(pair);
}

ItemConstraintList* KeyConstraintTree::GetItemConstraintList(long option1) const {
  auto* result = new ItemConstraintList(option1);
  if (option1 == -1) {
    for (auto const& entry : mLists) *result += *entry.second;
  } else {
    auto const it = mLists.find(static_cast<int32_t>(option1));
    if (it != mLists.end()) *result += *it->second;
  }
  return result;
}

ConstraintForest::ConstraintForest() : mLastTree(nullptr) {}

ConstraintForest::~ConstraintForest() = default;

void ConstraintForest::insert(long key1, long option1, long key2, long option2) {
  insert(key1, option1, ConstraintPair(static_cast<int32_t>(key2), static_cast<int32_t>(option2)));
}

// Constraint lines come in runs for one first keyword: the last tree is tried before the map.
void ConstraintForest::insert(long key1, long option1, ConstraintPair const& pair) {
  int32_t const key = static_cast<int32_t>(key1);
  if (mLastTree == nullptr || static_cast<int32_t>(mLastTree->Key()) != key) {
    auto& tree = mTrees[key];
    if (!tree) tree = std::make_unique<KeyConstraintTree>(key1);
    mLastTree = tree.get();
  }
  mLastTree->insert(option1, pair);
}

ItemConstraintList* ConstraintForest::GetConstraintList(long key1, long option1) const {
  auto const it = mTrees.find(static_cast<int32_t>(key1));
  return it == mTrees.end() ? nullptr : it->second->GetItemConstraintList(option1);
}
