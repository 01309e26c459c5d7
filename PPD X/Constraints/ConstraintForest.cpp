// ConstraintForest and KeyConstraintTree: ordered maps of constraint entries.
#include "ConstraintForest.h"

KeyConstraintTree::KeyConstraintTree(long key) : mKey(static_cast<int32_t>(key)) {}

KeyConstraintTree::~KeyConstraintTree() = default;

void KeyConstraintTree::insert(long option1, ConstraintPair const& pair) {
  auto& list = mLists[static_cast<int32_t>(option1)];
  if (!list) list = std::make_unique<ItemConstraintList>(option1);
  list->insert(pair);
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

ConstraintForest::ConstraintForest() = default;

ConstraintForest::~ConstraintForest() = default;

void ConstraintForest::insert(long key1, long option1, long key2, long option2) {
  insert(key1, option1, ConstraintPair(static_cast<int32_t>(key2), static_cast<int32_t>(option2)));
}

void ConstraintForest::insert(long key1, long option1, ConstraintPair const& pair) {
  auto& tree = mTrees[static_cast<int32_t>(key1)];
  if (!tree) tree = std::make_unique<KeyConstraintTree>(key1);
  tree->insert(option1, pair);
}

ItemConstraintList* ConstraintForest::GetConstraintList(long key1, long option1) const {
  auto const it = mTrees.find(static_cast<int32_t>(key1));
  return it == mTrees.end() ? nullptr : it->second->GetItemConstraintList(option1);
}
