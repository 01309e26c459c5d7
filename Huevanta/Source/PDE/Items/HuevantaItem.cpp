// HuevantaItem: the operations every color item shares, built on its options by position.
#include "HuevantaItem.h"

#include <algorithm>
#include <cstring>

#include <CoreServices/CoreServices.h>

#include "CFRef.h"

namespace {
// A new CFString of text in the application text encoding, or null.
CFStringRef CreateApplicationString(char const* text) {
  if (text == nullptr) return nullptr;
  return CFStringCreateWithCString(kCFAllocatorDefault, text, GetApplicationTextEncoding());
}
}  // namespace

void CopyHuevantaText(char* buffer, size_t size, char const* text) {
  if (buffer == nullptr || size == 0 || text == nullptr) return;
  const size_t length = std::min(std::strlen(text), size - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}

HuevantaItem::HuevantaItem() = default;

HuevantaItem::~HuevantaItem() = default;

bool HuevantaItem::getFeatureSummaryInfo(char* title, size_t titleSize, char* value, size_t valueSize, bool& enabled) {
  char const* name = getFeatureDisplayName();
  char const* option = getValueItemName(nullptr, 0);
  if (name == nullptr || option == nullptr) return false;
  CopyHuevantaText(title, titleSize, name);
  CopyHuevantaText(value, valueSize, option);
  enabled = mEnabled;
  return true;
}

bool HuevantaItem::getFeatureSummaryInfo(CFStringRef& title, CFStringRef& value, bool& enabled) {
  title = nullptr;
  value = nullptr;
  auto name = CFRef<CFStringRef>::Adopt(CreateApplicationString(getFeatureDisplayName()));
  if (!name) return false;
  auto option = CFRef<CFStringRef>::Adopt(CreateApplicationString(getValueItemName(nullptr, 0)));
  if (!option) return false;
  title = name.release();
  value = option.release();
  enabled = mEnabled;
  return true;
}

long HuevantaItem::setDefaultValue() {
  const long value = getDefaultValue();
  setValue(value);
  return value;
}

char const* HuevantaItem::getFirstItem() {
  mItemCursor = 1;
  return optionName(mItemCursor);
}

char const* HuevantaItem::getNextItem() {
  if (mItemCursor < 1) return nullptr;
  char const* name = optionName(++mItemCursor);
  if (name == nullptr) mItemCursor = 0;
  return name;
}

char const* HuevantaItem::getNthItemName(int n) { return n < 1 ? nullptr : optionName(n); }

char const* HuevantaItem::getValueKeyword() { return getNthKeyword(static_cast<int>(getValue())); }

long HuevantaItem::getValueByKeyword(char const* keyword) {
  if (keyword == nullptr) return 0;
  for (long n = 1;; ++n) {
    char const* option = optionKeyword(n);
    if (option == nullptr) return 0;
    if (std::strcmp(option, keyword) == 0) return n;
  }
}

CFStringRef HuevantaItem::getValueKeywordCFString() { return CreateApplicationString(getValueKeyword()); }

char const* HuevantaItem::getNthKeyword(int n) { return n < 1 ? nullptr : optionKeyword(n); }

char const* HuevantaItem::getValueItemName(char* buffer, size_t size) {
  char const* name = getNthItemName(static_cast<int>(getValue()));
  if (name != nullptr) CopyHuevantaText(buffer, size, name);
  return name;
}

void HuevantaItem::setFeatureEnabled() { mEnabled = true; }

void HuevantaItem::setFeatureDisabled() { mEnabled = false; }

long HuevantaItem::itemCount() { return 0; }

bool HuevantaItem::getFeatureDisplayName(CFStringRef& name) {
  name = CreateApplicationString(getFeatureDisplayName());
  return name != nullptr;
}

bool HuevantaItem::getFeatureKeyword(CFStringRef& keyword) {
  keyword = CreateApplicationString(getFeatureKeyword());
  return keyword != nullptr;
}

void HuevantaItem::SetRefCon(int i, uintptr_t value) {
  if (i >= 0 && i < kRefConCount) mRefCon[i] = value;
}

uintptr_t HuevantaItem::GetRefCon(int i) const { return i >= 0 && i < kRefConCount ? mRefCon[i] : 0; }
