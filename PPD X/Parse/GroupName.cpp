// A group declared by a *%NUVGroupName line.
#include "GroupName.h"

GroupName::GroupName(char const* keyword, CFStringRef translation, bool visible)
    : mKeyword(keyword),
      mTranslation(CFRef<CFStringRef>::Retain(translation)),
      mTranslationText(translation ? CString(translation) : CString()),
      mVisible(visible) {}
