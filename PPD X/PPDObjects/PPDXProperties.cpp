// PPDXProperties: property pages in the order added, saved and rebuilt.
#include "PPDXProperties.h"

#include <new>

#include "PPDXProperty.h"
#include "Settings.h"
#include "StoredCount.h"

// Keeps borrowed page pointers in the order added and stores them as a count followed by one page
// per consecutive id, which the store constructor reads back in the same order. First and Next
// share one cursor with Save, so a save in the middle of a walk moves it. Find uses an iterator of
// its own and leaves the walk alone.
PPDXProperties::PPDXProperties() : mPages(), mCursor(mPages.Begin()) {}

PPDXProperties::PPDXProperties(Settings& store) : PPDXProperties() {
  // With a count of 2 the pages lie under 3001 and 3002, and a show flag under 3003 tells that the
  // store holds more pages than it counts.
  long const count = store.StoredCount(kPropertiesCountTag, kPropertiesCountId);
  // Every saved page has its 'SPPg' value.
  mRebuiltWhole = ExactStoredCount(store, kPropertiesCountTag, kPropertiesCountId) == count &&
                  !store.Exists(kPropertyShowInPrintPropTag, kPropertiesFirstId + count);
  for (long i = 0; i < count; ++i) {
    // A page without this value is still made, but the collection no longer passes as whole.
    if (!store.Exists(kPropertyShowInPrintPropTag, kPropertiesFirstId + i)) mRebuiltWhole = false;
    PPDXProperty* page = new (std::nothrow) PPDXProperty(store, kPropertiesFirstId + i);
    if (page != nullptr) Add(page);
  }
}

PPDXProperties::~PPDXProperties() = default;

void PPDXProperties::Add(PPDXProperty* page) {
  if (page != nullptr) mPages.PushBack(page);
}

PPDXProperty* PPDXProperties::First() {
  if (mPages.Empty()) return nullptr;
  mCursor = mPages.Begin();
  return static_cast<PPDXProperty*>(*mCursor);
}

PPDXProperty* PPDXProperties::Next() {
  if (mPages.Empty() || mCursor == mPages.End() || mCursor.Node() == nullptr) return nullptr;
  ++mCursor;
  return static_cast<PPDXProperty*>(*mCursor);
}

PPDXProperty* PPDXProperties::Find(char const* keyword, bool const& exact) {
  if (keyword == nullptr) return nullptr;
  for (PointerListItr it = mPages.Begin(); it != mPages.End(); ++it) {
    PPDXProperty* page = static_cast<PPDXProperty*>(*it);
    if (page != nullptr && page->KeywordMatches(keyword, exact)) return page;
  }
  return nullptr;
}

OSStatus PPDXProperties::Save(Settings& store) {
  OSStatus status = store.AddInt32(kPropertiesCountTag, kPropertiesCountId, static_cast<int32_t>(mPages.Size()));
  if (status != noErr) return status;
  long id = kPropertiesFirstId;
  for (PPDXProperty* page = First(); page != nullptr; page = Next()) {
    status = page->Save(store, id++);
    if (status != noErr) return status;
  }
  return status;
}
