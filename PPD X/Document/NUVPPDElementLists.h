// Snapshots of a document's collections, for walks that delete or re-file what they visit.
#pragma once

#include <vector>

#include "PPDXControls.h"
#include "PPDXGroups.h"
#include "PPDXProperties.h"

// Every page of the collection in order (as the current display options admit them).
inline std::vector<PPDXProperty*> AllPages(PPDXProperties& pages) {
  std::vector<PPDXProperty*> all;
  for (PPDXProperty* page = pages.First(); page; page = pages.Next()) all.push_back(page);
  return all;
}

// Every group element of the collection in order.
inline std::vector<PPDXGroup*> AllGroups(PPDXGroups& groups) {
  std::vector<PPDXGroup*> all;
  for (PPDXGroup* group = groups.First(); group; group = groups.Next()) all.push_back(group);
  return all;
}

// Every control of the collection in order.
inline std::vector<PPDXControl*> AllControls(PPDXControls& controls) {
  std::vector<PPDXControl*> all;
  CNTL_TYPE type;
  for (PPDXControl* control = controls.First(type); control; control = controls.Next(type)) all.push_back(control);
  return all;
}
