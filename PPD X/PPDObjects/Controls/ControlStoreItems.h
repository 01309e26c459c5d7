// Reading and writing the raw, text and marker items that controls keep in a settings store.
#pragma once

#include <CoreServices/CoreServices.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Settings;

namespace ControlStore {

// The item's bytes (read without byte-order fix); nothing when missing, empty or unreadable.
std::optional<std::vector<unsigned char>> ReadBytes(Settings& store, unsigned long tag, long id);
// The item's bytes where the store holds them, valid until the store changes; nothing when
// missing, empty or unreadable.
std::optional<std::string_view> ViewText(Settings& store, unsigned long tag, long id);
// The item's bytes as text; nothing when missing, empty or unreadable.
std::optional<std::string> ReadText(Settings& store, unsigned long tag, long id);
// A 4-byte number item (int32_t or float), read with the byte-order fix; false when missing or of
// another size, the value then left as it was.
template <typename Number>
bool ReadNumber(Settings& store, unsigned long tag, long id, Number& value);
// Adds the bytes of a vector or a text (no NUL).
OSStatus AddBytes(Settings& store, unsigned long tag, long id, std::vector<unsigned char> const& bytes);
OSStatus AddText(Settings& store, unsigned long tag, long id, std::string const& text);
// Adds a 4-byte number item (int32_t or float).
template <typename Number>
OSStatus AddNumber(Settings& store, unsigned long tag, long id, Number value);
// Adds the one-byte marker of a control kind.
OSStatus AddMarker(Settings& store, unsigned long tag, long id);
// True when the identifier lies in the store's 32-bit range.
inline bool ValidId(long long id) { return id >= INT32_MIN && id <= INT32_MAX; }

}  // namespace ControlStore
