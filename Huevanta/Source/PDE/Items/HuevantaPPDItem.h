// HuevantaPPDItem and HuevantaBooleanItem: color items over a PPD pick-one and a boolean control.
#pragma once

#include "HuevantaItem.h"
#include "NUVControlItems.h"

// A pick-one control; values count its options from 1. Its keyword walk has its own cursor too.
class HuevantaPPDItem : public NUVPopupItem<HuevantaItem> {
 public:
  // Keeps the control only when it is a pick-one popup.
  explicit HuevantaPPDItem(PPDXControl* control);
  ~HuevantaPPDItem() override;

  char const* getFirstKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;
  char const* getNextKeyword(char* keyword, size_t keywordSize, char* name, size_t nameSize) override;

 protected:
  char const* optionName(long n) override;
  char const* optionKeyword(long n) override;

 private:
  long mKeywordCursor = 0;
};

// A boolean control: value 0 or 1; options its false text, then its true text.
class HuevantaBooleanItem : public NUVBooleanItem<HuevantaItem> {
 public:
  // Keeps the control only when it is a boolean.
  explicit HuevantaBooleanItem(PPDXControl* control);
  ~HuevantaBooleanItem() override;
};
