// NUVPPD::ParseUIConstraint: the document's constraint and requires lines.
#include "NUVPPD.h"

#include "ConstraintLine.h"

// Parses the line into the chosen forest, both sharing one soup; without forest or soup the line
// is skipped without error.
PPDXErrorObj* NUVPPD::ParseUIConstraint(PPDStream& line, bool requires) {
  ConstraintForest* const forest = requires ? mRequires : mConstraints;
  if (forest == nullptr || mConstraintSoup == nullptr) return nullptr;
  return ParseConstraintLine(*this, line, *mConstraintSoup, *forest);
}
