// PPDXScrollPane: a group that carries the collection of its roll-downs.
#pragma once

#include "PPDXGroup.h"

class PPDXGroups;

enum : uint32_t { kScrollPaneMarkTag = 'ScPn' };

class PPDXScrollPane : public PPDXGroup {
 public:
  // No keyword, not visible, no roll-downs.
  PPDXScrollPane();
  // A scroll pane with keyword, translation and visible flag, and no roll-downs.
  PPDXScrollPane(char const* keyword, __CFString const* translation, bool const& visible);
  // A scroll pane read from the store, with no roll-downs.
  PPDXScrollPane(Settings& store, long const& id);
  ~PPDXScrollPane() override;

  // The element's items and the scroll pane mark.
  OSStatus Save(Settings& store, long const& id) override;
  // The roll-downs (owned collection, roll-downs not owned).
  PPDXGroups* RollDowns() const { return mRollDowns; }

 private:
  PPDXGroups* mRollDowns;
};
