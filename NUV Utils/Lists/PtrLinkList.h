// PtrLinkList, LinkElement_Dual, LinkElementDualIterator: the owning doubly linked list of the panes' items.
#pragma once

#include <cstdint>

// The base of every list element.
class LinkElement_Dual {
 public:
  LinkElement_Dual() = default;
  virtual ~LinkElement_Dual() = default;
  LinkElement_Dual(LinkElement_Dual const&) = delete;
  LinkElement_Dual& operator=(LinkElement_Dual const&) = delete;

  // The links, for the list and its callers to read and write.
  LinkElement_Dual*& next() { return mNext; }
  LinkElement_Dual*& prev() { return mPrev; }

 private:
  LinkElement_Dual* mNext = nullptr;
  LinkElement_Dual* mPrev = nullptr;
};

class PtrLinkList;

// A cursor over a list's elements; stays at null once past either end.
class LinkElementDualIterator {
 public:
  LinkElementDualIterator() = default;
  explicit LinkElementDualIterator(PtrLinkList const& list);

  LinkElement_Dual* element() const { return mElement; }
  LinkElementDualIterator& operator++();
  LinkElementDualIterator operator++(int);
  LinkElementDualIterator& operator--();
  LinkElementDualIterator operator--(int);
  bool operator==(LinkElementDualIterator const& other) const { return mElement == other.mElement; }
  bool operator!=(LinkElementDualIterator const& other) const { return mElement != other.mElement; }

 private:
  LinkElement_Dual* mElement = nullptr;
};

// An owning doubly linked list: its destructor deletes every element, first to last.
class PtrLinkList {
 public:
  // An empty list; with an element, the list holding it.
  explicit PtrLinkList(LinkElement_Dual* element = nullptr);
  virtual ~PtrLinkList();
  PtrLinkList(PtrLinkList const&) = delete;
  PtrLinkList& operator=(PtrLinkList const&) = delete;

  // Does nothing; kept for subclasses that trace their lists.
  virtual void dumpEntireList(char const* label);

  // Appends an element the list then owns; false for null.
  bool add(LinkElement_Dual* element);
  LinkElement_Dual* first() const { return mFirst; }
  uint32_t count() const { return mCount; }
  // The element at 0-based position i, or null.
  LinkElement_Dual* index(uint32_t i) const;
  // Deletes every element, first to last, and leaves the list empty (and its cursor at none).
  void deleteAll();
  bool Valid() const { return mValid; }

 protected:
  LinkElementDualIterator mCursor;

 private:
  LinkElement_Dual* mFirst = nullptr;
  LinkElement_Dual* mLast = nullptr;
  uint32_t mCount = 0;
  bool mValid = true;
};
