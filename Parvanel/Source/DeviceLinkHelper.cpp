// DeviceLinkHelper: finds the device link between two color setting values.
#include "DeviceLinkHelper.h"

#include "ColrSession.h"
#include "KeywordContainer.h"
#include "MenuItemsTriplet.h"

#include <cstring>

// Turns two chosen setting values into profile identifiers and asks the profile session for the
// link between them. The settings session supplies each value's description, so its color settings
// must have been read first.
DeviceLinkHelper::DeviceLinkHelper(HuevantaSession* settings, ColrSession* profiles)
    : mSettings(settings), mProfiles(profiles) {}

DeviceLinkHelper::~DeviceLinkHelper() {
  mSettings = nullptr;
  mProfiles = nullptr;
}

bool DeviceLinkHelper::FindDeviceLink(const char* firstKey, const char* firstValue, const char* secondKey,
                                      const char* secondValue, char* name, CFStringRef* localizedName) {
  if (localizedName) *localizedName = nullptr;
  if (!mSettings || !mProfiles || !firstKey || !firstValue || !secondKey || !secondValue) return false;
  // Zeroed so that an empty string means "not mapped" in the test below.
  char id1[ColrSession::kNameBufferSize] = {};
  char id2[ColrSession::kNameBufferSize] = {};
  auto mapValue = [&](const KeywordContainer& container, const char* value, char* id) {
    for (auto it = container.FirstSetting(); it != container.EndSetting(); it = container.NextSetting(it)) {
      const MenuItemsTriplet& triplet = **it;
      // A matching entry without a description is passed over; the first one with a description
      // ends the search, even if mapping fails.
      if (std::strcmp(triplet.GetKeyword(), value) != 0 || !triplet.GetDescription()) continue;
      if (!mProfiles->DescriptionToProfileID(triplet.GetDescription(), id)) id[0] = '\0';
      return;
    }
  };
  for (auto it = mSettings->KeywordObjectBegin(); it != mSettings->KeywordObjectEnd(); ++it) {
    if (it->first == firstKey) mapValue(*it->second, firstValue, id1);
    // Not an else, so both values may belong to the same key.
    if (it->first == secondKey) mapValue(*it->second, secondValue, id2);
  }
  if (id1[0] == '\0' || id2[0] == '\0') return false;
  return mProfiles->GetDeviceLinkNameByProfileID(id1, id2, name, localizedName);
}
