// DeviceLinkItem, DeviceLinkList, DeviceLinkNames: the device-link profiles the server offers between two options.
#include "DeviceLinkList.h"

// Keeps device-link names in two forms: by option keywords, as they are gathered, and by option
// positions, for lookup with the items' current values. Both forms take over the name's reference
// and lend it out unretained.
DeviceLinkItem::DeviceLinkItem(int input, int output, int type, CFStringRef name)
    : mType(type), mInput(input), mOutput(output), mName(CFRef<CFStringRef>::Adopt(name)) {}

DeviceLinkItem::~DeviceLinkItem() = default;

DeviceLinkList::DeviceLinkList() = default;

DeviceLinkList::~DeviceLinkList() = default;

CFStringRef DeviceLinkList::getDeviceLink(int input, int output, int type) const {
  // The first match wins. Positions count from 1, so an item value of 0 finds no link.
  for (LinkElement_Dual* element = first(); element != nullptr; element = element->next()) {
    auto* link = static_cast<DeviceLinkItem*>(element);
    if (link->type() == type && link->input() == input && link->output() == output) return link->name();
  }
  return nullptr;
}

void DeviceLinkNames::add(int type, char const* input, char const* output, CFStringRef name) {
  mEntries.push_back(Entry{type, input, output, CFRef<CFStringRef>::Adopt(name)});
}

CFStringRef DeviceLinkNames::find(int type, char const* input, char const* output) const {
  // Comparing a std::string with a null pointer is undefined, so null keywords are turned away
  // first.
  if (input == nullptr || output == nullptr) return nullptr;
  for (Entry const& entry : mEntries) {
    if (entry.type == type && entry.input == input && entry.output == output) return entry.name.get();
  }
  return nullptr;
}
