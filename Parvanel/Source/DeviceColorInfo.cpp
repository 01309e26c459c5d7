// DeviceColorInfo: one colorant of a device with its supply level.
#include "DeviceColorInfo.h"

DeviceColorInfo::DeviceColorInfo(CFStringRef name, int32_t maxCapacity, int32_t level)
    : mColorName(CFRef<CFStringRef>::Adopt(name)), mMaxCapacity(maxCapacity), mCurrentLevel(level) {}

DeviceColorInfo::~DeviceColorInfo() = default;
