// KeywordContainer: one server color setting with its default and allowed values.
#include "KeywordContainer.h"

#include "MenuItemsTriplet.h"
#include "ParvanelText.h"

KeywordContainer::KeywordContainer(const char* key) { CopyBounded(mKey, sizeof mKey, key); }

KeywordContainer::~KeywordContainer() = default;

void KeywordContainer::SetLocalizedName(CFStringRef name) {
  if (name)
    mLocalizedName = CFRef<CFStringRef>::Retain(name);
  else
    mLocalizedName = CFRef<CFStringRef>::Adopt(CreateMacRomanString(mKey));
}

void KeywordContainer::SetDefaultItem(const char* value) { CopyBounded(mDefault, sizeof mDefault, value); }

void KeywordContainer::AddSettingString(const char* keyword, CFStringRef localized, const char* description) {
  CFRef<CFStringRef> name =
      localized ? CFRef<CFStringRef>::Retain(localized) : CFRef<CFStringRef>::Adopt(CreateMacRomanString(keyword));
  mSettings.push_back(std::make_unique<MenuItemsTriplet>(keyword, name.get(), description));
}
