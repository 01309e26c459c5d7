// PPDItemList and BookletMakerPPDItemList: searches over the items and the paper source roll-down's list.
#include "PPDItemList.h"

#include <cstring>

#include "DisplayOptionsScope.h"
#include "NUVPPD.h"
#include "PPDControlItems.h"
#include "PPDXControls.h"
#include "PPDXGroups.h"
#include "PPDXRollDown.h"

namespace {

// Builds an owning list with one item per control of the paper source roll-down and searches it by
// display name or keyword. Construction with a document and `build`, or a later
// rebuildFeatureList, runs initialize, which picks the item class from each control's type. setPPD
// only swaps the document and empties the list, so rebuildFeatureList has to follow to fill it.
// getFirstFeature restarts the member cursor that getNextFeature advances, while the searches use
// iterators of their own.
bool SameText(char const* a, char const* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

char const kPaperSourceGroup[] = "TPPaperSource";

}  // namespace

PPDItem* PPDItemList::findByItemName(char const* name) {
  for (LinkElementDualIterator it(items()); it.element() != nullptr; ++it) {
    auto item = static_cast<PPDItem*>(it.element());
    // Null never matches, not even another null, so an item without a name is passed over.
    if (SameText(item->getFeatureDisplayName(), name)) return item;
  }
  return nullptr;
}

PPDItem* PPDItemList::findByKeyword(char const* keyword) {
  for (LinkElementDualIterator it(items()); it.element() != nullptr; ++it) {
    auto item = static_cast<PPDItem*>(it.element());
    if (SameText(item->getFeatureKeyword(), keyword)) return item;
  }
  return nullptr;
}

bool PPDItemList::featureIsAvailable(char const* keyword) { return findByKeyword(keyword) != nullptr; }

bool PPDItemList::isValid() { return mValid; }

char const* PPDItemList::Keyword(char const* keyword) { return keyword; }

bool PPDItemList::saveSettings() { return true; }

bool PPDItemList::restoreSettings() { return false; }

BookletMakerPPDItemList::BookletMakerPPDItemList(NUVPPD* ppd, bool build) : mPPD(ppd) {
  // Inside a constructor this call reaches this class's initialize, even if a derived class
  // overrides it.
  if (mPPD != nullptr && build) mValid = initialize();
}

bool BookletMakerPPDItemList::setToDefaults() {
  for (LinkElementDualIterator it(items()); it.element() != nullptr; ++it) {
    auto item = static_cast<PPDItem*>(it.element());
    item->setValue(item->getDefaultValue());
  }
  return true;
}

bool BookletMakerPPDItemList::isValid() { return mValid; }

bool BookletMakerPPDItemList::initialize() {
  PPDXGroups* groups = mPPD != nullptr ? mPPD->GetGroups() : nullptr;
  if (groups == nullptr) return false;
  PPDXGroup* group = groups->Find(kPaperSourceGroup, true);
  // Gives null both for a missing group and for a group that is not a roll-down.
  auto rollDown = dynamic_cast<PPDXRollDown*>(group);
  if (rollDown == nullptr || rollDown->Controls() == nullptr) return false;

  // Every member counts here, hidden ones and orphans included.
  DisplayOptionsScope allElements(kDisplayAll);
  mValid = true;
  // First and Next report each control's kind through this variable, and the switch relies on it.
  CNTL_TYPE type = kCntlNone;
  for (PPDXControl* control = rollDown->Controls()->First(type); control != nullptr;
       control = rollDown->Controls()->Next(type)) {
    PPDItem* item = nullptr;
    switch (type) {
      case kCntlBoolean:
        item = new BooleanControlItem(control);
        break;
      case kCntlPopup:
        item = new PopupControlItem(control);
        break;
      case kCntlRange:
        item = new RangeControlItem(control);
        break;
      default:
        // A control of another kind stops the build. Items added before it stay: two popups
        // followed by such a control leave two items and an invalid list.
        mValid = false;
        return mValid;
    }
    addItem(item);
  }
  return mValid;
}

void BookletMakerPPDItemList::setPPD(NUVPPD* ppd) {
  mPPD = ppd;
  // The items point at controls of the previous document, so they are dropped with it.
  resetFeatureList();
}

bool BookletMakerPPDItemList::rebuildFeatureList() { return initialize(); }

void BookletMakerPPDItemList::resetFeatureList() { deleteItems(); }

long BookletMakerPPDItemList::reportError(long, char const*) { return 0; }

PPDItem* BookletMakerPPDItemList::getFirstFeature() {
  mCursor = LinkElementDualIterator(items());
  return static_cast<PPDItem*>(mCursor.element());
}

PPDItem* BookletMakerPPDItemList::getNextFeature() {
  ++mCursor;
  return static_cast<PPDItem*>(mCursor.element());
}
