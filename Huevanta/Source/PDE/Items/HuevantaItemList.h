// HuevantaItemList, HuevantaPPDItemList, HuevantaPaneItemList: the owning lists of color items built from the PPD.
#pragma once

#include <Carbon/Carbon.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "HuevantaItem.h"
#include "PtrLinkList.h"

class HuevantaSettings;
class NUVPPD;
class PPDXControls;
class ProgressHandler;

class HuevantaItemList : public PtrLinkList {
 public:
  HuevantaItemList();
  ~HuevantaItemList() override;

  // The first item whose display name equals the text byte for byte, or null.
  virtual HuevantaItem* findByItemName(char const* name);
  // The first item whose feature keyword equals the text byte for byte, or null.
  virtual HuevantaItem* findByKeyword(char const* keyword);
  // True when findByKeyword finds the keyword.
  virtual bool featureIsAvailable(char const* keyword);
  // The list's color error code.
  virtual uint32_t getHuevantaErr() = 0;
  // Puts every item back to its default.
  virtual bool setToDefaults() = 0;
  // The valid flag.
  virtual bool isValid();
  // The keyword as the list's items name it (here the keyword itself; "" for null).
  virtual std::string Keyword(char const* keyword);

  // Takes a snapshot of every expert item's value; true when one was made.
  bool saveSettings();
  // Puts the snapshot's values back by option keyword; false without a snapshot.
  bool restoreSettings();

  // The first item and the one after an item, or null (walks that keep no cursor of the list's).
  HuevantaItem* firstItem() const { return static_cast<HuevantaItem*>(first()); }
  static HuevantaItem* nextItem(HuevantaItem* item);

 protected:
  bool mValid = false;

 private:
  std::unique_ptr<HuevantaSettings> mSettings;
};

// The expert popups of the color group ("TPHuevanta", else "TPColor"), as PPD items.
class HuevantaPPDItemList : public HuevantaItemList {
 public:
  // Keeps document and handler; with a document and `initialize`, builds the list at once.
  HuevantaPPDItemList(NUVPPD* document, bool initialize, ProgressHandler* handler);
  ~HuevantaPPDItemList() override;

  // Builds one item per expert popup of the group; the has-features flag (error 6 or 20 when false).
  virtual bool initialize();
  // Replaces the document and empties the list.
  virtual void setPPD(NUVPPD* document);
  // initialize() again (new items are appended).
  virtual bool rebuildFeatureList();
  // Deletes every item.
  virtual void resetFeatureList();
  // The progress handler's reports; 0 without a handler.
  virtual OSStatus initializeProgress();
  virtual OSStatus updateProgress(uint32_t code, char const* text);
  virtual OSStatus startProgress(uint32_t code, char const* text);
  virtual OSStatus endProgress(uint32_t code, char const* text);
  virtual OSStatus reportError(uint32_t code, uint32_t error, char const* text);
  // Stores the color error code.
  virtual void setHuevantaErr(uint32_t code);

  uint32_t getHuevantaErr() override;
  // Every item to its default; true.
  bool setToDefaults() override;
  bool isValid() override;

  NUVPPD* getPPD() const { return mPPD; }
  // The walk with the list's own cursor; null past the end (and a null cursor stays null).
  HuevantaItem* getFirstFeature();
  HuevantaItem* getNextFeature();
  // The controls of the color roll-down ("TPHuevanta", else "TPColor"), or null; clears the error.
  PPDXControls* getPPDControlList();
  // True when the last build made at least one item.
  bool hasFeatures() const { return mHasFeatures; }

 protected:
  ProgressHandler* progressHandler() const { return mProgress; }
  // Reports nothing more: the handler may go once the fetch it served has ended.
  void releaseProgressHandler() { mProgress = nullptr; }
  // Appends a new item with its keyword index; for a failed allocation (null) error 20 and false.
  bool appendItem(HuevantaItem* item, int index);
  NUVPPD* mPPD;
  bool mHasFeatures = false;

 private:
  std::atomic<uint32_t> mError{0};
  ProgressHandler* mProgress;
  HuevantaItem* mCursor = nullptr;
};

// The color group's other options: its pick-one options first, then its booleans.
class HuevantaPaneItemList : public HuevantaPPDItemList {
 public:
  // Builds the list from the document's color group.
  explicit HuevantaPaneItemList(NUVPPD* document);
  ~HuevantaPaneItemList() override;

  // The group's options that are neither expert, "Bidi" nor "*NVColorMode"; true when one was made.
  bool initialize() override;
  // Does nothing.
  void verifyHuevantaKeywords(NUVPPD* document, bool& hasExpert, bool& hasBidi);
};
