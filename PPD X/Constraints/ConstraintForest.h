// ConstraintForest and KeyConstraintTree: constraint entries by first keyword and first option.
#pragma once

#include <cstdint>

#include "ItemConstraintList.h"
#include "KeyedPointers.h"

class KeyConstraintTree {
 public:
  // The tree of the first keyword with index key.
  explicit KeyConstraintTree(long key);
  virtual ~KeyConstraintTree();

  KeyConstraintTree(KeyConstraintTree const&) = delete;
  KeyConstraintTree& operator=(KeyConstraintTree const&) = delete;

  // Appends the pair to the list of option1.
  void insert(long option1, ConstraintPair const& pair);
  // The list of option1, made when absent; owned by the tree.
  ItemConstraintList* ListOf(long option1);
  // New list (caller deletes) of option1's pairs, or of every option's pairs for -1.
  ItemConstraintList* GetItemConstraintList(long option1) const;
  // The first keyword's index.
  long Key() const { return mKey; }

 private:
  int32_t mKey;
  KeyedPointers<ItemConstraintList> mLists;
  ItemConstraintList* mLastList;  // the list the last pair went to, owned by mLists
};

class ConstraintForest {
 public:
  // An empty forest.
  ConstraintForest();
  virtual ~ConstraintForest();

  ConstraintForest(ConstraintForest const&) = delete;
  ConstraintForest& operator=(ConstraintForest const&) = delete;

  // Stores the entry (key1, option1) -> (key2, option2).
  void insert(long key1, long option1, long key2, long option2);
  void insert(long key1, long option1, ConstraintPair const& pair);
  // New list (caller deletes) for key1 and option1 (-1: all options); null without tree.
  ItemConstraintList* GetConstraintList(long key1, long option1) const;

 private:
  // A list met lately, found again by its two keys without a search; null list when unused.
  struct CachedList {
    int32_t key1;
    int32_t option1;
    ItemConstraintList* list;
  };
  enum { kCachedListCount = 64 };

  KeyedPointers<KeyConstraintTree> mTrees;
  CachedList mCache[kCachedListCount];  // constraint lines mostly come in pairs, each naming the other
};
