// Settings: an ordered set of (tag, identifier) items, flattened to a checked byte form.
#include "Settings.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "DataStream.h"

namespace {

// Flattened form: "NUVS", version, item count, then per item tag, id, attributes, length and
// bytes; the container's numbers are big-endian, the item bytes are kept as written.
const uint8_t kMagic[4] = {'N', 'U', 'V', 'S'};
const uint32_t kFlatVersion = 1;
const size_t kHeaderSize = 12;
const size_t kItemHeaderSize = 16;
// Items up to this size are copied as one block of it, where the bytes around allow.
const size_t kShortItem = 16;
// Larger flattened stores are refused rather than allocated.
const unsigned long kMaxFlattenedSize = 64ul * 1024 * 1024;

void PutU32(uint8_t* out, uint32_t value) {
  out[0] = static_cast<uint8_t>(value >> 24);
  out[1] = static_cast<uint8_t>(value >> 16);
  out[2] = static_cast<uint8_t>(value >> 8);
  out[3] = static_cast<uint8_t>(value);
}

uint32_t GetU32(uint8_t const* in) {
  return (uint32_t(in[0]) << 24) | (uint32_t(in[1]) << 16) | (uint32_t(in[2]) << 8) | uint32_t(in[3]);
}

void Reverse(uint8_t* bytes, size_t count) { std::reverse(bytes, bytes + count); }

// Copies an item's `length` flattened bytes, which run on to `end`, to `to`, where `room` bytes are
// free. The flattened bytes go on past a short item (a header or the spare bytes follow it): when
// the room does too, the item is copied as one block of kShortItem bytes, whole words at a time.
inline void CopyItemBytes(uint8_t* to, size_t room, uint8_t const* data, size_t length, uint8_t const* end) {
  if (length <= kShortItem && size_t(end - data) >= kShortItem && room >= kShortItem) {
    std::memcpy(to, data, kShortItem);
  } else {
    std::memcpy(to, data, length);
  }
}

}  // namespace

Settings::Settings() : mLastError(noErr), mValid(true) {}

Settings::Settings(Settings const& other) : mLastError(other.mLastError), mValid(other.mValid) { CopyItems(other); }

Settings::Settings(char** flattened) : mLastError(noErr), mValid(false) {
  if (flattened == nullptr || *flattened == nullptr) {
    mLastError = paramErr;
    return;
  }
  Size size = GetHandleSize(flattened);
  mValid = true;
  if (Unflatten(reinterpret_cast<uint8_t const*>(*flattened), size < 0 ? 0 : size_t(size)) != noErr) {
    mValid = false;
  }
}

Settings::~Settings() = default;

Settings& Settings::operator=(Settings const& other) {
  if (this == &other) return *this;
  mItems.clear();
  mSlots.clear();
  mKeys = 0;
  mLastFound = 0;
  mLastSlot = 0;
  mByteOrder = kOrderUnknown;
  mSpreadKeys = other.mSpreadKeys;
  ByteArena().Swap(mArena);
  mLiveBytes = mUnusedBytes = 0;
  CopyItems(other);
  mLastError = other.mLastError;
  mValid = other.mValid;
  mCursor = 0;
  return *this;
}

Settings& Settings::operator=(Settings&& other) noexcept {
  if (this == &other) return *this;
  mItems.swap(other.mItems);
  mArena.Swap(other.mArena);
  mSlots.swap(other.mSlots);
  std::swap(mLiveBytes, other.mLiveBytes);
  std::swap(mUnusedBytes, other.mUnusedBytes);
  std::swap(mKeys, other.mKeys);
  std::swap(mSpreadKeys, other.mSpreadKeys);
  mLastError = other.mLastError;
  mValid = other.mValid;
  mLastFound = 0;
  mLastSlot = 0;
  mByteOrder = kOrderUnknown;
  mCursor = 0;
  other.mItems.clear();
  other.mSlots.clear();
  ByteArena().Swap(other.mArena);
  other.mLiveBytes = other.mUnusedBytes = other.mKeys = other.mLastFound = other.mLastSlot = 0;
  other.mSpreadKeys = false;
  other.mByteOrder = kOrderUnknown;
  other.mCursor = 0;
  return *this;
}

// Adds the other store's items, in its order, into this empty store; their bytes end up packed.
void Settings::CopyItems(Settings const& other) {
  if (other.mSpreadKeys) SpreadKeys();
  ReserveIndex(other.mKeys);
  for (Item const& item : other.mItems) AddItem(item.tag, item.id, item.attributes, item.bytes, item.length);
}

// Replaces an item's bytes: in place when they fit, else copied anew; throws bad_alloc with nothing changed.
void Settings::StoreBytes(Item& item, uint8_t const* bytes, size_t length) {
  if (length <= item.length) {
    if (length) std::memmove(item.bytes, bytes, length);
    mUnusedBytes += item.length - length;
  } else {
    item.bytes = mArena.Store(bytes, length);
    mUnusedBytes += item.length;
  }
  mLiveBytes += length;
  mLiveBytes -= item.length;
  item.length = static_cast<uint32_t>(length);
}

// Copies the live items into a fresh arena once replaced and removed bytes outweigh them.
void Settings::Compact() {
  if (mUnusedBytes < 4096 || mUnusedBytes < mLiveBytes) return;
  try {
    ByteArena packed;
    std::vector<uint8_t*> moved;
    moved.reserve(mItems.size());
    for (Item const& item : mItems) moved.push_back(packed.Store(item.bytes, item.length));
    for (size_t i = 0; i < mItems.size(); ++i) mItems[i].bytes = moved[i];
    mArena.Swap(packed);
    mUnusedBytes = 0;
  } catch (std::bad_alloc const&) {
    // The store stays as it was, only larger.
  }
}

OSStatus Settings::Add(unsigned long const& tag, long const& id, void const* data, long size) {
  if (!mValid) return Record(kNoStore);
  if (size < 0 || size > long(UINT32_MAX) || (data == nullptr && size > 0)) return Record(paramErr);
  try {
    AddItem(static_cast<uint32_t>(tag), static_cast<int32_t>(id), 0, static_cast<uint8_t const*>(data),
            static_cast<size_t>(size));
  } catch (std::bad_alloc const&) {
    return Record(kOutOfMemory);
  }
  return Record(noErr);
}

OSStatus Settings::Get(unsigned long const& tag, long const& id, void* data, long& size, bool fix) {
  if (!mValid) return Record(kNoStore);
  Item* item = FindItem(tag, id);
  if (item == nullptr) return Record(kItemNotFound);
  long itemSize = static_cast<long>(item->length);
  if (data == nullptr) {
    size = itemSize;
    return Record(noErr);
  }
  if (size < itemSize) {
    size = itemSize;
    return Record(kBufferTooSmall);
  }
  if (itemSize) std::memcpy(data, item->bytes, static_cast<size_t>(itemSize));
  size = itemSize;
  Record(noErr);
  return fix ? FixEndianness(data, itemSize, fix) : mLastError;
}

// Judged once until the page count changes; the look-up leaves the hint of the last item found
// alone, so reads of an element's items go on finding each other next to it.
void Settings::JudgeByteOrder() {
  size_t const lastFound = mLastFound;
  Item const* count = FindItem(kByteOrderTag, kByteOrderId);
  mLastFound = lastFound;
  int32_t value = 0;
  if (count != nullptr && count->length == sizeof value) std::memcpy(&value, count->bytes, sizeof value);
  mByteOrder = value > kForeignOrderThreshold ? kOrderForeign : kOrderNative;
}

OSStatus Settings::FixEndianness(void* data, long size, bool fix) {
  if (!fix || data == nullptr) return mLastError;
  uint8_t* bytes = static_cast<uint8_t*>(data);
  bool known = size == 2 || size == 4 || size == 70;
  if (!known) return Record(kNoStore);
  if (IsForeignByteOrder()) {
    if (size == 70) {
      Reverse(bytes, 2);      // volume reference number
      Reverse(bytes + 2, 4);  // parent directory ID
    } else {
      Reverse(bytes, static_cast<size_t>(size));
    }
  }
  return Record(noErr);
}

OSStatus Settings::Set(unsigned long const& tag, long const& id, void const* data, long size) {
  if (!mValid) return Record(kNoStore);
  if (size < 0 || size > long(UINT32_MAX) || (data == nullptr && size > 0)) return Record(paramErr);
  Item* item = FindItem(tag, id);
  if (item == nullptr) return Record(kItemNotFound);
  mByteOrder = kOrderUnknown;
  try {
    StoreBytes(*item, static_cast<uint8_t const*>(data), static_cast<size_t>(size));
  } catch (std::bad_alloc const&) {
    return Record(kOutOfMemory);
  }
  Compact();
  return Record(noErr);
}

OSStatus Settings::Remove(unsigned long const& tag, long const& id) {
  if (!mValid) return Record(kNoStore);
  size_t const found = FindIndex(static_cast<uint32_t>(tag), static_cast<int32_t>(id));
  if (found == 0) return Record(kItemNotFound);
  Item const& item = mItems[found - 1];
  mUnusedBytes += item.length;
  mLiveBytes -= item.length;
  mItems.erase(found - 1);
  mLastFound = 0;
  mByteOrder = kOrderUnknown;
  Relink();
  Compact();
  return Record(noErr);
}

OSStatus Settings::SetAttribute(unsigned long const& tag, long const& id, unsigned long const& mask, bool const& set) {
  if (!mValid) return Record(kNoStore);
  Item* item = FindItem(tag, id);
  if (item == nullptr) return Record(kItemNotFound);
  uint32_t bits = static_cast<uint32_t>(mask);
  item->attributes = set ? (item->attributes | bits) : (item->attributes & ~bits);
  return Record(noErr);
}

OSStatus Settings::Lock(unsigned long const& tag, long const& id) {
  return SetAttribute(tag, id, kLockAttribute, true);
}

OSStatus Settings::Unlock(unsigned long const& tag, long const& id) {
  return SetAttribute(tag, id, kLockAttribute, false);
}

OSStatus Settings::Describe(size_t index, unsigned long& tag, long& id, long& size, long& attributes) {
  Item const& item = mItems[index];
  tag = item.tag;
  id = item.id;
  size = static_cast<long>(item.length);
  attributes = static_cast<long>(item.attributes);
  return Record(noErr);
}

OSStatus Settings::First(unsigned long& tag, long& id, long& size, long& attributes) {
  tag = 0;
  id = size = attributes = 0;
  if (!mValid) return Record(kNoStore);
  if (mItems.empty()) return Record(kStoreEmpty);
  mCursor = 1;
  return Describe(0, tag, id, size, attributes);
}

OSStatus Settings::Next(unsigned long& tag, long& id, long& size, long& attributes) {
  tag = 0;
  id = size = attributes = 0;
  if (!mValid) return Record(kNoStore);
  if (mItems.empty()) return Record(kStoreEmpty);
  if (mCursor >= static_cast<int32_t>(mItems.size())) return Record(kEndOfItems);
  ++mCursor;
  return Describe(static_cast<size_t>(mCursor - 1), tag, id, size, attributes);
}

unsigned long Settings::Count() const { return mValid ? mItems.size() : 0; }

size_t Settings::FlattenedSize() const {
  size_t size = kHeaderSize;
  for (Item const& item : mItems) size += kItemHeaderSize + item.length;
  return size;
}

void Settings::FlattenInto(uint8_t* out) const {
  std::memcpy(out, kMagic, 4);
  PutU32(out + 4, kFlatVersion);
  PutU32(out + 8, static_cast<uint32_t>(mItems.size()));
  out += kHeaderSize;
  for (Item const& item : mItems) {
    PutU32(out, item.tag);
    PutU32(out + 4, static_cast<uint32_t>(item.id));
    PutU32(out + 8, item.attributes);
    PutU32(out + 12, item.length);
    out += kItemHeaderSize;
    if (item.length) std::memcpy(out, item.bytes, item.length);
    out += item.length;
  }
}

OSStatus Settings::Unflatten(uint8_t const* bytes, size_t length) {
  if (bytes == nullptr || length < kHeaderSize || std::memcmp(bytes, kMagic, 4) != 0 ||
      GetU32(bytes + 4) != kFlatVersion) {
    return Record(kCorruptFlattened);
  }
  uint32_t const count = GetU32(bytes + 8);
  if (count > (length - kHeaderSize) / kItemHeaderSize) return Record(kCorruptFlattened);
  uint8_t const* const items = bytes + kHeaderSize;
  uint8_t const* const end = bytes + length;
  // The items' bytes of a sound blob, and spare bytes at the end that let short items be copied
  // whole words at a time.
  size_t const itemBytes = length - kHeaderSize - size_t(count) * kItemHeaderSize + kShortItem;
  if (mItems.empty() && !mSpreadKeys) {
    // An empty store reads the blob in one pass, checking each item as it adds it, and is emptied
    // again on damage. The index grows as identifiers come, from a guess for an element's items.
    OSStatus status = noErr;
    try {
      mItems.reserve(count);
      ReserveIndex(count / kItemsPerKey);
      mArena.Reserve(itemBytes);
      if (!AddFlattened(items, end, count)) status = kCorruptFlattened;
    } catch (std::bad_alloc const&) {
      status = kOutOfMemory;
    }
    if (status != noErr) Clear();
    return Record(status);
  }
  // Into a store with items, every item is checked before the first is added, so a damaged blob
  // adds nothing. The runs of items under one identifier bound the keys the index will need.
  size_t offset = kHeaderSize;
  size_t runs = 0;
  uint32_t lastId = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (length - offset < kItemHeaderSize) return Record(kCorruptFlattened);
    uint32_t const id = GetU32(bytes + offset + 4);
    if (i == 0 || id != lastId) ++runs;
    lastId = id;
    uint32_t const itemLength = GetU32(bytes + offset + 12);
    offset += kItemHeaderSize;
    if (itemLength > length - offset) return Record(kCorruptFlattened);
    offset += itemLength;
  }
  if (offset != length) return Record(kCorruptFlattened);
  try {
    ReserveIndex(mKeys + (mSpreadKeys ? count : runs));
    mArena.Reserve(itemBytes);
    AddFlattened(items, end, count);
  } catch (std::bad_alloc const&) {
    return Record(kOutOfMemory);
  }
  return Record(noErr);
}

// Empties the store and gives back what it holds, as a new store.
void Settings::Clear() {
  mItems.release();
  std::vector<Slot>().swap(mSlots);
  ByteArena().Swap(mArena);
  mLiveBytes = mUnusedBytes = mKeys = mLastSlot = mLastFound = 0;
  mSpreadKeys = false;
  mByteOrder = kOrderUnknown;
}

// Adds `count` flattened items, checking that each lies within the bytes and that they end where
// the bytes do; false when not (the items before the damage stay added). An element's items come
// one after the other under one identifier, so its slot is found once for the run. The items of a
// run that makes a new key are appended one after the other, linked to the next as they are
// written, and the slot is written once the run ends; an identifier seen before links each new item
// in place. Items that replace one, long chains and the page count take AddItem's way. Throws
// bad_alloc, with the index kept whole.
bool Settings::AddFlattened(uint8_t const* at, uint8_t const* end, uint32_t count) {
  // A page count among the items may come by a way that passes AddItem: the order is judged again.
  mByteOrder = kOrderUnknown;
  FlattenedRun run;
  try {
    for (uint32_t left = count; left != 0; --left) {
      if (run.head != 0) {
        AppendRuns(run, at, end, left);
        if (left == 0) break;
      }
      if (size_t(end - at) < kItemHeaderSize) return EndRun(run), false;
      uint32_t const tag = GetU32(at);
      int32_t const id = static_cast<int32_t>(GetU32(at + 4));
      uint32_t const attributes = GetU32(at + 8);
      uint32_t const itemLength = GetU32(at + 12);
      uint8_t const* const data = at + kItemHeaderSize;
      if (itemLength > size_t(end - data)) return EndRun(run), false;
      at = data + itemLength;
      if (run.slot == nullptr || id != run.id) {
        if (!BeginRun(run, tag, id)) {
          AddItem(tag, id, attributes, data, itemLength);
          continue;
        }
      }
      if (run.head != 0) {
        // A new key: a repeated tag can only be one of the run's.
        uint64_t const wideBit = WideTagBit(tag);
        if ((run.wideTags & wideBit) != 0 && ReplaceInRun(run, tag, attributes, data, itemLength)) continue;
        if (mItems.size() + 1 - run.head >= kLongChain) {
          EndRun(run);
          AddItem(tag, id, attributes, data, itemLength);
          continue;
        }
        run.wideTags |= wideBit;
        uint32_t const index = static_cast<uint32_t>(mItems.size() + 1);
        mItems.push_back(Item{tag, id, attributes, itemLength, CopyFlattened(data, itemLength, end), index + 1});
        mLiveBytes += itemLength;
        continue;
      }
      Slot& slot = *run.slot;
      if (slot.length >= kLongChain || FindInChain(slot, tag, id) != 0) {
        AddItem(tag, id, attributes, data, itemLength);
        run.slot = nullptr;
        continue;
      }
      Item& added = mItems.push_back(Item{tag, id, attributes, itemLength, CopyFlattened(data, itemLength, end), 0});
      mLiveBytes += itemLength;
      Link(slot, run.hash, static_cast<uint32_t>(mItems.size()), added, run.tail);
      run.tail = &added;
    }
  } catch (std::bad_alloc const&) {
    EndRun(run);
    throw;
  }
  EndRun(run);
  return at == end;
}

// Appends the items of runs that make a new key for as long as each is sound, new to its run,
// keeps the chain short and fits in the room the item list and the arena have left, beginning the
// next run where one ends; `at` and `left` move past them. The state of a run is held in locals,
// as the copies of item bytes could otherwise change any of the store's fields.
void Settings::AppendRuns(FlattenedRun& run, uint8_t const*& at, uint8_t const* end, uint32_t& left) {
  for (;;) {
    size_t room = 0;
    Item* const out = mItems.Room(room);
    size_t spare = 0;
    uint8_t* const bytes = mArena.Room(spare);
    uint32_t const id = static_cast<uint32_t>(run.id);
    uint32_t const first = static_cast<uint32_t>(mItems.size() + 1);  // item index + 1 of out[0]
    size_t const longest = run.head + kLongChain - first;             // items the run may still take
    if (room > longest) room = longest;
    if (room > left) room = left;
    Item* placed = out;
    Item* const placedEnd = out + room;
    uint8_t* stored = bytes;
    uint8_t* const storedEnd = bytes + spare;
    uint32_t index = first;
    uint64_t wideTags = run.wideTags;
    uint8_t const* next = at;
    bool otherId = false;
    while (placed != placedEnd && size_t(end - next) >= kItemHeaderSize) {
      if (GetU32(next + 4) != id) {
        otherId = true;
        break;
      }
      uint32_t const tag = GetU32(next);
      uint32_t const length = GetU32(next + 12);
      uint8_t const* const data = next + kItemHeaderSize;
      uint64_t const wideBit = WideTagBit(tag);
      size_t const room = size_t(storedEnd - stored);
      if (length > size_t(end - data) || length > room) break;
      if ((wideTags & wideBit) != 0 && HeldInRun(run, out, size_t(placed - out), tag)) break;
      CopyItemBytes(stored, room, data, length, end);
      *placed++ = Item{tag, static_cast<int32_t>(id), GetU32(next + 8), length, stored, ++index};
      wideTags |= wideBit;
      stored += length;
      next = data + length;
    }
    size_t const added = size_t(placed - out);
    size_t const used = size_t(stored - bytes);
    mItems.Appended(added);
    mArena.Taken(used);
    mLiveBytes += used;
    run.wideTags = wideTags;
    at = next;
    left -= static_cast<uint32_t>(added);
    // The next identifier's run goes on here when it makes a new key, and AddFlattened's way otherwise.
    if (!otherId || left == 0 || !BeginRun(run, GetU32(at), static_cast<int32_t>(GetU32(at + 4))) || run.head == 0)
      return;
  }
}

// True when the run that makes a new key holds `tag`, among its items in the list or the `added`
// ones written at `out` and not yet taken in.
bool Settings::HeldInRun(FlattenedRun const& run, Item const* out, size_t added, uint32_t tag) const {
  for (size_t i = run.head - 1; i < mItems.size(); ++i)
    if (mItems[i].tag == tag) return true;
  for (size_t k = 0; k < added; ++k)
    if (out[k].tag == tag) return true;
  return false;
}

// Gives the bytes of a repeated item to the run's earlier one of that tag; false when there is none.
bool Settings::ReplaceInRun(FlattenedRun& run, uint32_t tag, uint32_t attributes, uint8_t const* data,
                            uint32_t length) {
  for (size_t i = run.head - 1; i < mItems.size(); ++i) {
    Item& earlier = mItems[i];
    if (earlier.tag != tag) continue;
    StoreBytes(earlier, data, length);
    earlier.attributes = attributes;
    Compact();
    return true;
  }
  return false;
}

// A copy in the arena of an item's flattened bytes, which run on to `end`.
uint8_t* Settings::CopyFlattened(uint8_t const* data, uint32_t length, uint8_t const* end) {
  uint8_t* const stored = mArena.Take(length);
  // No bytes: `stored` is the arena's shared empty place, with no room.
  if (length != 0) CopyItemBytes(stored, length + mArena.Spare(), data, length, end);
  return stored;
}

OSStatus Settings::Save(DataStream* stream) {
  mLastError = noErr;
  if (stream == nullptr || !stream->valid()) return Record(kBadStream);
  if (!mValid) return Record(kNoStore);
  std::vector<uint8_t> flat;
  try {
    flat.resize(FlattenedSize());
  } catch (std::bad_alloc const&) {
    return Record(kOutOfMemory);
  }
  FlattenInto(flat.data());
  if (!stream->out(flat.data(), flat.size())) return Record(kBadStream);
  return Record(noErr);
}

OSStatus Settings::Read(DataStream* stream, unsigned long size) {
  mLastError = noErr;
  if (stream == nullptr || !stream->valid()) return Record(kBadStream);
  if (!mValid) return Record(kNoStore);
  if (size == 0) size = stream->dataSize();
  if (size == 0) return Record(noErr);
  if (size > kMaxFlattenedSize) return Record(kCorruptFlattened);
  std::vector<uint8_t> flat;
  try {
    flat.resize(size);
  } catch (std::bad_alloc const&) {
    return Record(kOutOfMemory);
  }
  unsigned long read = 0;
  short error = noErr;
  if (!stream->in(flat.data(), size, &read, &error) || read != size) {
    return Record(error != noErr ? static_cast<OSStatus>(error) : static_cast<OSStatus>(kBadStream));
  }
  return Unflatten(flat.data(), flat.size());
}

OSStatus Settings::GetSettingsHandle(char*** out) {
  if (out == nullptr) return Record(paramErr);
  *out = nullptr;
  if (!mValid) return Record(kNoStore);
  Handle handle = NewHandle(static_cast<Size>(FlattenedSize()));
  if (handle == nullptr) return Record(kOutOfMemory);
  FlattenInto(reinterpret_cast<uint8_t*>(*handle));
  *out = handle;
  return Record(noErr);
}

OSStatus Settings::AddInt32(unsigned long const& tag, long const& id, int32_t value) {
  return Add(tag, id, &value, sizeof value);
}

OSStatus Settings::GetInt32(unsigned long const& tag, long const& id, int32_t& value) {
  return GetFixedSize(tag, id, value);
}

OSStatus Settings::AddUInt16(unsigned long const& tag, long const& id, uint16_t value) {
  return Add(tag, id, &value, sizeof value);
}

OSStatus Settings::GetUInt16(unsigned long const& tag, long const& id, uint16_t& value) {
  return GetFixedSize(tag, id, value);
}

// Reads an item of exactly sizeof(T) bytes, with the byte-order fix, in one look-up.
template <typename T>
OSStatus Settings::GetFixedSize(unsigned long const& tag, long const& id, T& value) {
  Item const* item = mValid ? NearItem(static_cast<uint32_t>(tag), static_cast<int32_t>(id)) : nullptr;
  return item != nullptr ? ReadFixedSize(*item, value) : GetFixedSizeApart(tag, id, value);
}

// GetFixedSize's way through the index.
template <typename T>
__attribute__((noinline)) OSStatus Settings::GetFixedSizeApart(unsigned long const& tag, long const& id, T& value) {
  if (!mValid) return Record(kNoStore);
  Item const* item = FindItem(tag, id);
  if (item == nullptr) return Record(kItemNotFound);
  return ReadFixedSize(*item, value);
}

// The value of an item found for GetFixedSize; paramErr when it does not hold sizeof(T) bytes.
template <typename T>
inline OSStatus Settings::ReadFixedSize(Item const& item, T& value) {
  if (item.length != sizeof(T)) return Record(paramErr);
  T read;
  std::memcpy(&read, item.bytes, sizeof read);
  if (IsForeignByteOrder()) Reverse(reinterpret_cast<uint8_t*>(&read), sizeof read);
  value = read;
  return Record(noErr);
}

long Settings::StoredCount(unsigned long const& tag, long const& id) {
  int32_t count = 0;
  if (GetInt32(tag, id, count) != noErr || count < 1) return 0;
  // Every counted element has items of its own, so a larger count cannot be genuine.
  unsigned long const items = Count();
  return static_cast<unsigned long>(count) > items ? static_cast<long>(items) : static_cast<long>(count);
}

OSStatus Settings::ItemSize(unsigned long const& tag, long const& id, long& size) {
  return Get(tag, id, nullptr, size, false);
}

OSStatus Settings::View(unsigned long const& tag, long const& id, void const*& bytes, long& size) {
  // The common case, an item next to the one read before, needs no look-up of its own.
  if (Item const* near = mValid ? NearItem(static_cast<uint32_t>(tag), static_cast<int32_t>(id)) : nullptr) {
    bytes = near->bytes;
    size = static_cast<long>(near->length);
    return Record(noErr);
  }
  return ViewApart(tag, id, bytes, size);
}

// View's way through the index.
__attribute__((noinline)) OSStatus Settings::ViewApart(unsigned long const& tag, long const& id, void const*& bytes,
                                                       long& size) {
  bytes = nullptr;
  size = 0;
  if (!mValid) return Record(kNoStore);
  Item const* item = FindItem(tag, id);
  if (item == nullptr) return Record(kItemNotFound);
  bytes = item->bytes;
  size = static_cast<long>(item->length);
  return Record(noErr);
}

bool Settings::Exists(unsigned long const& tag, long const& id) { return mValid && FindItem(tag, id) != nullptr; }

size_t Settings::FirstHeld(unsigned long const* tags, size_t count, long const& id) {
  if (!mValid || mSlots.empty()) return count;
  if (mSpreadKeys) return FirstHeldEach(tags, count, id);
  // The identifier's chain is found once; its filter turns most absent tags down, and the tags it
  // may hold are looked for in one walk of the chain, each item compared with those before the
  // first found so far.
  uint32_t hash = 0;
  Slot const& slot = mSlots[SlotOf(0, static_cast<int32_t>(id), hash)];
  if (slot.head == 0) return count;
  uint32_t wanted[8];
  size_t place[8];
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    uint32_t const tag = static_cast<uint32_t>(tags[i]);
    if ((slot.tags & TagBit(tag)) == 0) continue;
    if (kept == 8) return FirstHeldEach(tags, count, id);
    wanted[kept] = tag;
    place[kept++] = i;
  }
  if (kept == 0) return count;
  // A chain written in one go lies in consecutive items, which are searched tag by tag from the
  // end: the first tag found ends it, and markers are written last.
  size_t length = slot.length;
  if (slot.tail - slot.head + 1 == length) {
    Item const* run = mItems.Run(slot.head - 1, length);
    if (length == slot.length) {
      for (size_t k = 0; k < kept; ++k) {
        for (size_t n = length; n != 0; --n) {
          if (run[n - 1].tag == wanted[k]) {
            mLastFound = slot.head - 1;  // the element's reads start at the head of its chain
            return place[k];
          }
        }
      }
      return count;
    }
  }
  size_t found = 0;
  for (uint32_t n = slot.head; n != 0 && kept != 0; n = mItems[n - 1].next) {
    uint32_t const tag = mItems[n - 1].tag;
    for (size_t k = 0; k < kept; ++k) {
      if (tag == wanted[k]) {
        kept = k;
        found = n;
        break;
      }
    }
  }
  if (found == 0) return count;
  mLastFound = slot.head - 1;
  return place[kept];
}

// FirstHeld's way with a look-up per tag.
size_t Settings::FirstHeldEach(unsigned long const* tags, size_t count, long const& id) {
  for (size_t i = 0; i < count; ++i)
    if (FindItem(tags[i], id) != nullptr) return i;
  return count;
}
