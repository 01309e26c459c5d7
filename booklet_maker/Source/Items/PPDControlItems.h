// BooleanControlItem, RangeControlItem, PopupControlItem: the item kinds over the three PPD control kinds.
#pragma once

#include "PPDItem.h"

class PPDXBooleanControl;
class PPDXPopupControl;
class PPDXRangeControl;

// A boolean control: values 0 and 1, choices named by its false and true texts.
class BooleanControlItem : public PPDItem {
 public:
  // Keeps the control only when it is a boolean.
  explicit BooleanControlItem(PPDXControl* control);

  // The item interface, answered from the boolean control.
  long getValue() override;
  long getDefaultValue() override;
  char const* getFeatureDisplayName() override;
  char const* getFeatureKeyword() override;
  void setValue(long value) override;
  long getFeaturePostScript(unsigned char* buffer, long size) override;
  char const* getFirstItem() override;
  char const* getNextItem() override;
  PPDXControl* getPPDXControl() override;
  char const* getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;
  char const* getNextKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;
  char const* getNthItemName(int n) override;

  // The item wraps a control of its kind (a range item is valid without one).
  bool isValid() const { return mValid; }

 private:
  PPDXBooleanControl* mControl = nullptr;
  bool mValid = false;
};

// A range control: a number, no choices.
class RangeControlItem : public PPDItem {
 public:
  // Keeps the control only when it is a range; valid even without one.
  explicit RangeControlItem(PPDXControl* control);

  // The item interface, answered from the range control.
  long getValue() override;
  long getDefaultValue() override;
  char const* getFeatureDisplayName() override;
  char const* getFeatureKeyword() override;
  void setValue(long value) override;
  long getFeaturePostScript(unsigned char* buffer, long size) override;
  char const* getFirstItem() override;
  char const* getNextItem() override;
  PPDXControl* getPPDXControl() override;
  char const* getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;
  char const* getNextKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;

  // The item wraps a control of its kind (a range item is valid without one).
  bool isValid() const { return mValid; }

 private:
  PPDXRangeControl* mControl = nullptr;
  bool mValid = true;
};

// A popup control: values count its items from 1.
class PopupControlItem : public PPDItem {
 public:
  // Keeps the control only when it is a popup.
  explicit PopupControlItem(PPDXControl* control);

  // The item interface, answered from the popup control.
  long getValue() override;
  long getDefaultValue() override;
  char const* getFeatureDisplayName() override;
  char const* getFeatureKeyword() override;
  void setValue(long value) override;
  long getFeaturePostScript(unsigned char* buffer, long size) override;
  char const* getFirstItem() override;
  char const* getNextItem() override;
  PPDXControl* getPPDXControl() override;
  char const* getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;
  char const* getNextKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;
  long itemCount() override;

  // The item wraps a control of its kind (a range item is valid without one).
  bool isValid() const { return mValid; }

 private:
  PPDXPopupControl* mControl = nullptr;
  bool mValid = false;
};
