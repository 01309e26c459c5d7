// PPDXControls: the ordered, non-owning collection of a document's controls, by kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CountArray.h"
#include "PPDXControl.h"

class PPDXBooleanControl;
class PPDXJobNote;
class PPDXPopupControl;
class PPDXRangeControl;
class PPDXSpecialOption;

class PPDXControls {
 public:
  // Empty lists, counters 0.
  PPDXControls();
  // Rebuilds the collection and its controls (which the caller then owns) from a store.
  explicit PPDXControls(Settings& store);
  virtual ~PPDXControls();

  PPDXControls(PPDXControls const&) = delete;
  PPDXControls& operator=(PPDXControls const&) = delete;

  // Appends a control to the list of all controls and to its kind's list.
  void Add(PPDXControl* control);
  // Counts every control again by its parent and visible flag as they are now, and starts every
  // walk over: as a new collection with the same controls added in order would be.
  void Recount();
  // Raises the counters of one kind for a control.
  static void Increment(PPDXControl* control, CountArray& counts);
  // Number of controls the current display filter admits, from counters.
  static long Count(CountArray const& counts);

  // Counts per kind under the current filter (job notes: visible; special options: all).
  long PopupCount() const { return Count(mPopups.counts); }
  long BooleanCount() const { return Count(mBooleans.counts); }
  long RangeCount() const { return Count(mRanges.counts); }
  long JobNoteCount() const;
  long SpecialOptionsCount() const;
  // Popups + booleans + ranges + job notes.
  long ControlCount() const;

  // Emptiness per kind; Empty() ignores special options.
  bool NoPopups() const { return PopupCount() == 0; }
  bool NoBooleanControls() const { return BooleanCount() == 0; }
  bool NoRangeControls() const { return RangeCount() == 0; }
  bool NoJobNotes() const { return JobNoteCount() == 0; }
  bool NoSpecialOptions() const { return SpecialOptionsCount() == 0; }
  bool Empty() const;

  // Walk of all controls under the display filter; reports the type.
  PPDXControl* First(CNTL_TYPE& type);
  PPDXControl* Next(CNTL_TYPE& type);

  // Walks of one kind, without display filter.
  PPDXPopupControl* FirstPopupControl();
  PPDXPopupControl* NextPopupControl();
  PPDXBooleanControl* FirstBooleanControl();
  PPDXBooleanControl* NextBooleanControl();
  PPDXRangeControl* FirstRangeControl();
  PPDXRangeControl* NextRangeControl();
  PPDXJobNote* FirstJobNote();
  PPDXJobNote* NextJobNote();
  PPDXSpecialOption* FirstSpecialOption();
  PPDXSpecialOption* NextSpecialOption();

  // First control of the filtered walk whose keyword matches (exact or substring).
  PPDXControl* Find(char const* keyword, CNTL_TYPE& type, bool const& exact);
  // The same over one kind's list, without display filter.
  PPDXPopupControl* FindPopup(char const* keyword, bool const& exact);
  PPDXBooleanControl* FindBoolean(char const* keyword, bool const& exact);
  PPDXRangeControl* FindRangeControl(char const* keyword, bool const& exact);
  PPDXJobNote* FindJobNote(char const* keyword, bool const& exact);
  PPDXSpecialOption* FindSpecialOption(char const* keyword, bool const& exact);

  // Writes the count and every control of the filtered walk; 0 or the first failure.
  OSStatus Save(Settings& store);
  // Restores the values of the filtered walk; 0 or the first failure.
  OSStatus Restore(Settings& store);

  // False when the store this collection was rebuilt from held other controls than its count
  // says, or a control that could not be rebuilt whole.
  bool RebuiltWhole() const { return mRebuiltWhole; }

 private:
  static constexpr uint32_t kNoEntry = UINT32_MAX;

  // A control of the collection and the entry of the next control of its kind.
  struct Entry {
    PPDXControl* control;
    uint32_t nextOfKind;
  };

  // One kind's controls, chained through the entries in the order they were added: one vector
  // serves all kinds, so filling a collection does not grow six.
  struct KindList {
    uint32_t first = kNoEntry;
    uint32_t last = kNoEntry;
    size_t size = 0;
    size_t cursor = 0;       // position of the walk, never past size
    uint32_t at = kNoEntry;  // the entry at cursor while cursor < size
    CountArray counts;
  };

  // Walks and search of one kind's list.
  PPDXControl* First(KindList& list);
  PPDXControl* Next(KindList& list);
  PPDXControl* Find(KindList const& list, char const* keyword, bool exact) const;
  // Appends a control, filed in list when there is one.
  void Append(PPDXControl* control, KindList* list);
  // The kind list of a control type; null for none.
  KindList* ListOfType(CNTL_TYPE type);

  PPDXControl* WalkFrom(size_t index, CNTL_TYPE& type);

  // The kind list of the class the control's type names, when the control is of exactly that class.
  KindList* ListNamedByType(PPDXControl* control);
  // The kind list of the control's class, tried class by class; null for none.
  KindList* ListOfClass(PPDXControl* control);

  std::vector<Entry> mAll;
  size_t mCursor = 0;
  bool mRebuiltWhole = true;
  KindList mPopups;
  KindList mBooleans;
  KindList mRanges;
  KindList mJobNotes;
  KindList mSpecialOptions;
};
