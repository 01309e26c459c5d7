// MenuItemsTriplet: one allowed value of a server color setting.
#pragma once

#include "CFRef.h"

#include <CoreFoundation/CoreFoundation.h>

#include <optional>
#include <string>

class MenuItemsTriplet {
 public:
  // Copies keyword and description (null: none) and retains the localized name.
  MenuItemsTriplet(const char* keyword, CFStringRef localizedName, const char* description);
  virtual ~MenuItemsTriplet();

  // The value keyword.
  const char* GetKeyword() const { return mKeyword.c_str(); }
  // The localized name (not retained for the caller).
  CFStringRef GetLocalizedName() const { return mLocalizedName.get(); }
  // The description, or null.
  const char* GetDescription() const { return mDescription ? mDescription->c_str() : nullptr; }

 private:
  std::string mKeyword;
  CFRef<CFStringRef> mLocalizedName;
  std::optional<std::string> mDescription;
};
