// HuevantaBIDIItem: a server-backed "Bidi" popup, whose special options print as a printer-resident dynamic option.
#pragma once

#include <string>

#include "HuevantaPPDItem.h"

class HuevantaBIDIItem : public HuevantaPPDItem {
 public:
  // Wraps the "Bidi" popup and keeps its keyword without the suffix.
  explicit HuevantaBIDIItem(PPDXControl* control);
  ~HuevantaBIDIItem() override;

  using HuevantaItem::getFeatureKeyword;

  // The base keyword (without "Bidi").
  char const* getFeatureKeyword() override;
  // Special keywords: the dynamic option; others: the "Bidi" popup's own PostScript.
  PostScriptWriter postScriptWriter() override;
  // As the writer, except that a special keyword's text answers -L to a buffer too small (getBidiPostScript).
  long getFeaturePostScript(unsigned char* buffer, long size) override;

  // The PPD's own popup of the same option, which stands in while the server's popup has no chosen option
  // (values the server could not give): the item then offers, takes and prints the PPD's options, so that the
  // dialog shows what the summary names and the job prints. Null: nothing stands in.
  void setStandIn(PPDXPopupControl* own) { mStandIn = own; }
  // The popup standing in now, or null.
  PPDXPopupControl* standIn() const;

  // While a popup stands in, its value, default and options.
  long getValue() override;
  long getDefaultValue() override;
  void setValue(long value) override;
  long itemCount() override;

  // The popup's own keyword, with "Bidi".
  char const* getBidiFeatureKeyword();
  // True when the base keyword has expert index 1 to 4.
  bool isSpecialBidiKeyword();
  // The dynamic-option text for the current option: 0 without keyword or value; -L when it does not fit
  // (or without a buffer); else the L bytes written (not terminated) and L.
  long getBidiPostScript(unsigned char* buffer, long size);

  // The dynamic-option text of keyword and value, built to its full length.
  static std::string DynamicOptionText(char const* keyword, char const* value);
  // The value as a PostScript string body: CR and LF as octal escapes, "(", ")" and "\" escaped.
  static std::string EscapeDynamicValue(char const* value);

 protected:
  PPDXPopupControl* optionsPopup() override;

 private:
  std::string mBaseKeyword;
  PPDXPopupControl* mStandIn = nullptr;
};
