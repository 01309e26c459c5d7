// BooleanControlItem, RangeControlItem, PopupControlItem: the item kinds over the three PPD control kinds.
#pragma once

#include "NUVControlItems.h"
#include "PPDItem.h"
#include "PPDXRangeControl.h"

// A boolean control: values 0 and 1, choices named by its false and true texts.
class BooleanControlItem : public NUVBooleanItem<PPDItem> {
 public:
  // Keeps the control only when it is a boolean.
  explicit BooleanControlItem(PPDXControl* control);

  // Always the false text, and always the true text: a boolean has no cursor of its own.
  char const* getFirstItem() override;
  char const* getNextItem() override;

  // The item wraps a control of its kind.
  bool isValid() const { return mControl != nullptr; }
};

// A range control: a number, no choices.
class RangeControlItem : public NUVControlItem<PPDItem, PPDXRangeControl> {
 public:
  // Keeps the control only when it is a range; valid even without one.
  explicit RangeControlItem(PPDXControl* control);

  // The item interface, answered from the range control.
  long getValue() override;
  long getDefaultValue() override;
  void setValue(long value) override;
  char const* getFirstItem() override;
  char const* getNextItem() override;
  char const* getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;
  char const* getNextKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;

  // A range item is valid without a control too.
  bool isValid() const { return true; }
};

// A popup control: values count its items from 1; its walks use the popup's own cursor.
class PopupControlItem : public NUVPopupItem<PPDItem> {
 public:
  // Keeps the control only when it is a popup.
  explicit PopupControlItem(PPDXControl* control);

  char const* getFirstItem() override;
  char const* getNextItem() override;
  char const* getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;
  char const* getNextKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;

  // The item wraps a control of its kind.
  bool isValid() const { return mControl != nullptr; }
};
