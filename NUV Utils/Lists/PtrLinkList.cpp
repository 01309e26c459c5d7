// PtrLinkList, LinkElement_Dual, LinkElementDualIterator: the owning doubly linked list of the panes' items.
#include "PtrLinkList.h"

// Keeps elements in a doubly linked list that owns them, and walks it in either direction. Links
// live in the elements themselves; add appends at the tail, and deleteAll, also run by the
// destructor, frees them. An iterator that steps past either end becomes null and stays null.
LinkElementDualIterator::LinkElementDualIterator(PtrLinkList const& list) : mElement(list.first()) {}

LinkElementDualIterator& LinkElementDualIterator::operator++() {
  if (mElement != nullptr) mElement = mElement->next();
  return *this;
}

LinkElementDualIterator LinkElementDualIterator::operator++(int) {
  LinkElementDualIterator before = *this;
  ++*this;
  return before;
}

LinkElementDualIterator& LinkElementDualIterator::operator--() {
  if (mElement != nullptr) mElement = mElement->prev();
  return *this;
}

LinkElementDualIterator LinkElementDualIterator::operator--(int) {
  LinkElementDualIterator before = *this;
  --*this;
  return before;
}

PtrLinkList::PtrLinkList(LinkElement_Dual* element) {
  if (element != nullptr) mValid = add(element);
}

PtrLinkList::~PtrLinkList() { deleteAll(); }

void PtrLinkList::deleteAll() {
  LinkElement_Dual* element = mFirst;
  while (element != nullptr) {
    // The next link is read first, since it is gone once the element is deleted.
    LinkElement_Dual* next = element->next();
    delete element;
    element = next;
  }
  mFirst = nullptr;
  mLast = nullptr;
  mCount = 0;
  // The cursor could still point at a deleted element.
  mCursor = LinkElementDualIterator();
}

void PtrLinkList::dumpEntireList(char const*) {}

bool PtrLinkList::add(LinkElement_Dual* element) {
  if (element == nullptr) return false;
  // Both links are overwritten, so the element must not already belong to a list.
  element->next() = nullptr;
  element->prev() = mLast;
  if (mLast != nullptr) {
    mLast->next() = element;
  } else {
    mFirst = element;
  }
  mLast = element;
  ++mCount;
  return true;
}

LinkElement_Dual* PtrLinkList::index(uint32_t i) const {
  // Positions count from 0, so with three elements, 2 is the last valid one.
  if (i >= mCount) return nullptr;
  LinkElement_Dual* element = mFirst;
  while (i-- > 0 && element != nullptr) element = element->next();
  return element;
}
