// NUVItem: the operations every item shares, built on the kind's options by position.
#include "NUVItem.h"

#include <algorithm>
#include <cstring>

#include <CoreServices/CoreServices.h>

#include "CFRef.h"

namespace {
// A new CFString of text in the application text encoding, or null.
CFStringRef CreateApplicationString(char const* text) {
  // Conversion can also fail on bytes that are invalid in the encoding, so callers must expect
  // null even for text that is not null.
  if (text == nullptr) return nullptr;
  return CFStringCreateWithCString(kCFAllocatorDefault, text, GetApplicationTextEncoding());
}
}  // namespace

void CopyItemText(char* buffer, size_t size, char const* text) {
  if (buffer == nullptr || size == 0 || text == nullptr) return;
  // One byte is kept for the terminator: size 4 and "Letter" give "Let". The cut counts bytes, not
  // characters.
  const size_t length = std::min(std::strlen(text), size - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}

long NUVItem::getFeaturePostScript(unsigned char* buffer, long size) {
  return ItemPostScript(postScriptWriter(), buffer, size);
}

bool NUVItem::getFeatureDisplayNameCFString(CFStringRef& name) {
  name = CreateApplicationString(getFeatureDisplayName());
  return name != nullptr;
}

bool NUVItem::getFeatureKeywordCFString(CFStringRef& keyword) {
  keyword = CreateApplicationString(getFeatureKeyword());
  return keyword != nullptr;
}

bool NUVItem::getFeatureSummaryInfo(char* title, size_t titleSize, char* value, size_t valueSize, bool& enabled) {
  char const* name = getFeatureDisplayName();
  if (name == nullptr) return false;
  // The title is copied before the option is looked up, so a false result may leave title filled;
  // enabled is written only on success.
  CopyItemText(title, titleSize, name);
  if (getValueItemName(value, valueSize) == nullptr) return false;
  enabled = mEnabled;
  return true;
}

bool NUVItem::getFeatureSummaryInfo(CFStringRef& title, CFStringRef& value, bool& enabled) {
  title = nullptr;
  value = nullptr;
  CFStringRef name = nullptr;
  if (!getFeatureDisplayNameCFString(name)) return false;
  // Both strings are held by CFRef until both exist, so leaving early releases the name and the
  // caller's outputs stay null.
  auto ownedName = CFRef<CFStringRef>::Adopt(name);
  // The value serves directly as the option number. A popup value of 2 names its second option;
  // NUVBooleanItem overrides getNthItemName so that 0 and 1 name the false and true texts.
  auto option = CFRef<CFStringRef>::Adopt(createNthItemNameCFString(static_cast<int>(getValue())));
  if (!option) return false;
  title = ownedName.release();
  value = option.release();
  enabled = mEnabled;
  return true;
}

char const* NUVItem::getNthItemName(int n) { return optionName(n); }

CFStringRef NUVItem::createNthItemNameCFString(int n) { return CreateApplicationString(getNthItemName(n)); }

// For a boolean, value 1 finds the control's keyword at position 1, while value 0 finds none and
// gives null.
char const* NUVItem::getValueKeyword() { return getNthKeyword(static_cast<int>(getValue())); }

CFStringRef NUVItem::getValueKeywordCFString() { return CreateApplicationString(getValueKeyword()); }

char const* NUVItem::getNthKeyword(int n) { return optionKeyword(n); }

char const* NUVItem::getValueItemName(char* buffer, size_t size) {
  // The whole name is returned even when the buffer receives a shortened copy or is null.
  char const* name = getNthItemName(static_cast<int>(getValue()));
  if (name != nullptr) CopyItemText(buffer, size, name);
  return name;
}

void NUVItem::setFeatureEnabled() { mEnabled = true; }

void NUVItem::setFeatureDisabled() { mEnabled = false; }

long NUVItem::itemCount() { return 0; }

long NUVItem::keywordPosition(char const* keyword) {
  if (keyword == nullptr) return 0;
  // The walk ends at the first null keyword, so a kind must answer null past its last option and
  // leave no gaps before it. With keywords "A4" and "Letter", looking for "Letter" returns 2, and
  // an unknown word stops at n = 3 with 0.
  for (long n = 1;; ++n) {
    char const* option = optionKeyword(n);
    if (option == nullptr) return 0;
    if (std::strcmp(option, keyword) == 0) return n;
  }
}
