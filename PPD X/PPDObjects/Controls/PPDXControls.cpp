// PPDXControls: kind lists, display-filtered walks, look-ups, and save/rebuild of all controls.
#include "PPDXControls.h"

#include <memory>
#include <typeinfo>

#include "CString.h"
#include "NUVPPD.h"
#include "PPDXBooleanControl.h"
#include "PPDXJobNote.h"
#include "PPDXPopupControl.h"
#include "PPDXRangeControl.h"
#include "PPDXSpecialOption.h"
#include "Settings.h"
#include "StoredCount.h"
#include "SettingsStrings.h"

namespace {

// Keeps a document's controls in one vector in the order they were added, and chains those of the
// same kind through it by index. Controls come in through Add or are rebuilt from a store, and
// both paths end in Append, which also raises the kind's counters. The walk over all controls
// obeys the process-wide display filter, while the walks of one kind do not. Find, Save and
// Restore run on the filtered walk and share its single cursor, so none of them may be called
// inside a loop over that walk.
constexpr unsigned long kCountTag = 5000;
// The second control is stored under id 5002 as well; the count is kept apart from it by its tag.
constexpr long kCountId = 5002;
constexpr long kFirstControlId = 5001;
constexpr unsigned long kHeaderTag = 1000;
constexpr long kLanguageEncodingId = 1007;

// RebuildControl switches over these markers and takes the last one as its default. A marker added
// here needs its own case there, or its controls would be rebuilt as special options.
unsigned long const kMarkers[] = {'BlnC', 'JbNt', 'PopC', 'RngC', 'soCN'};

size_t const kMarkerCount = sizeof kMarkers / sizeof kMarkers[0];

bool HasStoredControl(Settings& store, long id) { return store.FirstHeld(kMarkers, kMarkerCount, id) < kMarkerCount; }

// The control stored under id, made by the kind its marker names; null without marker.
PPDXControl* RebuildControl(Settings& store, long id, CString* languageEncoding) {
  // FirstHeld gives an index into kMarkers, or kMarkerCount when the id holds none of them.
  size_t const held = store.FirstHeld(kMarkers, kMarkerCount, id);
  if (held == kMarkerCount) return nullptr;
  switch (kMarkers[held]) {
    case 'BlnC':
      return new PPDXBooleanControl(store, id);
    case 'JbNt':
      return new PPDXJobNote(store, id, languageEncoding);
    case 'PopC':
      return new PPDXPopupControl(store, id);
    case 'RngC':
      return new PPDXRangeControl(store, id);
    default:
      return new PPDXSpecialOption(store, id);
  }
}

// The class whose controls a control type names; null for a type without a kind list.
std::type_info const* ClassNamedBy(CNTL_TYPE type) {
  switch (type) {
    case kCntlJobNote:
      return &typeid(PPDXJobNote);
    case kCntlBoolean:
      return &typeid(PPDXBooleanControl);
    case kCntlPopup:
      return &typeid(PPDXPopupControl);
    case kCntlRange:
      return &typeid(PPDXRangeControl);
    case kCntlSpecialOption:
      return &typeid(PPDXSpecialOption);
    default:
      return nullptr;
  }
}

}  // namespace

PPDXControl* PPDXControls::First(KindList& list) {
  // On an empty list, first is kNoEntry, so the size has to be tested before at is used as an
  // index.
  list.cursor = 0;
  list.at = list.first;
  return list.size == 0 ? nullptr : mAll[list.at].control;
}

PPDXControl* PPDXControls::Next(KindList& list) {
  // The cursor stops at size, so calls after the end keep returning null and never follow
  // kNoEntry.
  if (list.cursor < list.size) {
    ++list.cursor;
    list.at = list.cursor < list.size ? mAll[list.at].nextOfKind : kNoEntry;
  }
  return list.cursor < list.size ? mAll[list.at].control : nullptr;
}

// Follows the chain without touching the walk's cursor, so it can be called in the middle of a
// walk over the same kind. Hidden controls are found too.
PPDXControl* PPDXControls::Find(KindList const& list, char const* keyword, bool exact) const {
  if (keyword == nullptr) return nullptr;
  for (uint32_t index = list.first; index != kNoEntry; index = mAll[index].nextOfKind) {
    PPDXControl* const control = mAll[index].control;
    if (control->KeywordMatches(keyword, exact)) return control;
  }
  return nullptr;
}

PPDXControls::PPDXControls() = default;

PPDXControls::PPDXControls(Settings& store) {
  // With a count of 3, the ids 5001 to 5003 are rebuilt and 5004 must hold no control. A control
  // found there means the count is too low.
  long const count = store.StoredCount(kCountTag, kCountId);
  // A count that disagrees with the controls stored would rebuild a document that lacks some.
  mRebuiltWhole =
      ExactStoredCount(store, kCountTag, kCountId) == count && !HasStoredControl(store, kFirstControlId + count);
  if (count == 0) return;
  // The encoding is freed when this constructor ends; job notes are handed only a plain pointer to
  // it.
  std::unique_ptr<CString> encoding(GetSettingsString(store, kHeaderTag, kLanguageEncodingId));
  mAll.reserve(static_cast<size_t>(count));  // never above the store's item count
  for (long i = 0; i < count; ++i) {
    PPDXControl* control = RebuildControl(store, kFirstControlId + i, encoding.get());
    // Only a popup's marker makes a popup.
    PPDXPopupControl* popup =
        control && control->Type() == kCntlPopup ? static_cast<PPDXPopupControl*>(control) : nullptr;
    // A control that fails clears the flag but does not end the loop, so the ones after it are
    // still rebuilt.
    if (!control || (popup && !popup->StoredItemsWhole())) mRebuiltWhole = false;
    // A rebuilt control is of exactly the class its marker names, so its type names its list.
    if (control) Append(control, ListOfType(control->Type()));
  }
}

// The controls themselves are not deleted here; their owner has to do that.
PPDXControls::~PPDXControls() = default;

void PPDXControls::Add(PPDXControl* control) {
  if (control == nullptr) return;
  // Kinds are told apart by dynamic type: a float range is no range here. A control of exactly
  // the class its type names is filed at once; any other one is tried class by class.
  KindList* list = ListNamedByType(control);
  // An object of a class derived from a kind's class fails the exact test and is filed here
  // through its base class.
  if (list == nullptr) list = ListOfClass(control);
  Append(control, list);
}

// Entries refer to each other by index rather than by pointer, so the chains survive when mAll
// grows and moves. A control without a list is still met by the filtered walk, but by no kind's
// search or counter.
void PPDXControls::Append(PPDXControl* control, KindList* list) {
  uint32_t const index = static_cast<uint32_t>(mAll.size());
  mAll.push_back(Entry{control, kNoEntry});
  if (list == nullptr) return;
  // An empty kind gets its first entry; otherwise the former last entry is linked to the new one.
  // Both need the old value of last, which is therefore replaced afterwards.
  if (list->last == kNoEntry) {
    list->first = index;
  } else {
    mAll[list->last].nextOfKind = index;
  }
  list->last = index;
  // A walk that stands past the end stands on the control appended.
  if (list->cursor == list->size) list->at = index;
  // Raised only after the test above, which recognises a finished walk by its cursor being equal
  // to the old size.
  ++list->size;
  Increment(control, list->counts);
}

// Counters are otherwise raised only when a control is appended, so they go stale when a control's
// parent or visible flag changes later. The chains stay as they are: a control is not moved to
// another kind.
void PPDXControls::Recount() {
  mCursor = 0;
  mRebuiltWhole = true;
  for (KindList* list : {&mPopups, &mBooleans, &mRanges, &mJobNotes, &mSpecialOptions}) {
    list->cursor = 0;
    list->at = list->first;
    list->counts = CountArray();
    for (uint32_t index = list->first; index != kNoEntry; index = mAll[index].nextOfKind) {
      Increment(mAll[index].control, list->counts);
    }
  }
}

// The first cast that succeeds decides, so the order would matter for a class that derives from
// another one tested here.
PPDXControls::KindList* PPDXControls::ListOfClass(PPDXControl* control) {
  if (dynamic_cast<PPDXJobNote*>(control)) return &mJobNotes;
  if (dynamic_cast<PPDXBooleanControl*>(control)) return &mBooleans;
  if (dynamic_cast<PPDXPopupControl*>(control)) return &mPopups;
  if (dynamic_cast<PPDXRangeControl*>(control)) return &mRanges;
  if (dynamic_cast<PPDXSpecialOption*>(control)) return &mSpecialOptions;
  return nullptr;
}

PPDXControls::KindList* PPDXControls::ListNamedByType(PPDXControl* control) {
  std::type_info const* const named = ClassNamedBy(control->Type());
  // The typeid comparison demands the very class. A control whose type names one kind while its
  // class is another gets null here, and Add falls back to the casts.
  return named != nullptr && *named == typeid(*control) ? ListOfType(control->Type()) : nullptr;
}

PPDXControls::KindList* PPDXControls::ListOfType(CNTL_TYPE type) {
  switch (type) {
    case kCntlJobNote:
      return &mJobNotes;
    case kCntlBoolean:
      return &mBooleans;
    case kCntlPopup:
      return &mPopups;
    case kCntlRange:
      return &mRanges;
    case kCntlSpecialOption:
      return &mSpecialOptions;
    default:
      return nullptr;
  }
}

void PPDXControls::Increment(PPDXControl* control, CountArray& counts) {
  if (control != nullptr) counts.Add(*control);
}

// The filter is read on each call, so the same counters can give another number once the display
// options change.
long PPDXControls::Count(CountArray const& counts) { return counts.Admitted(NUVPPD::Options()); }

// These two count under a fixed filter without touching the process-wide one.
long PPDXControls::JobNoteCount() const { return mJobNotes.counts.Admitted(kDisplayVisible); }

long PPDXControls::SpecialOptionsCount() const { return mSpecialOptions.counts.Admitted(kDisplayAll); }

// Mixes two filters: the first three counts follow the current display options, the job notes are
// those visible. Special options are left out, so this need not equal the number of controls the
// filtered walk returns.
long PPDXControls::ControlCount() const { return PopupCount() + BooleanCount() + RangeCount() + JobNoteCount(); }

bool PPDXControls::Empty() const { return NoPopups() && NoBooleanControls() && NoRangeControls() && NoJobNotes(); }

// Leaves mCursor on the control returned, or at mAll.size() when none is left, in which case type
// keeps its old value. The filter is read anew on each call, so a change during a walk takes
// effect at the next step.
PPDXControl* PPDXControls::WalkFrom(size_t index, CNTL_TYPE& type) {
  _DISPLAY_OPTIONS_ const filter = NUVPPD::Options();
  for (mCursor = index; mCursor < mAll.size(); ++mCursor) {
    PPDXControl* const control = mAll[mCursor].control;
    if (control != nullptr && control->OkayToDisplay(filter)) {
      type = control->Type();
      return control;
    }
  }
  return nullptr;
}

PPDXControl* PPDXControls::First(CNTL_TYPE& type) { return WalkFrom(0, type); }

// The test keeps the cursor at the end once the walk is over; a new walk has to begin with First.
PPDXControl* PPDXControls::Next(CNTL_TYPE& type) {
  return mCursor < mAll.size() ? WalkFrom(mCursor + 1, type) : nullptr;
}

// The static casts in these walks, and in the searches by kind below, rely on the filing: a list
// must hold only controls of its own class or of one derived from it.
PPDXPopupControl* PPDXControls::FirstPopupControl() { return static_cast<PPDXPopupControl*>(First(mPopups)); }
PPDXPopupControl* PPDXControls::NextPopupControl() { return static_cast<PPDXPopupControl*>(Next(mPopups)); }
PPDXBooleanControl* PPDXControls::FirstBooleanControl() { return static_cast<PPDXBooleanControl*>(First(mBooleans)); }
PPDXBooleanControl* PPDXControls::NextBooleanControl() { return static_cast<PPDXBooleanControl*>(Next(mBooleans)); }
PPDXRangeControl* PPDXControls::FirstRangeControl() { return static_cast<PPDXRangeControl*>(First(mRanges)); }
PPDXRangeControl* PPDXControls::NextRangeControl() { return static_cast<PPDXRangeControl*>(Next(mRanges)); }
PPDXJobNote* PPDXControls::FirstJobNote() { return static_cast<PPDXJobNote*>(First(mJobNotes)); }
PPDXJobNote* PPDXControls::NextJobNote() { return static_cast<PPDXJobNote*>(Next(mJobNotes)); }
PPDXSpecialOption* PPDXControls::FirstSpecialOption() {
  return static_cast<PPDXSpecialOption*>(First(mSpecialOptions));
}
PPDXSpecialOption* PPDXControls::NextSpecialOption() { return static_cast<PPDXSpecialOption*>(Next(mSpecialOptions)); }

PPDXControl* PPDXControls::Find(char const* keyword, CNTL_TYPE& type, bool const& exact) {
  if (keyword == nullptr) return nullptr;
  // The walk reports into a local variable, so the caller's type changes only on a match. The
  // cursor stays on the match, and a following Next goes on behind it.
  CNTL_TYPE found = kCntlNone;
  for (PPDXControl* control = First(found); control != nullptr; control = Next(found)) {
    if (control->KeywordMatches(keyword, exact)) {
      type = found;
      return control;
    }
  }
  return nullptr;
}

PPDXPopupControl* PPDXControls::FindPopup(char const* keyword, bool const& exact) {
  return static_cast<PPDXPopupControl*>(Find(mPopups, keyword, exact));
}
PPDXBooleanControl* PPDXControls::FindBoolean(char const* keyword, bool const& exact) {
  return static_cast<PPDXBooleanControl*>(Find(mBooleans, keyword, exact));
}
PPDXRangeControl* PPDXControls::FindRangeControl(char const* keyword, bool const& exact) {
  return static_cast<PPDXRangeControl*>(Find(mRanges, keyword, exact));
}
PPDXJobNote* PPDXControls::FindJobNote(char const* keyword, bool const& exact) {
  return static_cast<PPDXJobNote*>(Find(mJobNotes, keyword, exact));
}
PPDXSpecialOption* PPDXControls::FindSpecialOption(char const* keyword, bool const& exact) {
  return static_cast<PPDXSpecialOption*>(Find(mSpecialOptions, keyword, exact));
}

OSStatus PPDXControls::Save(Settings& store) {
  OSStatus status = store.AddInt32(kCountTag, kCountId, static_cast<int32_t>(mAll.size()));
  if (status != noErr) return status;
  // Ids are given by position in the filtered walk, not in mAll: the third control the filter
  // admits gets 5003.
  long id = kFirstControlId;
  CNTL_TYPE type = kCntlNone;
  for (PPDXControl* control = First(type); control != nullptr; control = Next(type)) {
    // The first failure ends the loop, and what was written before it is not taken back.
    status = control->Save(store, id++);
    if (status != noErr) break;
  }
  return status;
}

OSStatus PPDXControls::Restore(Settings& store) {
  // Counts ids exactly as Save does. The filter and the order of the controls must be the same as
  // when saving, or a control would read the items of another one.
  long id = kFirstControlId;
  CNTL_TYPE type = kCntlNone;
  for (PPDXControl* control = First(type); control != nullptr; control = Next(type)) {
    OSStatus const status = control->Restore(store, id++);
    // Controls restored before a failure keep their new values; the later ones are left as they
    // were.
    if (status != noErr) return status;
  }
  return noErr;
}
