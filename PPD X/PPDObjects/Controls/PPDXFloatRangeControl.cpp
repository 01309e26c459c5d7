// PPDXFloatRangeControl: float clamping and snapping, its feature block and store items.
#include "PPDXFloatRangeControl.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "ControlStoreItems.h"
#include "ControlText.h"
#include "Settings.h"

namespace {

// Truncates toward zero; values beyond 32 bits saturate and NaN gives 0, so no
// out-of-range float is ever converted to an integer.
int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

float ToFloat(double value) {
  if (std::isnan(value)) return 0.0f;
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

}  // namespace

PPDXFloatRangeControl::PPDXFloatRangeControl() { mType = kCntlRange; }

PPDXFloatRangeControl::PPDXFloatRangeControl(char const* keyword, CFStringRef translation, PointerList& flags,
                                             unsigned char* code, long const& codeLength, long const& minimum,
                                             long const& maximum, long const& increment, long const& defaultValue,
                                             bool const& visible)
    : PPDXControl(keyword, translation, flags, code, codeLength, visible),
      mValue(static_cast<float>(defaultValue)),
      mMinimum(static_cast<float>(minimum)),
      mMaximum(static_cast<float>(maximum)),
      mIncrement(static_cast<float>(increment)),
      mDefault(static_cast<float>(defaultValue)) {
  mType = kCntlRange;
}

PPDXFloatRangeControl::PPDXFloatRangeControl(Settings& store, long const& id) : PPDXControl(store, id) {
  mType = kCntlRange;
  ControlStore::ReadFloat(store, 'RCVl', id, mValue);
  ControlStore::ReadFloat(store, 'RCMn', id, mMinimum);
  ControlStore::ReadFloat(store, 'RCMx', id, mMaximum);
  ControlStore::ReadFloat(store, 'RCIn', id, mIncrement);
  ControlStore::ReadFloat(store, 'RCDf', id, mDefault);
}

void PPDXFloatRangeControl::SetValue(float const& value) {
  mValue = value;
  if (mMinimum > mValue) mValue = mMinimum;
  if (mValue > mMaximum) mValue = mMaximum;
  // Only a finite quotient within 32 bits is stepped; an increment of 0 leaves the value.
  float const q = mIncrement != 0.0f ? mValue / mIncrement : NAN;
  if (std::isfinite(q) && q > -2147483648.0f && q < 2147483647.0f) {
    int32_t const n = static_cast<int32_t>(q);
    float const f = q - static_cast<float>(n);
    if (f <= 0.01f) mValue = mIncrement * static_cast<float>(n);
  }
  mBlockCode.reset();
}

void PPDXFloatRangeControl::ResetToDefaultValue() { SetValue(mDefault); }

CFStringRef PPDXFloatRangeControl::GetCurrentControlValueString() {
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(mValue));
  return ControlText::NewString(text);
}

void PPDXFloatRangeControl::SetCurrentControlWithCFString(CFStringRef text) {
  mValue = text ? ToFloat(CFStringGetDoubleValue(text)) : 0.0f;
  mBlockCode.reset();
}

long PPDXFloatRangeControl::PostScript(unsigned char* buffer) {
  char option[16];
  std::snprintf(option, sizeof option, "%d", static_cast<int>(TruncateToInt32(mValue)));
  return InjectedBlock(buffer, option, mBlockCode);
}

OSStatus PPDXFloatRangeControl::Save(Settings& store, long const& id) {
  OSStatus status = PPDXControl::Save(store, id);
  if (status == noErr) status = ControlStore::AddMarker(store, 'RngC', id);
  if (status == noErr) status = ControlStore::AddFloat(store, 'RCVl', id, mValue);
  if (status == noErr) status = ControlStore::AddFloat(store, 'RCMn', id, mMinimum);
  if (status == noErr) status = ControlStore::AddFloat(store, 'RCMx', id, mMaximum);
  if (status == noErr) status = ControlStore::AddFloat(store, 'RCIn', id, mIncrement);
  if (status == noErr) status = ControlStore::AddFloat(store, 'RCDf', id, mDefault);
  return status;
}

OSStatus PPDXFloatRangeControl::Restore(Settings& store, long const& id) {
  long size = 0;
  OSStatus const status = store.ItemSize('RCVl', id, size);
  if (status != noErr) return status;
  if (size != 4) return noErr;
  float value = 0;
  if (!ControlStore::ReadFloat(store, 'RCVl', id, value)) return store.LastError();
  mValue = value;
  mBlockCode.reset();
  return noErr;
}
