// Gestalt: the process-wide table of selectors, with the system version preset.
#include <CoreServices/Gestalt.h>
#include <CoreServices/MacErrors.h>

#include <map>
#include <mutex>

namespace {

// Keeps a table of selector values for the whole process, created on first use with four system
// version entries. Each public function reaches it through Table and holds its lock for the whole
// lookup or change. The preset entries get no special treatment, so they can be replaced or
// deleted like added ones.
struct GestaltTable {
  std::mutex lock;
  // The system this stands in for: version 10.4.9.
  std::map<OSType, SInt32> values{{gestaltSystemVersion, 0x1049},
                                  {gestaltSystemVersionMajor, 10},
                                  {gestaltSystemVersionMinor, 4},
                                  {gestaltSystemVersionBugFix, 9}};
};

GestaltTable& Table() {
  static GestaltTable* table = new GestaltTable;  // lives for the process
  return *table;
}

}  // namespace

OSErr Gestalt(OSType selector, SInt32* response) {
  // A null response is refused before the lock is taken; an unknown selector leaves *response
  // unchanged.
  if (!response) return paramErr;
  GestaltTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  auto found = table.values.find(selector);
  if (found == table.values.end()) return gestaltUndefSelectorErr;
  *response = found->second;
  return noErr;
}

OSErr NewGestaltValue(OSType selector, SInt32 newValue) {
  GestaltTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  // emplace does not overwrite, so a selector already present keeps its value and gives
  // gestaltDupSelectorErr.
  return table.values.emplace(selector, newValue).second ? noErr : gestaltDupSelectorErr;
}

OSErr ReplaceGestaltValue(OSType selector, SInt32 replacementValue) {
  GestaltTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  auto found = table.values.find(selector);
  if (found == table.values.end()) return gestaltUndefSelectorErr;
  found->second = replacementValue;
  return noErr;
}

OSErr SetGestaltValue(OSType selector, SInt32 newValue) {
  GestaltTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  // Adds or overwrites, unlike NewGestaltValue and ReplaceGestaltValue, which each refuse one of
  // the two.
  table.values[selector] = newValue;
  return noErr;
}

OSErr DeleteGestaltValue(OSType selector) {
  GestaltTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  return table.values.erase(selector) ? noErr : gestaltUndefSelectorErr;
}
