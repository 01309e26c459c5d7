// PPDXGroup: a plain group, saved with its kind mark.
#include "PPDXGroup.h"

#include "Settings.h"

// Writes a group as the element's own items followed by a one-byte item whose tag tells its kind,
// so that the derived kinds pass their own tag through SaveWithMark and share the rest.
PPDXGroup::PPDXGroup() = default;

PPDXGroup::PPDXGroup(char const* keyword, CFStringRef translation, bool const& visible)
    : PPDXElement(keyword, translation, visible) {}

PPDXGroup::PPDXGroup(Settings& store, long const& id) : PPDXElement(store, id) {}

PPDXGroup::~PPDXGroup() = default;

OSStatus PPDXGroup::SaveWithMark(Settings& store, long const& id, uint32_t markTag) {
  OSStatus status = PPDXElement::Save(store, id);
  if (status != noErr) return status;
  uint8_t mark = 1;
  return store.Add(markTag, id, &mark, sizeof mark);
}

OSStatus PPDXGroup::Save(Settings& store, long const& id) { return SaveWithMark(store, id, kGroupMarkTag); }
