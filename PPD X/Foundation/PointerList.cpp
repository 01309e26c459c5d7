// PointerList: sentinel-bounded doubly linked list of pointers it never owns.
#include "PointerList.h"

// Keeps untyped pointers in a doubly linked chain between two sentinel nodes that live as long as
// the list, so linking and unlinking need no special case at either end. Insertions go through
// InsertBefore and removals through the one-position Erase, which keep mCount in step with the
// links. Iterators are bare node pointers, so erasing an element invalidates the iterators at it
// and leaves the others usable.
PNode::~PNode() {
  mPrevious = nullptr;
  mNext = nullptr;
}

PointerListItr& PointerListItr::operator++() {
  // Stepping on from the tail sentinel gives null, and a null iterator then stays null.
  if (mNode) mNode = mNode->mNext;
  return *this;
}

PointerListItr PointerListItr::operator++(int) {
  PointerListItr before = *this;
  ++*this;
  return before;
}

PointerListItr& PointerListItr::operator--() {
  if (mNode) mNode = mNode->mPrevious;
  return *this;
}

PointerListItr PointerListItr::operator--(int) {
  PointerListItr before = *this;
  --*this;
  return before;
}

ConstPointerListItr& ConstPointerListItr::operator++() {
  if (mNode) mNode = mNode->mNext;
  return *this;
}

ConstPointerListItr ConstPointerListItr::operator++(int) {
  ConstPointerListItr before = *this;
  ++*this;
  return before;
}

ConstPointerListItr& ConstPointerListItr::operator--() {
  if (mNode) mNode = mNode->mPrevious;
  return *this;
}

ConstPointerListItr ConstPointerListItr::operator--(int) {
  ConstPointerListItr before = *this;
  --*this;
  return before;
}

PointerList::PointerList() : mCount(0), mHead(new PNode), mTail(new PNode) {
  mHead->mNext = mTail;
  mTail->mPrevious = mHead;
}

PointerList::PointerList(PointerList const& other) : PointerList() {
  for (ConstPointerListItr it = other.Begin(); it != other.End(); ++it) PushBack(*it);
}

PointerList& PointerList::operator=(PointerList const& other) {
  // Without this test, MakeEmpty would erase the very elements about to be copied.
  if (this == &other) return *this;
  MakeEmpty();
  for (ConstPointerListItr it = other.Begin(); it != other.End(); ++it) PushBack(*it);
  return *this;
}

PointerList::~PointerList() {
  MakeEmpty();
  delete mHead;
  delete mTail;
}

void* PointerList::Front() const { return mCount ? const_cast<void*>(mHead->mNext->mData) : nullptr; }

void* PointerList::Back() const { return mCount ? const_cast<void*>(mTail->mPrevious->mData) : nullptr; }

PointerListItr PointerList::InsertBefore(PointerListItr position, void const* data) {
  PNode* next = position.Node();
  // Nothing may precede the head sentinel, whose mPrevious is null, so that position and a null
  // one append instead.
  if (next == nullptr || next == mHead) next = mTail;
  PNode* node = new PNode(data);
  node->mPrevious = next->mPrevious;
  node->mNext = next;
  // The old predecessor is reached through next->mPrevious, so this must come before the line that
  // overwrites it.
  next->mPrevious->mNext = node;
  next->mPrevious = node;
  ++mCount;
  return PointerListItr(node);
}

PointerListItr PointerList::Erase(PointerListItr position) {
  PNode* node = position.Node();
  // The sentinels are never deleted; the other methods follow their links without a null check.
  if (node == nullptr || node == mHead || node == mTail) return Begin();
  PNode* next = node->mNext;
  node->mPrevious->mNext = next;
  next->mPrevious = node->mPrevious;
  delete node;
  --mCount;
  return PointerListItr(next);
}

PointerListItr PointerList::Erase(PointerListItr first, PointerListItr last) {
  while (first != last && first.Node() != nullptr && first.Node() != mTail) first = Erase(first);
  // The loop also ends at the tail, so a `last` lying before `first` erases everything from
  // `first` on.
  return last;
}

void PointerList::PopFront() {
  if (mCount) Erase(Begin());
}

void PointerList::PopBack() {
  if (mCount) Erase(PointerListItr(mTail->mPrevious));
}

void PointerList::MakeEmpty() {
  while (mCount) PopFront();
}
