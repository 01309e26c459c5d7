// PPDXRangeControlBase: the numeric PPD option with bounds, a step and an injected code, over its
// number type; PPDXRangeControl (int32_t) and PPDXFloatRangeControl (float) are its two kinds.
#pragma once

#include <optional>
#include <vector>

#include "PPDXControl.h"

// What a kind of range does its own way: the types it stores and takes, how it converts the PPD's
// integers, steps a clamped value, reads and writes the value as text and as a PostScript number.
// Specialized beside each kind.
template <typename Number>
struct RangeNumbers;

template <typename Number>
class PPDXRangeControlBase : public PPDXControl {
 public:
  // The type the bounds and values are taken and given as.
  using Value = typename RangeNumbers<Number>::Value;

  // All numbers 0, no code.
  PPDXRangeControlBase();
  // A range from the PPD's integer values; takes the malloc'ed code over; value := default, unchecked.
  PPDXRangeControlBase(char const* keyword, CFStringRef translation, PointerList& flags, unsigned char* code,
                       long const& codeLength, long const& minimum, long const& maximum, long const& increment,
                       long const& defaultValue, bool const& visible);
  // Rebuilds the range from the store items under id.
  PPDXRangeControlBase(Settings& store, long const& id);

  // The bounds, step, default and current value.
  Value MinVal() const { return mMinimum; }
  Value MaxVal() const { return mMaximum; }
  Value Increment() const { return mIncrement; }
  Value DefaultValue() const { return mDefault; }
  Value GetValue() const { return mValue; }
  // Clamps to the bounds (the maximum last), then steps the kind's way.
  void SetValue(Value const& value);

  // SetValue(DefaultValue()).
  void ResetToDefaultValue() override;
  // New CFString of the value in the kind's format.
  CFStringRef GetCurrentControlValueString() override;
  // Value := the text's number, unclamped.
  void SetCurrentControlWithCFString(CFStringRef text) override;
  // The feature block with the value, as a whole number, injected into the code.
  long PostScript(unsigned char* buffer) override;
  // Writes the base part and the range items, each number in 4 bytes.
  OSStatus Save(Settings& store, long const& id) override;
  // Reads the value back: the store's status for a missing item, 0 for one of another size.
  OSStatus Restore(Settings& store, long const& id) override;

 private:
  Number mValue = 0;
  Number mMinimum = 0;
  Number mMaximum = 0;
  Number mIncrement = 0;
  Number mDefault = 0;
  std::optional<std::vector<unsigned char>> mBlockCode;
};
