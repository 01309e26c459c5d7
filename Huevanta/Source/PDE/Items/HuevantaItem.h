// HuevantaItem: one color option behind the uniform interface the color pane's data, view and dialogs share.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstddef>
#include <cstdint>

#include "PtrLinkList.h"

class PPDXControl;

// Copies text into a caller buffer of `size` bytes, cut to fit and NUL-terminated; nothing for a null buffer or text.
void CopyHuevantaText(char* buffer, size_t size, char const* text);

class HuevantaItem : public LinkElement_Dual {
 public:
  static constexpr int kRefConCount = 12;

  HuevantaItem();
  ~HuevantaItem() override;

  // The current value: an option number from 1 (0 none), or 0/1 for a boolean.
  virtual long getValue() = 0;
  // The default value.
  virtual long getDefaultValue() = 0;
  // Makes the default the current value and returns it.
  virtual long setDefaultValue();
  // The control's display name (system text), or null.
  virtual char const* getFeatureDisplayName() = 0;
  // The control's main keyword with its leading "*", or null.
  virtual char const* getFeatureKeyword() = 0;
  // Sets the current value.
  virtual void setValue(long value) = 0;
  // The PostScript protocol: L = length; null buffer gives -L; a buffer of at least L gets the bytes
  // (not terminated) and L; a smaller buffer gets nothing and L.
  virtual long getFeaturePostScript(unsigned char* buffer, long size) = 0;
  // Display names of the options, first and next, on the item's own cursor; null past the end.
  virtual char const* getFirstItem();
  virtual char const* getNextItem();
  // The wrapped control, or null.
  virtual PPDXControl* getPPDXControl() = 0;
  // Option keywords, first and next on the item's own cursor; each also copied with its display name
  // into the buffers given (cut to their sizes); null past the end.
  virtual char const* getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) = 0;
  virtual char const* getNextKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) = 0;
  // Display name and current option's name copied into the buffers; false without either.
  virtual bool getFeatureSummaryInfo(char* title, size_t titleSize, char* value, size_t valueSize, bool& enabled);
  // New CFStrings (caller releases) of display name and current option's name; false without either.
  virtual bool getFeatureSummaryInfo(CFStringRef& title, CFStringRef& value, bool& enabled);
  // The n-th (from 1) option's display name, or null.
  virtual char const* getNthItemName(int n);
  // The current option's keyword, or null.
  virtual char const* getValueKeyword();
  // The position (from 1) of the first option with this keyword; 0 for none or null.
  virtual long getValueByKeyword(char const* keyword);
  // A new CFString (caller releases) of the current option's keyword, or null.
  virtual CFStringRef getValueKeywordCFString();
  // The n-th (from 1) option's keyword, or null.
  virtual char const* getNthKeyword(int n);
  // The current option's display name, also copied into the buffer when both are there; or null.
  virtual char const* getValueItemName(char* buffer, size_t size);
  // The enabled flag.
  virtual void setFeatureEnabled();
  virtual void setFeatureDisabled();
  // The number of options (0 here).
  virtual long itemCount();

  // New CFStrings (caller releases) of the display name and the keyword; false when missing.
  bool getFeatureDisplayName(CFStringRef& name);
  bool getFeatureKeyword(CFStringRef& keyword);
  // The enabled flag.
  bool featureIsEnabled() const { return mEnabled; }
  // The item's index in gHuevantaKeywords, -1 for pane items.
  void setIndex(int index) { mIndex = static_cast<int16_t>(index); }
  int getIndex() const { return mIndex; }
  // The view's and the dialogs' own per-item data, i from 0 to 11 (others: nothing / 0).
  void SetRefCon(int i, uintptr_t value);
  uintptr_t GetRefCon(int i) const;
  // Does nothing.
  void debugDump() {}

 protected:
  // The n-th (from 1) option's display name and keyword; null outside. Walks use these, never a shared cursor.
  virtual char const* optionName(long n) = 0;
  virtual char const* optionKeyword(long n) = 0;

  // The position of the getFirstItem/getNextItem walk and of the keyword walk.
  long mItemCursor = 0;
  long mKeywordCursor = 0;

 private:
  uintptr_t mRefCon[kRefConCount] = {};
  bool mEnabled = true;
  int16_t mIndex = -1;
};
