// PPDXShortcuts: the popup controls that the PPD's shortcut lines name.
#pragma once

#include <CoreServices/CoreServices.h>

#include <cstddef>
#include <vector>

class PointerList;
class PPDXControl;
class PPDXControls;
class PPDXPopupControl;
class Settings;

class PPDXShortcuts {
 public:
  // A copy of the given control pointers (entries may be null).
  explicit PPDXShortcuts(PointerList& controls);
  // Rebuilds from the store, finding each keyword in the collection.
  PPDXShortcuts(Settings& store, PPDXControls* controls);
  virtual ~PPDXShortcuts();

  // Number of entries, nulls included.
  long Count() const { return static_cast<long>(mControls.size()); }
  // No entries.
  bool Empty() const { return mControls.empty(); }
  // Walk of the entries that are popups.
  PPDXPopupControl* First();
  PPDXPopupControl* Next();
  // First popup of the walk whose keyword matches.
  PPDXPopupControl* Find(char const* keyword, bool const& exact);

  // Named look-ups (exact keyword).
  PPDXPopupControl* PageSize();
  PPDXPopupControl* InputSlot();
  PPDXPopupControl* Duplex();
  PPDXPopupControl* Orientation();
  PPDXPopupControl* Huevanta();
  PPDXPopupControl* MediaSource();

  // Writes the entry count and the keywords of the popups; 0 or the first failure.
  OSStatus Save(Settings& store);

 private:
  PPDXPopupControl* WalkFrom(size_t index);

  std::vector<PPDXControl*> mControls;
  size_t mCursor = 0;
};
