// PPDXGroups: a non-owning collection of groups, roll-downs and scroll panes, walked under the display filter.
#pragma once

#include <CoreServices/CoreServices.h>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "CountArray.h"
#include "PointerList.h"

class PPDXGroup;
class Settings;

// Settings items of the collection: the count, then group i under kGroupsFirstId + i.
enum : uint32_t { kGroupsCountTag = 4000 };
enum : int32_t { kGroupsCountId = 4002, kGroupsFirstId = 4001 };

class PPDXGroups {
 public:
  // An empty collection.
  PPDXGroups();
  // Rebuilds the groups from the store (their parents pending by keyword).
  explicit PPDXGroups(Settings& store);
  // Frees the list's nodes, not the groups.
  virtual ~PPDXGroups();

  PPDXGroups(PPDXGroups const&) = delete;
  PPDXGroups& operator=(PPDXGroups const&) = delete;

  // Appends a group and counts it.
  void Add(PPDXGroup* group);
  // Counts every group again by its parent and visible flag as they are now, as if each were
  // added anew; the walk starts over.
  void Recount();
  // True when the collection holds no group, whatever the filter.
  bool Empty() const { return mGroups.Empty(); }
  // The number of groups that the current display filter admits, from the counts taken at Add.
  unsigned long Count() const;
  // The first group the display filter admits, or null.
  PPDXGroup* First();
  // The next group the display filter admits, or null.
  PPDXGroup* Next();
  // The first group whose keyword equals (exact) or contains the text, whatever the filter.
  PPDXGroup* Find(char const* keyword, bool const& exact);
  // Writes the count and every group the filter admits; the first failing status.
  OSStatus Save(Settings& store);

  // False when the store this collection was rebuilt from held other groups than its count says.
  bool RebuiltWhole() const { return mRebuiltWhole; }

 private:
  PPDXGroup* AdmittedFrom(PointerListItr position);

  PointerList mGroups;
  // The first group of each keyword; keys view the groups' own keywords, which never change.
  std::unordered_map<std::string_view, PPDXGroup*> mByKeyword;
  PointerListItr mCursor;
  bool mRebuiltWhole = true;
  CountArray mCounts;
};
