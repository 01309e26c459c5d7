// PPDXGroups: groups in the order added, walked under the display filter, saved and rebuilt.
#include "PPDXGroups.h"

#include <new>

#include "NUVPPD.h"
#include "PPDXGroup.h"
#include "PPDXRollDown.h"
#include "PPDXScrollPane.h"
#include "Settings.h"
#include "StoredCount.h"

namespace {

// The marks of the group kinds, in the order they are told apart.
unsigned long const kGroupMarks[] = {kGroupMarkTag, kRollDownMarkTag, kScrollPaneMarkTag};
// FirstHeld gives the position of the mark it finds, and this count itself when it finds none.
size_t const kGroupMarkCount = sizeof kGroupMarks / sizeof kGroupMarks[0];

// The group kind whose mark the store holds under `id`, made from the store; null when none.
PPDXGroup* MakeStoredGroup(Settings& store, long id) {
  // The case numbers are positions in kGroupMarks, so a kind added or moved there needs the same
  // change here.
  switch (store.FirstHeld(kGroupMarks, kGroupMarkCount, id)) {
    case 0:
      return new (std::nothrow) PPDXGroup(store, id);
    case 1:
      return new (std::nothrow) PPDXRollDown(store, id);
    case 2:
      return new (std::nothrow) PPDXScrollPane(store, id);
    default:
      return nullptr;
  }
}

}  // namespace

PPDXGroups::PPDXGroups() : mGroups(), mCursor(mGroups.Begin()), mCounts() {}

PPDXGroups::PPDXGroups(Settings& store) : PPDXGroups() {
  long const count = store.StoredCount(kGroupsCountTag, kGroupsCountId);
  // With a count of 3 the groups lie under 4001 to 4003, and 4004 is the id checked for a surplus
  // mark. The count's own id, 4002, is also the second group's; the tags keep the two apart.
  long const beyond = kGroupsFirstId + count;
  mRebuiltWhole = ExactStoredCount(store, kGroupsCountTag, kGroupsCountId) == count &&
                  store.FirstHeld(kGroupMarks, kGroupMarkCount, beyond) == kGroupMarkCount;
  for (long i = 0; i < count; ++i) {
    PPDXGroup* group = MakeStoredGroup(store, kGroupsFirstId + i);
    if (group != nullptr)
      Add(group);
    else
      mRebuiltWhole = false;
  }
}

PPDXGroups::~PPDXGroups() = default;

// A null group is ignored. Where two groups share a keyword, emplace leaves the first in place,
// which keeps exact lookups in step with list order. The counts use the group's parent and visible
// flag as they are now, so a later change needs Recount.
void PPDXGroups::Add(PPDXGroup* group) {
  if (group == nullptr) return;
  mGroups.PushBack(group);
  if (char const* keyword = group->Keyword()) mByKeyword.emplace(keyword, group);
  mCounts.Add(*group);
}

void PPDXGroups::Recount() {
  mCursor = mGroups.Begin();
  mRebuiltWhole = true;
  mCounts = CountArray();
  for (PointerListItr it = mGroups.Begin(); it != mGroups.End(); ++it) mCounts.Add(*static_cast<PPDXGroup*>(*it));
}

unsigned long PPDXGroups::Count() const { return static_cast<unsigned long>(mCounts.Admitted(NUVPPD::Options())); }

PPDXGroup* PPDXGroups::AdmittedFrom(PointerListItr position) {
  _DISPLAY_OPTIONS_ options = NUVPPD::Options();
  // The cursor is left on the group returned, or at the end, and that is where Next picks up.
  for (mCursor = position; mCursor != mGroups.End(); ++mCursor) {
    PPDXGroup* group = static_cast<PPDXGroup*>(*mCursor);
    if (group != nullptr && group->OkayToDisplay(options)) return group;
  }
  return nullptr;
}

PPDXGroup* PPDXGroups::First() { return AdmittedFrom(mGroups.Begin()); }

PPDXGroup* PPDXGroups::Next() {
  if (mCursor == mGroups.End() || mCursor.Node() == nullptr) return nullptr;
  PointerListItr next = mCursor;
  return AdmittedFrom(++next);
}

PPDXGroup* PPDXGroups::Find(char const* keyword, bool const& exact) {
  if (keyword == nullptr) return nullptr;
  // Equal keywords come from the map; a partial match has to walk the list, where the first in
  // order wins.
  if (exact) {
    auto const found = mByKeyword.find(keyword);
    return found == mByKeyword.end() ? nullptr : found->second;
  }
  for (PointerListItr it = mGroups.Begin(); it != mGroups.End(); ++it) {
    PPDXGroup* group = static_cast<PPDXGroup*>(*it);
    if (group != nullptr && group->KeywordMatches(keyword, exact)) return group;
  }
  return nullptr;
}

OSStatus PPDXGroups::Save(Settings& store) {
  OSStatus status = store.AddInt32(kGroupsCountTag, kGroupsCountId, static_cast<int32_t>(mGroups.Size()));
  if (status != noErr) return status;
  long id = kGroupsFirstId;
  // First and Next move the collection's one cursor, so saving ends whatever walk a caller had
  // under way.
  for (PPDXGroup* group = First(); group != nullptr; group = Next()) {
    status = group->Save(store, id++);
    if (status != noErr) return status;
  }
  return status;
}
