// PPDXRollDown: a group that carries the collection of its member controls.
#pragma once

#include "PPDXGroup.h"

class PPDXControls;

enum : uint32_t { kRollDownMarkTag = 'RlDn' };

class PPDXRollDown : public PPDXGroup {
 public:
  // No keyword, not visible, no controls.
  PPDXRollDown();
  // A roll-down with keyword, translation and visible flag, and no controls.
  PPDXRollDown(char const* keyword, __CFString const* translation, bool const& visible);
  // A roll-down read from the store, with no controls.
  PPDXRollDown(Settings& store, long const& id);
  ~PPDXRollDown() override;

  // The element's items and the roll-down mark.
  OSStatus Save(Settings& store, long const& id) override;
  // The member controls (owned collection, controls not owned).
  PPDXControls* Controls() const { return mControls; }

 private:
  PPDXControls* mControls;
};
