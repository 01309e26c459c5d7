// PPDItemList and BookletMakerPPDItemList: owning lists of PPD items, searched by name and keyword.
#pragma once

#include <cstdint>

#include "PPDItem.h"
#include "PtrLinkList.h"

class NUVPPD;

class PPDItemList : public PtrLinkList {
 public:
  PPDItemList() = default;
  ~PPDItemList() override = default;

  // The first item whose display name equals the text byte for byte, or null.
  virtual PPDItem* findByItemName(char const* name);
  // The first item whose keyword equals the text byte for byte, or null.
  virtual PPDItem* findByKeyword(char const* keyword);
  // True when an item has the keyword.
  virtual bool featureIsAvailable(char const* keyword);
  // Puts every item back to its default.
  virtual bool setToDefaults() = 0;
  // The valid flag.
  virtual bool isValid();
  // The keyword itself.
  virtual char const* Keyword(char const* keyword);

  // Nothing to save: true.
  bool saveSettings();
  // Nothing to restore: false.
  bool restoreSettings();
  // The number of items.
  uint32_t featureCount() const { return count(); }

 protected:
  // Appends an item the list then owns; false for null.
  bool addItem(PPDItem* item) { return add(item); }
  // Deletes every item.
  void deleteItems() { deleteAll(); }
  // The items, first to last.
  PtrLinkList const& items() const { return *this; }

  bool mValid = false;
};

// The items of the document's paper source roll-down, in order.
class BookletMakerPPDItemList : public PPDItemList {
 public:
  // With a document and `build`, the list is built at once.
  BookletMakerPPDItemList(NUVPPD* ppd, bool build);
  ~BookletMakerPPDItemList() override = default;

  // Every item back to its default; the valid flag.
  bool setToDefaults() override;
  bool isValid() override;

  // Builds one item per member control of "TPPaperSource"; the valid flag.
  virtual bool initialize();
  // Keeps the document and empties the list.
  virtual void setPPD(NUVPPD* ppd);
  // initialize() again.
  virtual bool rebuildFeatureList();
  // Deletes every item.
  virtual void resetFeatureList();
  // Errors are not reported: 0.
  virtual long reportError(long code, char const* text);

  // The walk over the items with the list's cursor; null past the end.
  PPDItem* getFirstFeature();
  PPDItem* getNextFeature();

 private:
  NUVPPD* mPPD = nullptr;
};
