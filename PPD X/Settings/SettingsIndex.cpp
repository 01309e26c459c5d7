// The settings store's index: finding, adding and relinking items by (tag, identifier).
#include <algorithm>

#include "Settings.h"

namespace {

// An identifier with this many tags makes the store index every (tag, identifier) on its own, so
// that no chain walk grows with the store.
size_t const kLongChain = 32;

uint64_t Mix(uint64_t key) {
  key ^= key >> 33;
  key *= 0xFF51AFD7ED558CCDull;
  key ^= key >> 33;
  key *= 0xC4CEB9FE1A85EC53ull;
  key ^= key >> 33;
  return key;
}

size_t TableSizeFor(size_t keys, size_t size) {
  if (size < 64) size = 64;
  while (keys * 2 > size) size *= 2;
  return size;
}

}  // namespace

// Identifiers that differ only in their last four bits get neighbouring slots: elements and popup
// items are numbered in runs, and are written and read in that order.
uint32_t Settings::KeyHash(uint32_t tag, int32_t id, bool spread) {
  if (spread) return static_cast<uint32_t>(Mix((uint64_t(tag) << 32) | uint32_t(id)));
  uint32_t const number = static_cast<uint32_t>(id);
  return (static_cast<uint32_t>(Mix(number >> 4)) << 4) | (number & 15);
}

// The first free slot at or after the hash's place; the key is known to be absent.
size_t Settings::FreeSlot(std::vector<Slot> const& slots, uint32_t hash) {
  size_t const mask = slots.size() - 1;
  size_t slot = hash & mask;
  while (slots[slot].head != 0) slot = (slot + 1) & mask;
  return slot;
}

// The slot of the key, or the free slot where it would go.
size_t Settings::FindSlot(uint32_t hash, uint32_t tag, int32_t id) const {
  size_t const mask = mSlots.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    Slot const& at = mSlots[slot];
    if (at.head == 0) return slot;
    if (at.hash != hash) continue;
    Item const& first = mItems[at.head - 1];
    if (first.id == id && (!mSpreadKeys || first.tag == tag)) return slot;
  }
}

size_t Settings::FindIndex(uint32_t tag, int32_t id) {
  // A size query and its read come in pairs, and an element's items are read in the order they
  // were written: the item found last and the one after it are looked at before the index.
  for (size_t n = mLastFound; n != 0 && n <= mItems.size() && n <= mLastFound + 1; ++n) {
    Item const& near = mItems[n - 1];
    if (near.tag == tag && near.id == id) return mLastFound = n;
  }
  if (mSlots.empty()) return 0;
  for (uint32_t n = mSlots[FindSlot(KeyHash(tag, id, mSpreadKeys), tag, id)].head; n != 0; n = mItems[n - 1].next) {
    Item const& item = mItems[n - 1];
    if (item.tag == tag && item.id == id) return mLastFound = n;
  }
  return 0;
}

Settings::Item* Settings::FindItem(unsigned long tag, long id) {
  size_t const found = FindIndex(static_cast<uint32_t>(tag), static_cast<int32_t>(id));
  return found == 0 ? nullptr : &mItems[found - 1];
}

// Keeps the index at most half full for `keys` keys; throws bad_alloc with nothing changed.
void Settings::ReserveIndex(size_t keys) {
  if (keys * 2 <= mSlots.size()) return;
  std::vector<Slot> slots(TableSizeFor(keys, mSlots.size()));
  for (Slot const& slot : mSlots)
    if (slot.head != 0) slots[FreeSlot(slots, slot.hash)] = slot;
  mSlots.swap(slots);
}

// Indexes every (tag, identifier) on its own from now on; throws bad_alloc with nothing changed.
void Settings::SpreadKeys() {
  if (mSpreadKeys) return;
  std::vector<Slot> slots(TableSizeFor(mItems.size() + 1, 0));
  for (size_t i = 0; i < mItems.size(); ++i) {
    uint32_t const hash = KeyHash(mItems[i].tag, mItems[i].id, true);
    slots[FreeSlot(slots, hash)] = Slot{hash, static_cast<uint32_t>(i + 1)};
  }
  for (size_t i = 0; i < mItems.size(); ++i) mItems[i].next = 0;
  mSlots.swap(slots);
  mKeys = mItems.size();
  mSpreadKeys = true;
}

// Links the items anew after one was taken out: the index keeps its size, since keys and chains
// can only have shrunk.
void Settings::Relink() {
  std::fill(mSlots.begin(), mSlots.end(), Slot{0, 0});
  mKeys = 0;
  for (size_t i = 0; i < mItems.size(); ++i) {
    Item& item = mItems[i];
    item.next = 0;
    uint32_t const hash = KeyHash(item.tag, item.id, mSpreadKeys);
    Slot& slot = mSlots[FindSlot(hash, item.tag, item.id)];
    if (slot.head == 0) {
      slot = Slot{hash, static_cast<uint32_t>(i + 1)};
      ++mKeys;
      continue;
    }
    uint32_t tail = slot.head;
    while (mItems[tail - 1].next != 0) tail = mItems[tail - 1].next;
    mItems[tail - 1].next = static_cast<uint32_t>(i + 1);
  }
}

void Settings::AddItem(uint32_t tag, int32_t id, uint32_t attributes, uint8_t const* bytes, size_t length) {
  ReserveIndex(mKeys + 1);
  uint32_t const hash = KeyHash(tag, id, mSpreadKeys);
  size_t const slot = FindSlot(hash, tag, id);
  uint32_t tail = 0;
  size_t chain = 0;
  for (uint32_t n = mSlots[slot].head; n != 0; n = mItems[n - 1].next, ++chain) {
    Item& existing = mItems[n - 1];
    if (existing.tag == tag && existing.id == id) {
      StoreBytes(existing, bytes, length);
      existing.attributes = attributes;
      Compact();
      return;
    }
    tail = n;
  }
  if (chain >= kLongChain && !mSpreadKeys) {
    SpreadKeys();
    AddItem(tag, id, attributes, bytes, length);
    return;
  }
  uint8_t* stored = mArena.Store(bytes, length);
  mItems.push_back(Item{tag, id, attributes, static_cast<uint32_t>(length), stored, 0});
  mLiveBytes += length;
  uint32_t const added = static_cast<uint32_t>(mItems.size());
  if (tail != 0) {
    mItems[tail - 1].next = added;
  } else {
    mSlots[slot] = Slot{hash, added};
    ++mKeys;
  }
}
