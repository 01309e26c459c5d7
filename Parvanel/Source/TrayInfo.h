// TrayInfo: one input tray of a device with its media and fill level.
#pragma once

#include "CFRef.h"

#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>

class TrayInfo {
 public:
  // Takes over the three strings; the level starts at 0.
  TrayInfo(CFStringRef name, CFStringRef media, CFStringRef type, int32_t maxCapacity);

  // The tray's strings (not retained), capacity and level.
  CFStringRef GetTrayName() const { return mTrayName.get(); }
  CFStringRef GetMediaName() const { return mMediaName.get(); }
  CFStringRef GetMediaType() const { return mMediaType.get(); }
  int32_t GetMaxLevel() const { return mMaxCapacity; }
  int32_t GetCurrentLevel() const { return mCurrentLevel; }
  // Releases the old media name and takes over the new one.
  void SetMediaName(CFStringRef media);
  // Stores the level, limited to 0 and the capacity (with a diagnostic line when limited).
  void SetTrayLevel(int32_t level);

 private:
  CFRef<CFStringRef> mTrayName;
  CFRef<CFStringRef> mMediaName;
  CFRef<CFStringRef> mMediaType;
  int32_t mMaxCapacity;
  int32_t mCurrentLevel = 0;
};
