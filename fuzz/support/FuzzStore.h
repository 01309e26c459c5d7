// A plain model of the settings store for the fuzz targets: the items a store must hold after each
// operation, by the rules of docs/settings-store.md, and the check of a store against it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class Settings;

namespace fuzzsupport {

struct StoreItem {
  uint32_t tag;
  int32_t id;
  uint32_t attributes;
  std::vector<uint8_t> bytes;
};

// The items in their order, each (tag, identifier) once.
class StoreModel {
 public:
  // Adds the items of flattened bytes as a read does: each replaces the item of its key in place or
  // is appended. False, with nothing added, for bytes that break the flattened form.
  bool Read(uint8_t const* bytes, std::size_t length);
  // The flattened form of the items.
  std::vector<uint8_t> Flattened() const;
  // Replaces the bytes and attributes of the key's item in place, or appends one.
  void Add(uint32_t tag, int32_t id, uint32_t attributes, std::vector<uint8_t> bytes);
  // Replaces the bytes of the key's item, keeping its attributes; false when there is none.
  bool Set(uint32_t tag, int32_t id, std::vector<uint8_t> bytes);
  // Removes the key's item; false when there is none.
  bool Remove(uint32_t tag, int32_t id);
  // Sets or clears attribute bits of the key's item; false when there is none.
  bool SetAttributes(uint32_t tag, int32_t id, uint32_t mask, bool set);
  // The key's item, or null.
  StoreItem const* Find(uint32_t tag, int32_t id) const;
  // True when the page count says the items were written in the other byte order.
  bool Foreign() const;
  std::vector<StoreItem> const& Items() const { return mItems; }

 private:
  void Reindex();

  std::vector<StoreItem> mItems;
  std::map<std::pair<uint32_t, int32_t>, std::size_t> mIndex;
};

// Stops the run when the store differs from the model: its count, its items in order (walked with
// First and Next), each item's bytes by Get and View, a key beside each that is not held, which of
// two tags an identifier holds, and 4-byte values read with the byte-order fix.
void CheckStore(Settings& store, StoreModel const& model);
// The same for one key only, as a read straight after a change makes it.
void CheckKey(Settings& store, StoreModel const& model, uint32_t tag, int32_t id);

}  // namespace fuzzsupport
