// DeviceLinkHelper: finds the device link between two color setting values.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

class ColrSession;
class HuevantaSession;

class DeviceLinkHelper {
 public:
  // Works on both sessions; owns neither.
  DeviceLinkHelper(HuevantaSession* settings, ColrSession* profiles);
  virtual ~DeviceLinkHelper();

  // The device link between the profiles of two (key, value) settings; its name into
  // name (256 bytes) and a new localized name into localizedName. False when none.
  bool FindDeviceLink(const char* firstKey, const char* firstValue, const char* secondKey, const char* secondValue,
                      char* name, CFStringRef* localizedName);

 private:
  HuevantaSession* mSettings;
  ColrSession* mProfiles;
};
