// The scrap: one process-wide clipboard holding a copy of each flavor's bytes.
#include "HIObjects.h"
#include <Carbon/Scrap.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// The one store behind every call here, with a single entry per flavor, created on first use.
std::map<ScrapFlavorType, std::vector<uint8_t>>& Flavors() {
  static std::map<ScrapFlavorType, std::vector<uint8_t>> flavors;
  return flavors;
}

// The address of a static serves as the handle. It is only compared, never read through, so any
// other value is refused with paramErr.
ScrapRef TheScrap() {
  static int scrapTag;
  return reinterpret_cast<ScrapRef>(&scrapTag);
}

}  // namespace

namespace hi {

void ResetScrap() { Flavors().clear(); }

}  // namespace hi

OSStatus GetCurrentScrap(ScrapRef* scrap) {
  if (!scrap) return paramErr;
  *scrap = TheScrap();
  return noErr;
}

OSStatus ClearCurrentScrap(void) {
  Flavors().clear();
  return noErr;
}

OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags, Size flavorSize,
                        const void* flavorData) {
  if (scrap != TheScrap() || flavorSize < 0 || (flavorSize > 0 && !flavorData)) return paramErr;
  const auto* bytes = static_cast<const uint8_t*>(flavorData);
  // Replaces earlier bytes of the same flavor. A size of 0, even with null data, stores an empty
  // flavor, which is then found with size 0 instead of giving noTypeErr.
  Flavors()[flavorType] = std::vector<uint8_t>(bytes, bytes + flavorSize);
  return noErr;
}

OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount) {
  if (scrap != TheScrap() || !byteCount) return paramErr;
  auto it = Flavors().find(flavorType);
  if (it == Flavors().end()) return noTypeErr;
  *byteCount = static_cast<Size>(it->second.size());
  return noErr;
}

OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount, void* destination) {
  if (scrap != TheScrap() || !byteCount || *byteCount < 0 || (*byteCount > 0 && !destination)) return paramErr;
  auto it = Flavors().find(flavorType);
  if (it == Flavors().end()) return noTypeErr;
  // The count is the room on entry and the bytes copied on return: 10 stored bytes with room for 4
  // copy 4 and report 4.
  const size_t copied = std::min(it->second.size(), static_cast<size_t>(*byteCount));
  // The destination may be null when the room is 0, so the copy is skipped then.
  if (copied > 0) std::memcpy(destination, it->second.data(), copied);
  *byteCount = static_cast<Size>(copied);
  return noErr;
}
