// The settings store's index: finding, adding and relinking items by (tag, identifier).
#include <algorithm>

#include "Settings.h"

namespace {

uint64_t Mix(uint64_t key) {
  key ^= key >> 33;
  key *= 0xFF51AFD7ED558CCDull;
  key ^= key >> 33;
  key *= 0xC4CEB9FE1A85EC53ull;
  key ^= key >> 33;
  return key;
}

// A taken slot sends a key on past the next run of sixteen slots, so that a run of identifiers
// displaced by another stays together and runs do not merge into long clusters; the step is odd,
// so a probe passes every slot of the table.
size_t const kProbeStep = 17;

// The items from the one found last on that a look-up compares before it turns to the index.
size_t const kNearItems = 5;

size_t TableSizeFor(size_t keys, size_t size) {
  if (size < 64) size = 64;
  while (keys * 2 > size) size *= 2;
  return size;
}

}  // namespace

// Identifiers that differ only in their last four bits get neighbouring slots: elements and popup
// items are numbered in runs, and are written and read in that order.
inline uint32_t Settings::KeyHash(uint32_t tag, int32_t id, bool spread) {
  if (spread) return static_cast<uint32_t>(Mix((uint64_t(tag) << 32) | uint32_t(id)));
  uint32_t const number = static_cast<uint32_t>(id);
  return (static_cast<uint32_t>(Mix(number >> 4)) << 4) | (number & 15);
}

// The first free slot at or after the hash's place; the key is known to be absent.
size_t Settings::FreeSlot(std::vector<Slot> const& slots, uint32_t hash) {
  size_t const mask = slots.size() - 1;
  size_t slot = hash & mask;
  while (slots[slot].head != 0) slot = (slot + kProbeStep) & mask;
  return slot;
}

// The slot of the key, or the free slot where it would go.
inline size_t Settings::FindSlot(uint32_t hash, uint32_t tag, int32_t id) const {
  size_t const mask = mSlots.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + kProbeStep) & mask) {
    Slot const& at = mSlots[slot];
    if (at.head == 0) return slot;
    if (at.hash != hash) continue;
    Item const& first = mItems[at.head - 1];
    if (first.id == id && (!mSpreadKeys || first.tag == tag)) return slot;
  }
}

// The slot of the key, or the free slot where it would go, with the key's hash. The slot of the
// identifier asked for last is kept: an element's items are written and read one after the other.
size_t Settings::SlotOf(uint32_t tag, int32_t id, uint32_t& hash) {
  if (!mSpreadKeys && mLastSlot != 0) {
    Slot const& last = mSlots[mLastSlot - 1];
    if (last.head != 0 && mItems[last.head - 1].id == id) {
      hash = last.hash;
      return mLastSlot - 1;
    }
  }
  hash = KeyHash(tag, id, mSpreadKeys);
  size_t const slot = FindSlot(hash, tag, id);
  mLastSlot = slot + 1;
  return slot;
}

// The item index + 1 of (tag, id) in the chain of `slot`, or 0.
size_t Settings::FindInChain(Slot const& slot, uint32_t tag, int32_t id) const {
  if (slot.head == 0 || (slot.tags & TagBit(tag)) == 0) return 0;
  // A chain written in one go lies in consecutive items: they are compared without following links.
  if (slot.tail - slot.head + 1 == slot.length) {
    for (size_t index = slot.head - 1; index < slot.tail;) {
      size_t count = slot.tail - index;
      Item const* run = mItems.Run(index, count);
      for (size_t k = 0; k < count; ++k)
        if (run[k].tag == tag) return index + k + 1;
      index += count;
    }
    return 0;
  }
  for (uint32_t n = slot.head; n != 0; n = mItems[n - 1].next) {
    Item const& item = mItems[n - 1];
    if (item.tag == tag && item.id == id) return n;
  }
  return 0;
}

size_t Settings::FindIndex(uint32_t tag, int32_t id) {
  // An element's items are read about in the order they were written, skipping some: before the
  // index, the item found last is compared, then the ones after it while they carry the identifier
  // asked for, and the one before it.
  size_t const last = mLastFound;
  size_t const count = mItems.size();
  if (last != 0 && last <= count) {
    size_t const index = last - 1;
    size_t near = count - index < kNearItems ? count - index : kNearItems;
    Item const* run = mItems.Run(index, near);
    if (run[0].tag == tag && run[0].id == id) return last;
    if (near > 1 && run[1].id == id) {
      if (run[1].tag == tag) return mLastFound = last + 1;
      for (size_t k = 2; k < near && run[k].id == id; ++k)
        if (run[k].tag == tag) return mLastFound = last + k;
    }
    if (index != 0 && run[0].id == id) {
      Item const& before = mItems[index - 1];
      if (before.tag == tag && before.id == id) return mLastFound = last - 1;
    }
  }
  if (mSlots.empty()) return 0;
  uint32_t hash = 0;
  size_t const found = FindInChain(mSlots[SlotOf(tag, id, hash)], tag, id);
  if (found != 0) mLastFound = found;
  return found;
}

// Keeps the index at most half full for `keys` keys; throws bad_alloc with nothing changed.
void Settings::ReserveIndex(size_t keys) {
  if (keys * 2 <= mSlots.size()) return;
  std::vector<Slot> slots(TableSizeFor(keys, mSlots.size()));
  for (Slot const& slot : mSlots)
    if (slot.head != 0) slots[FreeSlot(slots, slot.hash)] = slot;
  mSlots.swap(slots);
  mLastSlot = 0;
}

// Indexes every (tag, identifier) on its own from now on; throws bad_alloc with nothing changed.
void Settings::SpreadKeys() {
  if (mSpreadKeys) return;
  std::vector<Slot> slots(TableSizeFor(mItems.size() + 1, 0));
  for (size_t i = 0; i < mItems.size(); ++i) {
    uint32_t const hash = KeyHash(mItems[i].tag, mItems[i].id, true);
    uint32_t const index = static_cast<uint32_t>(i + 1);
    slots[FreeSlot(slots, hash)] = Slot{hash, index, index, TagBit(mItems[i].tag), 1};
  }
  for (size_t i = 0; i < mItems.size(); ++i) mItems[i].next = 0;
  mSlots.swap(slots);
  mKeys = mItems.size();
  mSpreadKeys = true;
  mLastSlot = 0;
}

// Links the items anew after one was taken out: the index keeps its size, since keys and chains
// can only have shrunk.
void Settings::Relink() {
  std::fill(mSlots.begin(), mSlots.end(), Slot{0, 0, 0, 0, 0});
  mKeys = 0;
  mLastSlot = 0;
  for (size_t i = 0; i < mItems.size(); ++i) {
    uint32_t const hash = KeyHash(mItems[i].tag, mItems[i].id, mSpreadKeys);
    Link(mSlots[FindSlot(hash, mItems[i].tag, mItems[i].id)], hash, static_cast<uint32_t>(i + 1));
  }
}

void Settings::AddItem(uint32_t tag, int32_t id, uint32_t attributes, uint8_t const* bytes, size_t length) {
  if (tag == kByteOrderTag && id == kByteOrderId) mByteOrder = kOrderUnknown;
  ReserveIndex(mKeys + 1);
  uint32_t hash = 0;
  Slot& slot = mSlots[SlotOf(tag, id, hash)];
  if (size_t const found = FindInChain(slot, tag, id)) {
    Item& existing = mItems[found - 1];
    StoreBytes(existing, bytes, length);
    existing.attributes = attributes;
    Compact();
    return;
  }
  if (slot.length >= kLongChain && !mSpreadKeys) {
    SpreadKeys();
    AddItem(tag, id, attributes, bytes, length);
    return;
  }
  uint8_t* stored = mArena.Store(bytes, length);
  mItems.push_back(Item{tag, id, attributes, static_cast<uint32_t>(length), stored, 0});
  mLiveBytes += length;
  Link(slot, hash, static_cast<uint32_t>(mItems.size()));
}

// Ends the run before and begins the run of `id`, whose first item has `tag`: false for an item
// that takes AddItem's way (with keys of their own, or the page count).
bool Settings::BeginRun(FlattenedRun& run, uint32_t tag, int32_t id) {
  EndRun(run);
  if (mSpreadKeys || (tag == kByteOrderTag && id == kByteOrderId)) return false;
  if ((mKeys + 1) * 2 > mSlots.size()) ReserveIndex(mKeys + 1);
  run.hash = KeyHash(tag, id, false);
  size_t const slot = FindSlot(run.hash, tag, id);
  mLastSlot = slot + 1;
  run.slot = &mSlots[slot];
  run.id = id;
  run.head = run.slot->head == 0 ? static_cast<uint32_t>(mItems.size() + 1) : 0;
  run.wideTags = 0;
  run.tail = nullptr;
  return true;
}

// Links the items of a run that made a new key: the last one ends the chain, and the slot is written.
void Settings::EndRun(FlattenedRun& run) {
  // A run begun for an item that was then turned down holds nothing yet.
  if (run.head != 0 && run.head <= mItems.size()) {
    uint32_t const tail = static_cast<uint32_t>(mItems.size());
    mItems[tail - 1].next = 0;
    *run.slot = Slot{run.hash, run.head, tail, FoldTags(run.wideTags), tail - run.head + 1};
    ++mKeys;
  }
  run.head = 0;
  run.slot = nullptr;
}
