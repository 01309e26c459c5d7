// HuevantaPPDItem and HuevantaBooleanItem: color items over a PPD pick-one and a boolean control.
#pragma once

#include "HuevantaItem.h"

class PPDXBooleanControl;
class PPDXPopupControl;

// The PostScript protocol of every color item over the control's feature block.
long ControlFeaturePostScript(PPDXControl* control, unsigned char* buffer, long size);

// A pick-one control; values count its options from 1.
class HuevantaPPDItem : public HuevantaItem {
 public:
  // Keeps the control only when it is a pick-one popup.
  explicit HuevantaPPDItem(PPDXControl* control);
  ~HuevantaPPDItem() override;

  // The CFString forms of the base stay visible beside the overrides.
  using HuevantaItem::getFeatureDisplayName;
  using HuevantaItem::getFeatureKeyword;

  // The item interface, answered from the popup.
  long getValue() override;
  long getDefaultValue() override;
  char const* getFeatureDisplayName() override;
  char const* getFeatureKeyword() override;
  void setValue(long value) override;
  long getFeaturePostScript(unsigned char* buffer, long size) override;
  PPDXControl* getPPDXControl() override;
  char const* getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;
  char const* getNextKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;
  long itemCount() override;

  // The popup, or null.
  PPDXPopupControl* getPopupControl() const { return mControl; }

 protected:
  char const* optionName(long n) override;
  char const* optionKeyword(long n) override;

 private:
  PPDXPopupControl* mControl = nullptr;
};

// A boolean control: value 0 or 1; options its false text, then its true text.
class HuevantaBooleanItem : public HuevantaItem {
 public:
  // Keeps the control only when it is a boolean.
  explicit HuevantaBooleanItem(PPDXControl* control);
  ~HuevantaBooleanItem() override;

  // The CFString forms of the base stay visible beside the overrides.
  using HuevantaItem::getFeatureDisplayName;
  using HuevantaItem::getFeatureKeyword;

  // The item interface, answered from the boolean.
  long getValue() override;
  long getDefaultValue() override;
  char const* getFeatureDisplayName() override;
  char const* getFeatureKeyword() override;
  void setValue(long value) override;
  long getFeaturePostScript(unsigned char* buffer, long size) override;
  PPDXControl* getPPDXControl() override;
  // The control's own keyword, then null.
  char const* getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;
  char const* getNextKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;
  // 0: the false text, 1: the true text, else null.
  char const* getNthItemName(int n) override;

 protected:
  char const* optionName(long n) override;
  char const* optionKeyword(long n) override;

 private:
  PPDXBooleanControl* mControl = nullptr;
};
