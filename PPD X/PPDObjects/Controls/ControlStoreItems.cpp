// Store item helpers shared by the control kinds.
#include "ControlStoreItems.h"

#include <cstring>

#include "Settings.h"

namespace ControlStore {

std::optional<std::vector<unsigned char>> ReadBytes(Settings& store, unsigned long tag, long id) {
  long size = 0;
  if (store.ItemSize(tag, id, size) != noErr || size <= 0) return std::nullopt;
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  if (store.Get(tag, id, bytes.data(), size, false) != noErr || size <= 0) return std::nullopt;
  bytes.resize(static_cast<size_t>(size));
  return bytes;
}

std::optional<std::string> ReadText(Settings& store, unsigned long tag, long id) {
  // Read straight into the text: a short one needs no allocation at all.
  long size = 0;
  if (store.ItemSize(tag, id, size) != noErr || size <= 0) return std::nullopt;
  std::string text(static_cast<size_t>(size), '\0');
  if (store.Get(tag, id, &text[0], size, false) != noErr || size <= 0) return std::nullopt;
  text.resize(static_cast<size_t>(size));
  return text;
}

bool ReadFloat(Settings& store, unsigned long tag, long id, float& value) {
  int32_t raw = 0;
  if (store.GetInt32(tag, id, raw) != noErr) return false;
  std::memcpy(&value, &raw, sizeof value);
  return true;
}

OSStatus AddBytes(Settings& store, unsigned long tag, long id, std::vector<unsigned char> const& bytes) {
  return store.Add(tag, id, bytes.data(), static_cast<long>(bytes.size()));
}

OSStatus AddText(Settings& store, unsigned long tag, long id, std::string const& text) {
  return store.Add(tag, id, text.data(), static_cast<long>(text.size()));
}

OSStatus AddFloat(Settings& store, unsigned long tag, long id, float value) {
  int32_t raw = 0;
  std::memcpy(&raw, &value, sizeof raw);
  return store.AddInt32(tag, id, raw);
}

OSStatus AddMarker(Settings& store, unsigned long tag, long id) {
  unsigned char const marker = 1;
  return store.Add(tag, id, &marker, 1);
}

bool ValidId(long long id) { return id >= INT32_MIN && id <= INT32_MAX; }

}  // namespace ControlStore
