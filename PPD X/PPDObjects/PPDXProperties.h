// PPDXProperties: a non-owning collection of property pages.
#pragma once

#include <CoreServices/CoreServices.h>
#include <cstdint>

#include "PointerList.h"

class PPDXProperty;
class Settings;

// Settings items of the collection: the count, then page i under kPropertiesFirstId + i.
enum : uint32_t { kPropertiesCountTag = 3000 };
enum : int32_t { kPropertiesCountId = 3002, kPropertiesFirstId = 3001 };

class PPDXProperties {
 public:
  // An empty collection.
  PPDXProperties();
  // Rebuilds the pages from the store.
  explicit PPDXProperties(Settings& store);
  // Frees the list's nodes, not the pages.
  virtual ~PPDXProperties();

  PPDXProperties(PPDXProperties const&) = delete;
  PPDXProperties& operator=(PPDXProperties const&) = delete;

  // Appends a page.
  void Add(PPDXProperty* page);
  // The number of pages.
  unsigned long Count() const { return mPages.Size(); }
  // True when there is none.
  bool Empty() const { return mPages.Empty(); }
  // The first page, or null.
  PPDXProperty* First();
  // The next page, or null.
  PPDXProperty* Next();
  // The first page whose keyword equals (exact) or contains the text.
  PPDXProperty* Find(char const* keyword, bool const& exact);
  // Writes the count and every page; the first failing status.
  OSStatus Save(Settings& store);

  // False when the store this collection was rebuilt from held other pages than its count says.
  bool RebuiltWhole() const { return mRebuiltWhole; }

 private:
  PointerList mPages;
  PointerListItr mCursor;
  bool mRebuiltWhole = true;
};
