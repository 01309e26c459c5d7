// Store item helpers shared by the control kinds.
#include "ControlStoreItems.h"

#include <cstring>

#include "Settings.h"

namespace ControlStore {

// Reads and writes single items of a settings store, each addressed by a tag and an id. Bytes and
// texts pass through View and Add as they stand, while numbers take GetInt32 and AddInt32. The
// readers fold a store error into an empty result or false, whereas the writers return the store's
// status for the caller to check.
std::optional<std::vector<unsigned char>> ReadBytes(Settings& store, unsigned long tag, long id) {
  void const* bytes = nullptr;
  long size = 0;
  if (store.View(tag, id, bytes, size) != noErr || size <= 0) return std::nullopt;
  auto const* first = static_cast<unsigned char const*>(bytes);
  return std::vector<unsigned char>(first, first + size);
}

std::optional<std::string_view> ViewText(Settings& store, unsigned long tag, long id) {
  void const* bytes = nullptr;
  long size = 0;
  if (store.View(tag, id, bytes, size) != noErr || size <= 0) return std::nullopt;
  // The length comes from the store, so callers must not expect a NUL after the last byte.
  return std::string_view(static_cast<char const*>(bytes), static_cast<size_t>(size));
}

std::optional<std::string> ReadText(Settings& store, unsigned long tag, long id) {
  if (auto const text = ViewText(store, tag, id)) return std::string(*text);
  return std::nullopt;
}

template <typename Number>
bool ReadNumber(Settings& store, unsigned long tag, long id, Number& value) {
  static_assert(sizeof(Number) == sizeof(int32_t), "store numbers are 4 bytes");
  int32_t raw = 0;
  if (store.GetInt32(tag, id, raw) != noErr) return false;
  // Copies the bit pattern, where a cast would convert the value: a raw 0x3F800000 becomes the
  // float 1.0, not 1065353216.0.
  std::memcpy(&value, &raw, sizeof value);
  return true;
}

OSStatus AddBytes(Settings& store, unsigned long tag, long id, std::vector<unsigned char> const& bytes) {
  return store.Add(tag, id, bytes.data(), static_cast<long>(bytes.size()));
}

OSStatus AddText(Settings& store, unsigned long tag, long id, std::string const& text) {
  // An empty text would not read back as one: ReadText treats size 0 as a missing item.
  return store.Add(tag, id, text.data(), static_cast<long>(text.size()));
}

template <typename Number>
OSStatus AddNumber(Settings& store, unsigned long tag, long id, Number value) {
  static_assert(sizeof(Number) == sizeof(int32_t), "store numbers are 4 bytes");
  int32_t raw = 0;
  std::memcpy(&raw, &value, sizeof raw);
  return store.AddInt32(tag, id, raw);
}

// The template bodies are visible only here, so other source files link against these instances. A
// further 4-byte type needs its own pair of lines.
template bool ReadNumber(Settings&, unsigned long, long, int32_t&);
template bool ReadNumber(Settings&, unsigned long, long, float&);
template OSStatus AddNumber(Settings&, unsigned long, long, int32_t);
template OSStatus AddNumber(Settings&, unsigned long, long, float);

OSStatus AddMarker(Settings& store, unsigned long tag, long id) {
  unsigned char const marker = 1;
  return store.Add(tag, id, &marker, 1);
}

}  // namespace ControlStore
