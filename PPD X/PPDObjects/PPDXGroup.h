// PPDXGroup: a plain group of controls.
#pragma once

#include "PPDXElement.h"

enum : uint32_t { kGroupMarkTag = 'gGrp' };

class PPDXGroup : public PPDXElement {
 public:
  // No keyword, no translation, not visible, no parent.
  PPDXGroup();
  // A group with keyword, translation and visible flag.
  PPDXGroup(char const* keyword, __CFString const* translation, bool const& visible);
  // A group read from the store.
  PPDXGroup(Settings& store, long const& id);
  ~PPDXGroup() override;

  // The element's items and the group mark.
  OSStatus Save(Settings& store, long const& id) override;

 protected:
  // The element's items, then a one-byte item of `markTag`.
  OSStatus SaveWithMark(Settings& store, long const& id, uint32_t markTag);
};
