// KeywordContainer: one server color setting with its default and allowed values.
#include "KeywordContainer.h"

#include "MenuItemsTriplet.h"
#include "ServerTextEncoding.h"
#include "UTF8Text.h"

// Keys and values are kept in UTF-8, cut between characters.
KeywordContainer::KeywordContainer(const char* key) { CopyBoundedText(mKey, sizeof mKey, key, ServerTextEncoding()); }

KeywordContainer::~KeywordContainer() = default;

void KeywordContainer::SetLocalizedName(CFStringRef name) {
  if (name)
    mLocalizedName = CFRef<CFStringRef>::Retain(name);
  else
    mLocalizedName = CFStringOfUTF8(mKey);
}

void KeywordContainer::SetDefaultItem(const char* value) {
  CopyBoundedText(mDefault, sizeof mDefault, value, ServerTextEncoding());
}

void KeywordContainer::AddSettingString(const char* keyword, CFStringRef localized, const char* description) {
  CFRef<CFStringRef> name = localized ? CFRef<CFStringRef>::Retain(localized)
                            : keyword ? CFStringOfUTF8(keyword)
                                      : CFRef<CFStringRef>();
  mSettings.push_back(std::make_unique<MenuItemsTriplet>(keyword, name.get(), description));
}
