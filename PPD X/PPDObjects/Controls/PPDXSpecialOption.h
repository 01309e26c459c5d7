// PPDXSpecialOption: a vendor keyword with a fixed text value that panes read.
#pragma once

#include "CString.h"
#include "PPDXControl.h"

class PPDXSpecialOption : public PPDXControl {
 public:
  // Value "".
  PPDXSpecialOption();
  // A special option from the PPD; copies the value (null gives "").
  PPDXSpecialOption(char const* keyword, CFStringRef translation, PointerList& flags, char const* value,
                    unsigned char* code, long const& codeLength, bool const& visible);
  // Rebuilds the option from the store items under id.
  PPDXSpecialOption(Settings& store, long const& id);

  // The value, never without text ("" when empty).
  CString const& GetValue() const { return mValue; }

  // The value becomes "".
  void ResetToDefaultValue() override;
  // New CFString of the value.
  CFStringRef GetCurrentControlValueString() override;
  // Not supported for this kind: changes nothing.
  void SetCurrentControlWithCFString(CFStringRef text) override;
  // Writes the base part, the marker and the value.
  OSStatus Save(Settings& store, long const& id) override;
  // Replaces the value with the stored one; 0.
  OSStatus Restore(Settings& store, long const& id) override;

 private:
  void AssignValue(char const* text);

  CString mValue;
};
