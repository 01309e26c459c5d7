// HuevantaBIDIItem: a server-backed "Bidi" popup, whose special options print as a printer-resident dynamic option.
#include "HuevantaBIDIItem.h"

#include <cstdio>
#include <cstring>

#include "HuevantaKeywords.h"

HuevantaBIDIItem::HuevantaBIDIItem(PPDXControl* control)
    : HuevantaPPDItem(control), mBaseKeyword(BidiBaseKeyword(HuevantaPPDItem::getFeatureKeyword())) {}

HuevantaBIDIItem::~HuevantaBIDIItem() = default;

char const* HuevantaBIDIItem::getFeatureKeyword() { return getPopupControl() ? mBaseKeyword.c_str() : nullptr; }

PPDXPopupControl* HuevantaBIDIItem::standIn() const {
  return mStandIn != nullptr && mControl != nullptr && mControl->GetValue() == 0 ? mStandIn : nullptr;
}

PPDXPopupControl* HuevantaBIDIItem::optionsPopup() {
  PPDXPopupControl* own = standIn();
  return own != nullptr ? own : mControl;
}

long HuevantaBIDIItem::getValue() { return standIn() != nullptr ? mStandIn->GetValue() : HuevantaPPDItem::getValue(); }

long HuevantaBIDIItem::getDefaultValue() {
  return standIn() != nullptr ? mStandIn->DefaultValue() : HuevantaPPDItem::getDefaultValue();
}

void HuevantaBIDIItem::setValue(long value) {
  if (PPDXPopupControl* own = standIn()) {
    own->SetValue(value);
  } else {
    HuevantaPPDItem::setValue(value);
  }
}

long HuevantaBIDIItem::itemCount() {
  return standIn() != nullptr ? mStandIn->ItemCount() : HuevantaPPDItem::itemCount();
}

char const* HuevantaBIDIItem::getBidiFeatureKeyword() { return HuevantaPPDItem::getFeatureKeyword(); }

bool HuevantaBIDIItem::isSpecialBidiKeyword() {
  const int index = ExpertColorKeywords::findHuevantaKeywordIdx(mBaseKeyword.c_str());
  return index >= 1 && index <= kLastSpecialBidiIdx;
}

PostScriptWriter HuevantaBIDIItem::postScriptWriter() {
  // The printer takes the PPD's option by the PPD's own code.
  if (PPDXPopupControl* own = standIn()) return ControlWriter(own);
  if (!isSpecialBidiKeyword()) return HuevantaPPDItem::postScriptWriter();
  // The dynamic option's size query answers minus the length.
  return [this](unsigned char* buffer, long size) {
    // Only the size query changes sign: for a text of 120 bytes a null buffer answers 120, while a
    // buffer of 100 still answers -120.
    long const answer = getBidiPostScript(buffer, size);
    return buffer == nullptr ? -answer : answer;
  };
}

long HuevantaBIDIItem::getFeaturePostScript(unsigned char* buffer, long size) {
  if (isSpecialBidiKeyword() && standIn() == nullptr) return getBidiPostScript(buffer, size);
  return HuevantaPPDItem::getFeaturePostScript(buffer, size);
}

std::string HuevantaBIDIItem::EscapeDynamicValue(char const* value) {
  std::string escaped;
  if (value == nullptr) return escaped;
  for (char const* p = value; *p != '\0'; ++p) {
    const char c = *p;
    if (c == '\n' || c == '\r') {
      // Holds a backslash, three digits and the terminator: LF (10) becomes \012 and CR (13)
      // becomes \015.
      char octal[5];
      std::snprintf(octal, sizeof(octal), "\\%03o", static_cast<unsigned>(static_cast<unsigned char>(c)));
      escaped += octal;
    } else {
      // An unpaired parenthesis would end the PostScript string early or run past it; A(1) becomes
      // A\(1\).
      if (c == '(' || c == ')' || c == '\\') escaped += '\\';
      escaped += c;
    }
  }
  return escaped;
}

std::string HuevantaBIDIItem::DynamicOptionText(char const* keyword, char const* value) {
  // On the comment line a line break in the value would end the comment and turn the rest into live PostScript.
  std::string commentValue(value);
  for (char& c : commentValue) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::string text = "%%BeginFeature: ";
  text += keyword;
  text += ' ';
  text += commentValue;
  text += "\n /ZKZsetDynamicOption where\n        { pop (";
  text += keyword;
  text += ") (";
  text += EscapeDynamicValue(value);
  text += ") ZKZsetDynamicOption } if\n%%EndFeature\n";
  return text;
}

long HuevantaBIDIItem::getBidiPostScript(unsigned char* buffer, long size) {
  char const* keyword = getFeatureKeyword();
  char const* value = getValueKeyword();
  if (keyword == nullptr || value == nullptr) return 0;
  const std::string text = DynamicOptionText(keyword, value);
  const long length = static_cast<long>(text.size());
  // A buffer of exactly the text's length is enough, as no terminator is written. A smaller one is
  // left untouched.
  if (buffer == nullptr || size < length) return -length;
  std::memcpy(buffer, text.data(), text.size());
  return length;
}
