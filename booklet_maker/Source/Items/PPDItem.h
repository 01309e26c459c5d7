// PPDItem: one PPD control behind a common interface, as an element of the pane's item lists.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstddef>

#include "PtrLinkList.h"

class PPDXControl;

// Copies text into a caller buffer of `size` bytes, cut to fit and NUL-terminated; nothing for a null buffer or text.
void CopyItemText(char* buffer, size_t size, char const* text);

class PPDItem : public LinkElement_Dual {
 public:
  PPDItem() = default;
  ~PPDItem() override = default;

  // The control's current value (a state, a number or a 1-based item).
  virtual long getValue() = 0;
  // The control's default value.
  virtual long getDefaultValue() = 0;
  // The option's display name in the system encoding, or null.
  virtual char const* getFeatureDisplayName() = 0;
  // The option's main keyword, or null.
  virtual char const* getFeatureKeyword() = 0;
  // Sets the control's value.
  virtual void setValue(long value) = 0;
  // Size query (null buffer: minus the size) or copy of the control's PostScript; see FeaturePostScript.
  virtual long getFeaturePostScript(unsigned char* buffer, long size) = 0;
  // Display names of the choices, first and next; null past the end.
  virtual char const* getFirstItem() = 0;
  virtual char const* getNextItem() = 0;
  // The wrapped control, or null.
  virtual PPDXControl* getPPDXControl() = 0;
  // Keywords of the choices, first and next, also copied with their display names into the buffers given.
  virtual char const* getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) = 0;
  virtual char const* getNextKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) = 0;

  // A new CFString (caller releases) of the display name; false without a name.
  virtual bool getFeatureDisplayNameCFString(CFStringRef& out);
  // A new CFString (caller releases) of the keyword; false without a keyword.
  virtual bool getFeatureKeywordCFString(CFStringRef& out);
  // Display name and current choice's name copied into the buffers; false without either.
  virtual bool getFeatureSummaryInfo(char* title, size_t titleSize, char* value, size_t valueSize, bool& enabled);
  // New CFStrings (caller releases) of display name and current choice's name; false without either.
  virtual bool getFeatureSummaryInfo(CFStringRef& title, CFStringRef& value, bool& enabled);
  // The n-th (1-based) choice's display name, or null.
  virtual char const* getNthItemName(int n);
  // The current choice's keyword, or null.
  virtual char const* getValueKeyword();
  // The 1-based number of the first choice with this keyword; 0 when none.
  virtual int getValueByKeyword(char const* keyword);
  // A new CFString (caller releases) of the current choice's keyword, or null.
  virtual CFStringRef getValueKeywordCFString();
  // The n-th (1-based) choice's keyword, or null.
  virtual char const* getNthKeyword(int n);
  // The current choice's display name, also copied into the buffer when both are there; or null.
  virtual char const* getValueItemName(char* out, size_t outSize);
  // The enabled flag.
  virtual void setFeatureEnabled();
  virtual void setFeatureDisabled();
  // The number of choices; 0 for kinds without choices.
  virtual long itemCount();

  // The enabled flag.
  bool isEnabled() const { return mEnabled; }

 protected:
  // The PostScript protocol shared by the kinds: null buffer gives -n; n above size gives n and writes nothing.
  static long FeaturePostScript(PPDXControl* control, unsigned char* buffer, long size);

 private:
  bool mEnabled = true;
};
