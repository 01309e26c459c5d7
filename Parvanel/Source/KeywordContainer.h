// KeywordContainer: one server color setting with its default and allowed values.
#pragma once

#include "CFRef.h"

#include <CoreFoundation/CoreFoundation.h>

#include <memory>
#include <vector>

class MenuItemsTriplet;

class KeywordContainer {
 public:
  using SettingsList = std::vector<std::unique_ptr<MenuItemsTriplet>>;
  using SettingIterator = SettingsList::const_iterator;

  // A setting named key (UTF-8, at most kBufferSize - 1 bytes, cut between characters), no default, no values.
  explicit KeywordContainer(const char* key);
  virtual ~KeywordContainer();
  KeywordContainer(const KeywordContainer&) = delete;
  KeywordContainer& operator=(const KeywordContainer&) = delete;

  // The key name, localized name (not retained) and default ("" when none).
  const char* GetKeyword() const { return mKey; }
  // The localized name (not retained for the caller).
  CFStringRef GetLocalizedName() const { return mLocalizedName.get(); }
  // The default value, "" when none was set.
  const char* GetDefaultItem() const { return mDefault; }

  // Retains name; null gives the key name (UTF-8, as the client keeps server text).
  void SetLocalizedName(CFStringRef name);
  // Copies at most kBufferSize - 1 bytes of value (UTF-8), cut between characters.
  void SetDefaultItem(const char* value);
  // Appends a value with its localized name (null: the keyword, UTF-8) and description.
  void AddSettingString(const char* keyword, CFStringRef localized, const char* description);

  // Iteration over the values in server order, and their number.
  SettingIterator FirstSetting() const { return mSettings.begin(); }
  SettingIterator EndSetting() const { return mSettings.end(); }
  // The setting after it.
  SettingIterator NextSetting(SettingIterator it) const { return ++it; }
  int32_t GetSettingsCount() const { return static_cast<int32_t>(mSettings.size()); }

  static constexpr size_t kBufferSize = 256;

 private:
  char mKey[kBufferSize] = {};
  CFRef<CFStringRef> mLocalizedName;
  char mDefault[kBufferSize] = {};
  SettingsList mSettings;
};
