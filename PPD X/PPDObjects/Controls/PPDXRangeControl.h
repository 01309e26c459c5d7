// PPDXRangeControl: a numeric PPD option with bounds, a step and an injected code.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "PPDXControl.h"

class PPDXRangeControl : public PPDXControl {
 public:
  // All numbers 0, no code.
  PPDXRangeControl();
  // A range from the PPD; takes the malloc'ed code over; value := default, unchecked.
  PPDXRangeControl(char const* keyword, CFStringRef translation, PointerList& flags, unsigned char* code,
                   long const& codeLength, long const& minimum, long const& maximum, long const& increment,
                   long const& defaultValue, bool const& visible);
  // Rebuilds the range from the store items under id.
  PPDXRangeControl(Settings& store, long const& id);

  // The bounds, step, default and current value.
  long MinVal() const { return mMinimum; }
  long MaxVal() const { return mMaximum; }
  long Increment() const { return mIncrement; }
  long DefaultValue() const { return mDefault; }
  long GetValue() const { return mValue; }
  // Clamps to the bounds, then steps down to a multiple of the increment.
  void SetValue(long const& value);

  // SetValue(DefaultValue()).
  void ResetToDefaultValue() override;
  // New CFString of the value in decimal.
  CFStringRef GetCurrentControlValueString() override;
  // Value := the text's integer value, unclamped.
  void SetCurrentControlWithCFString(CFStringRef text) override;
  // The feature block with the value injected into the code.
  long PostScript(unsigned char* buffer) override;
  // Writes the base part and the range items.
  OSStatus Save(Settings& store, long const& id) override;
  // Reads the value back; see the store rules.
  OSStatus Restore(Settings& store, long const& id) override;

 private:
  int32_t mValue = 0;
  int32_t mMinimum = 0;
  int32_t mMaximum = 0;
  int32_t mIncrement = 0;
  int32_t mDefault = 0;
  std::optional<std::vector<unsigned char>> mBlockCode;
};
