// PPDXRangeControlBase: clamping, the injected feature block and the store items of both range kinds.
#include "PPDXRangeControlBase.h"

#include <cstdio>

#include "ControlStoreItems.h"
#include "PPDXFloatRangeControl.h"
#include "PPDXRangeControl.h"
#include "Settings.h"

// Holds a numeric option's value with its bounds and turns it into text, PostScript and store
// items. Whatever differs between whole numbers and floats goes through RangeNumbers<Number>, so
// no method here branches on the number type. SetValue is the path that clamps and steps;
// SetCurrentControlWithCFString and Restore put their number into mValue without looking at the
// bounds. All three drop mBlockCode, which PostScript passes to InjectedBlock, so that no block
// made for an earlier value is used again.
template <typename Number>
PPDXRangeControlBase<Number>::PPDXRangeControlBase() {
  mType = kCntlRange;
}

// The default is not held to the bounds here: with maximum 100, increment 1 and default 500,
// GetValue gives 500 until ResetToDefaultValue sends it through SetValue, which makes it 100.
template <typename Number>
PPDXRangeControlBase<Number>::PPDXRangeControlBase(char const* keyword, CFStringRef translation, PointerList& flags,
                                                   unsigned char* code, long const& codeLength, long const& minimum,
                                                   long const& maximum, long const& increment, long const& defaultValue,
                                                   bool const& visible)
    : PPDXControl(keyword, translation, flags, code, codeLength, visible),
      mValue(RangeNumbers<Number>::FromLong(defaultValue)),
      mMinimum(RangeNumbers<Number>::FromLong(minimum)),
      mMaximum(RangeNumbers<Number>::FromLong(maximum)),
      mIncrement(RangeNumbers<Number>::FromLong(increment)),
      mDefault(RangeNumbers<Number>::FromLong(defaultValue)) {
  mType = kCntlRange;
}

template <typename Number>
PPDXRangeControlBase<Number>::PPDXRangeControlBase(Settings& store, long const& id) : PPDXControl(store, id) {
  mType = kCntlRange;
  ControlStore::ReadNumber(store, 'RCVl', id, mValue);
  ControlStore::ReadNumber(store, 'RCMn', id, mMinimum);
  ControlStore::ReadNumber(store, 'RCMx', id, mMaximum);
  ControlStore::ReadNumber(store, 'RCIn', id, mIncrement);
  ControlStore::ReadNumber(store, 'RCDf', id, mDefault);
}

template <typename Number>
void PPDXRangeControlBase<Number>::SetValue(Value const& value) {
  typename RangeNumbers<Number>::Wide v = value;
  // The maximum comes last and so wins when the bounds cross: with minimum 10 and maximum 5, a 7
  // becomes 10 and then 5.
  if (v < mMinimum) v = mMinimum;
  if (v > mMaximum) v = mMaximum;
  // Stepping works on the clamped number: for whole numbers with maximum 100 and increment 30, 130
  // becomes 100 and then 90.
  mValue = RangeNumbers<Number>::Stepped(v, mIncrement);
  mBlockCode.reset();
}

template <typename Number>
void PPDXRangeControlBase<Number>::ResetToDefaultValue() {
  SetValue(mDefault);
}

template <typename Number>
CFStringRef PPDXRangeControlBase<Number>::GetCurrentControlValueString() {
  return RangeNumbers<Number>::NewText(mValue);
}

template <typename Number>
void PPDXRangeControlBase<Number>::SetCurrentControlWithCFString(CFStringRef text) {
  mValue = text ? RangeNumbers<Number>::FromText(text) : 0;
  mBlockCode.reset();
}

template <typename Number>
long PPDXRangeControlBase<Number>::PostScript(unsigned char* buffer) {
  // The longest 32-bit number, -2147483648, needs 11 characters and a NUL.
  char option[16];
  std::snprintf(option, sizeof option, "%d", static_cast<int>(RangeNumbers<Number>::Whole(mValue)));
  return InjectedBlock(buffer, option, mBlockCode);
}

template <typename Number>
OSStatus PPDXRangeControlBase<Number>::Save(Settings& store, long const& id) {
  OSStatus status = PPDXControl::Save(store, id);
  if (status == noErr) status = ControlStore::AddMarker(store, 'RngC', id);
  if (status == noErr) status = ControlStore::AddNumber(store, 'RCVl', id, mValue);
  if (status == noErr) status = ControlStore::AddNumber(store, 'RCMn', id, mMinimum);
  if (status == noErr) status = ControlStore::AddNumber(store, 'RCMx', id, mMaximum);
  if (status == noErr) status = ControlStore::AddNumber(store, 'RCIn', id, mIncrement);
  if (status == noErr) status = ControlStore::AddNumber(store, 'RCDf', id, mDefault);
  return status;
}

template <typename Number>
OSStatus PPDXRangeControlBase<Number>::Restore(Settings& store, long const& id) {
  long size = 0;
  OSStatus const status = store.ItemSize('RCVl', id, size);
  if (status != noErr) return status;
  if (size != 4) return noErr;
  // Read into a local first, so a failed read leaves the value and the block as they were.
  Number value = 0;
  if (!ControlStore::ReadNumber(store, 'RCVl', id, value)) return store.LastError();
  mValue = value;
  mBlockCode.reset();
  return noErr;
}

// The member bodies are in this .cpp, so other sources can link only to the kinds instantiated
// here.
template class PPDXRangeControlBase<int32_t>;
template class PPDXRangeControlBase<float>;
