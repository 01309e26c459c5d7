// PointerList: a doubly linked list of untyped pointers that it never owns, with iterators.
#pragma once

#include <cstdint>

class PNode {
 public:
  // A node holding `data`, unlinked.
  explicit PNode(void const* data = nullptr) : mData(data), mPrevious(nullptr), mNext(nullptr) {}
  virtual ~PNode();

  void const* mData;
  PNode* mPrevious;
  PNode* mNext;
};

class PointerListItr {
 public:
  // An iterator at `node` (null for none).
  explicit PointerListItr(PNode* node = nullptr) : mNode(node) {}
  // The data pointer at the node; null without node or at the end.
  void* operator*() const { return mNode ? const_cast<void*>(mNode->mData) : nullptr; }
  // Moves to the next node (prefix, postfix) or the previous one (--).
  PointerListItr& operator++();
  PointerListItr operator++(int);
  PointerListItr& operator--();
  PointerListItr operator--(int);
  // Node identity.
  bool operator==(PointerListItr const& other) const { return mNode == other.mNode; }
  bool operator!=(PointerListItr const& other) const { return mNode != other.mNode; }
  // The node, for the list's own use.
  PNode* Node() const { return mNode; }

 private:
  PNode* mNode;
};

class ConstPointerListItr {
 public:
  // An iterator at `node` (null for none).
  explicit ConstPointerListItr(PNode const* node = nullptr) : mNode(node) {}
  // The data pointer at the node; null without node or at the end.
  void const* operator*() const { return mNode ? mNode->mData : nullptr; }
  // Moves to the next node (prefix, postfix) or the previous one (--).
  ConstPointerListItr& operator++();
  ConstPointerListItr operator++(int);
  ConstPointerListItr& operator--();
  ConstPointerListItr operator--(int);
  // Node identity.
  bool operator==(ConstPointerListItr const& other) const { return mNode == other.mNode; }
  bool operator!=(ConstPointerListItr const& other) const { return mNode != other.mNode; }

 private:
  PNode const* mNode;
};

class PointerList {
 public:
  // An empty list.
  PointerList();
  // A list of the same pointers in the same order.
  PointerList(PointerList const& other);
  // Empties this list, then copies the other's pointers (nothing for self-assignment).
  PointerList& operator=(PointerList const& other);
  // Frees the nodes, never the data.
  ~PointerList();

  // Iterator at the first element (End() when empty).
  PointerListItr Begin() { return PointerListItr(mHead->mNext); }
  // Iterator at the tail sentinel.
  PointerListItr End() { return PointerListItr(mTail); }
  // The same for a const list.
  ConstPointerListItr Begin() const { return ConstPointerListItr(mHead->mNext); }
  ConstPointerListItr End() const { return ConstPointerListItr(mTail); }

  // The number of elements.
  uint32_t Size() const { return mCount; }
  // True when there is no element.
  bool Empty() const { return mCount == 0; }
  // The first data pointer, or null.
  void* Front() const;
  // The last data pointer, or null.
  void* Back() const;

  // Links a new node with `data` before `position`; returns its iterator.
  PointerListItr InsertBefore(PointerListItr position, void const* data);
  // Appends; returns the new node's iterator.
  PointerListItr PushBack(void const* data) { return InsertBefore(End(), data); }
  // Prepends; returns the new node's iterator.
  PointerListItr PushFront(void const* data) { return InsertBefore(Begin(), data); }
  // Unlinks and deletes the node; returns the iterator after it (Begin() for no node).
  PointerListItr Erase(PointerListItr position);
  // Erases from `first` up to, not including, `last`; returns `last`.
  PointerListItr Erase(PointerListItr first, PointerListItr last);
  // Erases the first element, if any.
  void PopFront();
  // Erases the last element, if any.
  void PopBack();
  // Erases every element.
  void MakeEmpty();

 private:
  uint32_t mCount;
  PNode* mHead;
  PNode* mTail;
};
