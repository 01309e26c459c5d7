// PPDXFloatRangeControl: the single-precision variant of the numeric PPD option.
#pragma once

#include <optional>
#include <vector>

#include "PPDXControl.h"

class PPDXFloatRangeControl : public PPDXControl {
 public:
  // All numbers 0, no code.
  PPDXFloatRangeControl();
  // A range from the PPD's integer values; takes the malloc'ed code over.
  PPDXFloatRangeControl(char const* keyword, CFStringRef translation, PointerList& flags, unsigned char* code,
                        long const& codeLength, long const& minimum, long const& maximum, long const& increment,
                        long const& defaultValue, bool const& visible);
  // Rebuilds the range from the store items under id.
  PPDXFloatRangeControl(Settings& store, long const& id);

  // The bounds, step, default and current value.
  float MinVal() const { return mMinimum; }
  float MaxVal() const { return mMaximum; }
  float Increment() const { return mIncrement; }
  float DefaultValue() const { return mDefault; }
  float GetValue() const { return mValue; }
  // Clamps, then snaps a value within 0.01 increment above a multiple down to it.
  void SetValue(float const& value);

  // SetValue(DefaultValue()).
  void ResetToDefaultValue() override;
  // New CFString of the value with six decimals.
  CFStringRef GetCurrentControlValueString() override;
  // Value := the text's floating-point value, unclamped.
  void SetCurrentControlWithCFString(CFStringRef text) override;
  // The feature block with the value, truncated to an integer, injected.
  long PostScript(unsigned char* buffer) override;
  // Writes the base part and the range items as 4-byte floats.
  OSStatus Save(Settings& store, long const& id) override;
  // Reads the value back; see the store rules.
  OSStatus Restore(Settings& store, long const& id) override;

 private:
  float mValue = 0;
  float mMinimum = 0;
  float mMaximum = 0;
  float mIncrement = 0;
  float mDefault = 0;
  std::optional<std::vector<unsigned char>> mBlockCode;
};
