// GroupName: a group declared by a *%NUVGroupName line, waiting for its element to be made.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include "CFRef.h"
#include "CString.h"

class GroupName {
 public:
  // Keeps a copy of the keyword, retains the translation and makes its text.
  GroupName(char const* keyword, CFStringRef translation, bool visible);
  GroupName(GroupName const&) = delete;
  GroupName& operator=(GroupName const&) = delete;

  // The group keyword.
  char const* Keyword() const { return mKeyword; }
  // The translation (not retained for the caller), or null.
  CFStringRef Translation() const { return mTranslation.get(); }
  // The translation as text in the system encoding, or null.
  char const* TranslationText() const { return mTranslationText; }
  // The flag of the declaring line.
  bool IsVisible() const { return mVisible; }

 private:
  CString mKeyword;
  CFRef<CFStringRef> mTranslation;
  CString mTranslationText;
  bool mVisible;
};
