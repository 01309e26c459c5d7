// PPDXRangeControl: clamping and stepping, the injected feature block and the store items.
#include "PPDXRangeControl.h"

#include <cstdio>

#include "ControlStoreItems.h"
#include "ControlText.h"
#include "Settings.h"

namespace {

int32_t ToInt32(long value) {
  if (value < INT32_MIN) return INT32_MIN;
  if (value > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

PPDXRangeControl::PPDXRangeControl() { mType = kCntlRange; }

PPDXRangeControl::PPDXRangeControl(char const* keyword, CFStringRef translation, PointerList& flags,
                                   unsigned char* code, long const& codeLength, long const& minimum,
                                   long const& maximum, long const& increment, long const& defaultValue,
                                   bool const& visible)
    : PPDXControl(keyword, translation, flags, code, codeLength, visible),
      mValue(ToInt32(defaultValue)),
      mMinimum(ToInt32(minimum)),
      mMaximum(ToInt32(maximum)),
      mIncrement(ToInt32(increment)),
      mDefault(ToInt32(defaultValue)) {
  mType = kCntlRange;
}

PPDXRangeControl::PPDXRangeControl(Settings& store, long const& id) : PPDXControl(store, id) {
  mType = kCntlRange;
  auto const read = [&store, id](unsigned long tag, int32_t& field) {
    int32_t value = 0;
    if (store.GetInt32(tag, id, value) == noErr) field = value;
  };
  read('RCVl', mValue);
  read('RCMn', mMinimum);
  read('RCMx', mMaximum);
  read('RCIn', mIncrement);
  read('RCDf', mDefault);
}

void PPDXRangeControl::SetValue(long const& value) {
  long long v = value;
  if (v < mMinimum) v = mMinimum;
  if (v > mMaximum) v = mMaximum;
  // The step counts from 0; an increment of 0 leaves the value as it is. 64-bit
  // arithmetic keeps the most negative value from trapping.
  if (mIncrement != 0 && v % mIncrement != 0) v = static_cast<long long>(mIncrement) * (v / mIncrement);
  mValue = static_cast<int32_t>(v);
  mBlockCode.reset();
}

void PPDXRangeControl::ResetToDefaultValue() { SetValue(mDefault); }

CFStringRef PPDXRangeControl::GetCurrentControlValueString() {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(mValue));
  return ControlText::NewString(text);
}

void PPDXRangeControl::SetCurrentControlWithCFString(CFStringRef text) {
  mValue = text ? static_cast<int32_t>(CFStringGetIntValue(text)) : 0;
  mBlockCode.reset();
}

long PPDXRangeControl::PostScript(unsigned char* buffer) {
  char option[16];
  std::snprintf(option, sizeof option, "%d", static_cast<int>(mValue));
  return InjectedBlock(buffer, option, mBlockCode);
}

OSStatus PPDXRangeControl::Save(Settings& store, long const& id) {
  OSStatus status = PPDXControl::Save(store, id);
  if (status == noErr) status = ControlStore::AddMarker(store, 'RngC', id);
  if (status == noErr) status = store.AddInt32('RCVl', id, mValue);
  if (status == noErr) status = store.AddInt32('RCMn', id, mMinimum);
  if (status == noErr) status = store.AddInt32('RCMx', id, mMaximum);
  if (status == noErr) status = store.AddInt32('RCIn', id, mIncrement);
  if (status == noErr) status = store.AddInt32('RCDf', id, mDefault);
  return status;
}

OSStatus PPDXRangeControl::Restore(Settings& store, long const& id) {
  long size = 0;
  OSStatus const status = store.ItemSize('RCVl', id, size);
  if (status != noErr) return status;
  if (size != 4) return noErr;
  int32_t value = 0;
  OSStatus const read = store.GetInt32('RCVl', id, value);
  if (read == noErr) {
    mValue = value;
    mBlockCode.reset();
  }
  return read;
}
