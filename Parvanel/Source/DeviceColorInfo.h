// DeviceColorInfo: one colorant of a device with its supply level.
#pragma once

#include "CFRef.h"

#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>

class DeviceColorInfo {
 public:
  // Takes over the name (may be null).
  DeviceColorInfo(CFStringRef name, int32_t maxCapacity, int32_t level);
  virtual ~DeviceColorInfo();

  // The colorant key (not retained; may be null), capacity and level.
  CFStringRef GetColorName() const { return mColorName.get(); }
  int32_t GetMaxCapacity() const { return mMaxCapacity; }
  int32_t GetCurrentLevel() const { return mCurrentLevel; }
  // Stores the level unchanged (negative levels carry meaning).
  void SetCurrentLevel(int32_t level) { mCurrentLevel = level; }

 private:
  CFRef<CFStringRef> mColorName;
  int32_t mMaxCapacity;
  int32_t mCurrentLevel;
};
