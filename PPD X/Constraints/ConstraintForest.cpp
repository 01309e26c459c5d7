// ConstraintForest and KeyConstraintTree: constraint entries in vectors sorted by key.
#include "ConstraintForest.h"

namespace {

// Room for two pairs costs no more than for one (the smallest block holds both) and saves the
// first regrowth of a list.
std::size_t const kFirstPairs = 2;

}  // namespace

KeyConstraintTree::KeyConstraintTree(long key) : mKey(static_cast<int32_t>(key)), mLastList(nullptr) {}

KeyConstraintTree::~KeyConstraintTree() = default;

// Constraint lines come in runs for one first option: the last list is tried before a search.
void KeyConstraintTree::insert(long option1, ConstraintPair const& pair) {
  if (mLastList == nullptr || mLastList->Key() != static_cast<int32_t>(option1)) mLastList = ListOf(option1);
  mLastList->insert(pair);
}

ItemConstraintList* KeyConstraintTree::ListOf(long option1) {
  ItemConstraintList* const list = mLists.FindOrAdd(static_cast<int32_t>(option1));
  if (list->size() == 0) list->reserve(kFirstPairs);
  return list;
}

ItemConstraintList* KeyConstraintTree::GetItemConstraintList(long option1) const {
  auto* result = new ItemConstraintList(option1);
  if (option1 == -1) {
    for (auto const& list : mLists) *result += *list;
  } else if (ItemConstraintList const* list = mLists.Find(static_cast<int32_t>(option1))) {
    *result += *list;
  }
  return result;
}

ConstraintForest::ConstraintForest() {
  for (CachedList& cached : mCache) cached = CachedList{0, 0, nullptr};
}

ConstraintForest::~ConstraintForest() = default;

void ConstraintForest::insert(long key1, long option1, long key2, long option2) {
  insert(key1, option1, ConstraintPair(static_cast<int32_t>(key2), static_cast<int32_t>(option2)));
}

// The list is looked for among those met lately before the trees are searched.
void ConstraintForest::insert(long key1, long option1, ConstraintPair const& pair) {
  int32_t const key = static_cast<int32_t>(key1);
  int32_t const option = static_cast<int32_t>(option1);
  uint32_t const mix = static_cast<uint32_t>(key) * 0x9E3779B1u ^ static_cast<uint32_t>(option) * 0x85EBCA77u;
  CachedList& cached = mCache[(mix ^ (mix >> 16)) % kCachedListCount];
  if (cached.list == nullptr || cached.key1 != key || cached.option1 != option) {
    cached = CachedList{key, option, mTrees.FindOrAdd(key)->ListOf(option1)};
  }
  cached.list->insert(pair);
}

ItemConstraintList* ConstraintForest::GetConstraintList(long key1, long option1) const {
  KeyConstraintTree const* tree = mTrees.Find(static_cast<int32_t>(key1));
  return tree == nullptr ? nullptr : tree->GetItemConstraintList(option1);
}
