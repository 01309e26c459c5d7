// PPDItem: the operations every item kind shares, built on the kinds' own accessors.
#include "PPDItem.h"

#include <algorithm>
#include <cstring>

#include "CFRef.h"
#include "PPDXControl.h"
#include "PostScriptWriter.h"

namespace {

// A new CFString of text in the application encoding, or null.
CFStringRef MakeCFString(char const* text) {
  if (text == nullptr) return nullptr;
  return CFStringCreateWithCString(kCFAllocatorDefault, text, GetApplicationTextEncoding());
}

}  // namespace

void CopyItemText(char* buffer, size_t size, char const* text) {
  if (buffer == nullptr || size == 0 || text == nullptr) return;
  const size_t length = std::min(std::strlen(text), size - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}

long PPDItem::FeaturePostScript(PPDXControl* control, unsigned char* buffer, long size) {
  return ItemPostScript(ControlWriter(control), buffer, size);
}

bool PPDItem::getFeatureDisplayNameCFString(CFStringRef& out) {
  out = MakeCFString(getFeatureDisplayName());
  return out != nullptr;
}

bool PPDItem::getFeatureKeywordCFString(CFStringRef& out) {
  out = MakeCFString(getFeatureKeyword());
  return out != nullptr;
}

bool PPDItem::getFeatureSummaryInfo(char* title, size_t titleSize, char* value, size_t valueSize, bool& enabled) {
  char const* name = getFeatureDisplayName();
  if (name == nullptr) return false;
  CopyItemText(title, titleSize, name);
  if (getValueItemName(value, valueSize) == nullptr) return false;
  enabled = mEnabled;
  return true;
}

bool PPDItem::getFeatureSummaryInfo(CFStringRef& title, CFStringRef& value, bool& enabled) {
  title = nullptr;
  value = nullptr;
  CFStringRef name = nullptr;
  if (!getFeatureDisplayNameCFString(name)) return false;
  auto ownedName = CFRef<CFStringRef>::Adopt(name);
  auto itemName = CFRef<CFStringRef>::Adopt(MakeCFString(getValueItemName(nullptr, 0)));
  if (!itemName) return false;
  title = ownedName.release();
  value = itemName.release();
  enabled = mEnabled;
  return true;
}

char const* PPDItem::getNthItemName(int n) {
  int position = 1;
  for (char const* name = getFirstItem(); name != nullptr; name = getNextItem(), ++position)
    if (position == n) return name;
  return nullptr;
}

char const* PPDItem::getValueKeyword() { return getNthKeyword(static_cast<int>(getValue())); }

int PPDItem::getValueByKeyword(char const* keyword) {
  if (keyword == nullptr) return 0;
  int position = 1;
  for (char const* k = getFirstKeyword(nullptr, 0, nullptr, 0); k != nullptr;
       k = getNextKeyword(nullptr, 0, nullptr, 0), ++position) {
    if (std::strcmp(k, keyword) == 0) return position;
  }
  return 0;
}

CFStringRef PPDItem::getValueKeywordCFString() { return MakeCFString(getValueKeyword()); }

char const* PPDItem::getNthKeyword(int n) {
  int position = 1;
  for (char const* k = getFirstKeyword(nullptr, 0, nullptr, 0); k != nullptr;
       k = getNextKeyword(nullptr, 0, nullptr, 0), ++position) {
    if (position == n) return k;
  }
  return nullptr;
}

char const* PPDItem::getValueItemName(char* out, size_t outSize) {
  char const* name = getNthItemName(static_cast<int>(getValue()));
  if (name != nullptr) CopyItemText(out, outSize, name);
  return name;
}

void PPDItem::setFeatureEnabled() { mEnabled = true; }

void PPDItem::setFeatureDisabled() { mEnabled = false; }

long PPDItem::itemCount() { return 0; }
