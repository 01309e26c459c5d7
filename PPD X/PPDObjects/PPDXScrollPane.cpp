// PPDXScrollPane: a group with its own (non-owning) collection of roll-downs.
#include "PPDXScrollPane.h"

#include "PPDXGroups.h"

// Owns an empty groups collection from construction to destruction; since saving stores only the
// element's items and the pane's mark, a pane read back has no roll-downs until they are added
// again.
PPDXScrollPane::PPDXScrollPane() : mRollDowns(new PPDXGroups) {}

PPDXScrollPane::PPDXScrollPane(char const* keyword, CFStringRef translation, bool const& visible)
    : PPDXGroup(keyword, translation, visible), mRollDowns(new PPDXGroups) {}

PPDXScrollPane::PPDXScrollPane(Settings& store, long const& id) : PPDXGroup(store, id), mRollDowns(new PPDXGroups) {}

PPDXScrollPane::~PPDXScrollPane() { delete mRollDowns; }

OSStatus PPDXScrollPane::Save(Settings& store, long const& id) { return SaveWithMark(store, id, kScrollPaneMarkTag); }
