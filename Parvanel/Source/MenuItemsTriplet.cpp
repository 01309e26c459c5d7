// MenuItemsTriplet: one allowed value of a server color setting.
#include "MenuItemsTriplet.h"

MenuItemsTriplet::MenuItemsTriplet(const char* keyword, CFStringRef localizedName, const char* description)
    : mKeyword(keyword ? keyword : ""), mLocalizedName(CFRef<CFStringRef>::Retain(localizedName)) {
  if (description) mDescription = description;
}

MenuItemsTriplet::~MenuItemsTriplet() = default;
