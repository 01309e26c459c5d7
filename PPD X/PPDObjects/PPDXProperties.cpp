// PPDXProperties: property pages in the order added, saved and rebuilt.
#include "PPDXProperties.h"

#include <cstring>
#include <new>

#include "PPDXProperty.h"
#include "Settings.h"

PPDXProperties::PPDXProperties() : mPages(), mCursor(mPages.Begin()) {}

PPDXProperties::PPDXProperties(Settings& store) : PPDXProperties() {
  int32_t count = 0;
  if (store.GetInt32(kPropertiesCountTag, kPropertiesCountId, count) != noErr || count < 1) return;
  // Every page takes at least one item, so a larger count cannot be genuine.
  unsigned long limit = store.Count();
  if (static_cast<unsigned long>(count) > limit) count = static_cast<int32_t>(limit);
  for (int32_t i = 0; i < count; ++i) {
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
    char const* own = page ? page->Keyword() : nullptr;
    if (own == nullptr) continue;
    if (exact ? std::strcmp(own, keyword) == 0 : std::strstr(own, keyword) != nullptr) return page;
  }
  return nullptr;
}

OSStatus PPDXProperties::Save(Settings& store) {
  OSStatus status =
      store.AddInt32(kPropertiesCountTag, kPropertiesCountId, static_cast<int32_t>(mPages.Size()));
  if (status != noErr) return status;
  long id = kPropertiesFirstId;
  for (PPDXProperty* page = First(); page != nullptr; page = Next()) {
    status = page->Save(store, id++);
    if (status != noErr) return status;
  }
  return status;
}
