// TrayInfo: one input tray of a device with its media and fill level.
#include "TrayInfo.h"

#include <cstdio>

// Holds one tray's strings and keeps its fill level within bounds, with the capacity fixed at
// construction as the upper limit.
TrayInfo::TrayInfo(CFStringRef name, CFStringRef media, CFStringRef type, int32_t maxCapacity)
    : mTrayName(CFRef<CFStringRef>::Adopt(name)),
      mMediaName(CFRef<CFStringRef>::Adopt(media)),
      mMediaType(CFRef<CFStringRef>::Adopt(type)),
      mMaxCapacity(maxCapacity) {}

void TrayInfo::SetMediaName(CFStringRef media) { mMediaName.reset(media); }

void TrayInfo::SetTrayLevel(int32_t level) {
  if (level > mMaxCapacity) {
    std::fprintf(stderr, "TrayInfo::SetTrayLevel currentLevel %d > mMaxCapacity %d, limiting\n", level, mMaxCapacity);
    // With a capacity of 250, a level of 300 is stored as 250. A negative capacity is never stored
    // as a level; the earlier level stays.
    if (mMaxCapacity >= 0) mCurrentLevel = mMaxCapacity;
  } else if (level < 0) {
    std::fprintf(stderr, "TrayInfo::SetTrayLevel currentLevel %d < %d, limiting\n", level, 0);
    mCurrentLevel = 0;
  } else {
    mCurrentLevel = level;
  }
}
