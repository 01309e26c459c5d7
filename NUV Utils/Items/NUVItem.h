// NUVItem: one PPD control as an element of a pane's item list, behind the interface its data, view and dialogs use.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstddef>

#include "PostScriptWriter.h"
#include "PtrLinkList.h"

class PPDXControl;

// Copies text into a caller buffer of `size` bytes, cut to fit and NUL-terminated; nothing for a null buffer or text.
void CopyItemText(char* buffer, size_t size, char const* text);

// An item wraps one control (borrowed from the document, possibly null) as a value and a row of options, each with
// a display name (system text) and a keyword; the value is an option's position from 1 (0 none), 0 or 1 for a
// boolean, or a number for a control without options. A kind answers the pure operations from its control, and
// optionName/optionKeyword, on which every look-up below is built: a kind that reads its options by position
// leaves the caller's walks where they are. Text returned is the control's own and lives as long as the document.
class NUVItem : public LinkElement_Dual {
 public:
  NUVItem() = default;
  ~NUVItem() override = default;

  // The current value.
  virtual long getValue() = 0;
  // The default value.
  virtual long getDefaultValue() = 0;
  // The control's display name, or null.
  virtual char const* getFeatureDisplayName() = 0;
  // The control's main keyword with its leading "*", or null.
  virtual char const* getFeatureKeyword() = 0;
  // Sets the current value.
  virtual void setValue(long value) = 0;
  // The item's PostScript as a writer, which borrows the item and its control: each kind says once what it
  // writes, and the job ticket's expert entries and the older contract below both ask for it.
  virtual PostScriptWriter postScriptWriter() = 0;
  // The item's PostScript, L bytes: a null buffer gives -L; a buffer of at least L gets the bytes (not
  // terminated) and L; a smaller buffer gets nothing and L. Answered from postScriptWriter.
  virtual long getFeaturePostScript(unsigned char* buffer, long size);
  // Display names of the options, first and next; null past the end.
  virtual char const* getFirstItem() = 0;
  virtual char const* getNextItem() = 0;
  // The wrapped control, or null.
  virtual PPDXControl* getPPDXControl() = 0;
  // Option keywords, first and next, each also copied with its display name into the buffers given (cut to
  // their sizes); null past the end.
  virtual char const* getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) = 0;
  virtual char const* getNextKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) = 0;

  // A new CFString (caller releases) of the display name, with every character of it; false without a name.
  virtual bool getFeatureDisplayNameCFString(CFStringRef& name);
  // A new CFString (caller releases) of the keyword; false without a keyword.
  virtual bool getFeatureKeywordCFString(CFStringRef& keyword);
  // Display name and current option's name copied into the buffers, in that order; false without either.
  virtual bool getFeatureSummaryInfo(char* title, size_t titleSize, char* value, size_t valueSize, bool& enabled);
  // New CFStrings (caller releases) of display name and current option's name; false (and both null) without either.
  virtual bool getFeatureSummaryInfo(CFStringRef& title, CFStringRef& value, bool& enabled);
  // The n-th (from 1) option's display name, or null.
  virtual char const* getNthItemName(int n);
  // A new CFString (caller releases) of the n-th option's display name with every character of it, also those
  // the system encoding lacks; null as getNthItemName.
  virtual CFStringRef createNthItemNameCFString(int n);
  // The current option's keyword, or null.
  virtual char const* getValueKeyword();
  // A new CFString (caller releases) of the current option's keyword, or null.
  virtual CFStringRef getValueKeywordCFString();
  // The n-th (from 1) option's keyword, or null.
  virtual char const* getNthKeyword(int n);
  // The current option's display name, also copied into the buffer when both are there; or null.
  virtual char const* getValueItemName(char* buffer, size_t size);
  // The enabled flag, which only the summary reports.
  virtual void setFeatureEnabled();
  virtual void setFeatureDisabled();
  // The number of options; 0 for kinds without a list of options.
  virtual long itemCount();

  // The enabled flag.
  bool featureIsEnabled() const { return mEnabled; }

 protected:
  // The n-th (from 1) option's display name and keyword; null outside.
  virtual char const* optionName(long n) = 0;
  virtual char const* optionKeyword(long n) = 0;

  // The position (from 1) of the first option with this keyword (byte comparison); 0 for none or null. Each pane
  // answers it as getValueByKeyword in its own number type.
  long keywordPosition(char const* keyword);

 private:
  bool mEnabled = true;
};
