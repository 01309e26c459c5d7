// OwnedPointerList: a PointerList whose objects are deleted with it unless handed over.
#pragma once

#include "PointerList.h"

template <typename T>
class OwnedPointerList {
 public:
  OwnedPointerList() = default;
  ~OwnedPointerList() { DeleteAll(); }
  OwnedPointerList(OwnedPointerList const&) = delete;
  OwnedPointerList& operator=(OwnedPointerList const&) = delete;

  // The list, for calls that take a PointerList&.
  PointerList& List() { return mList; }
  // Appends an object the list then owns.
  void Add(T* object) { mList.PushBack(object); }
  // Deletes every object and empties the list.
  void DeleteAll() {
    for (PointerListItr it = mList.Begin(); it != mList.End(); ++it) delete static_cast<T*>(*it);
    mList.MakeEmpty();
  }

 private:
  PointerList mList;
};
