// Settings: the tagged store (tag, identifier -> bytes) that a PPD document is saved into.
#pragma once

#include <CoreServices/CoreServices.h>
#include <cstdint>
#include <vector>

#include "BlockList.h"
#include "ByteArena.h"

class DataStream;

class Settings {
 public:
  // Statuses of the store besides the platform's.
  enum : OSStatus {
    kBadStream = 201,           // the stream is missing or not valid
    kNoStore = 1000,            // no collection; also a byte-order fix without a rule for the size
    kStoreEmpty = 1001,         // First/Next on an empty store
    kEndOfItems = 1002,         // Next past the last item
    kItemNotFound = -5751,      // no item with that tag and identifier (collectionItemNotFoundErr)
    kCorruptFlattened = -5753,  // flattened bytes that are truncated or malformed
    kBufferTooSmall = -50,      // Get: the item is larger than the caller's buffer
    kOutOfMemory = -108
  };
  enum : uint32_t { kLockAttribute = 0x80000000u };
  // The item that tells the byte order of a store: the document's page count.
  enum : uint32_t { kByteOrderTag = 3000 };
  enum : int32_t { kByteOrderId = 3002, kForeignOrderThreshold = 10000 };

  // A new, empty store.
  Settings();
  // A copy of another store's items.
  Settings(Settings const& other);
  // A store filled from flattened bytes held in a handle; -50 for a null handle.
  explicit Settings(char** flattened);
  virtual ~Settings();
  // Copies the other store's last error, valid flag and items (in place of this store's).
  Settings& operator=(Settings const& other);
  // Takes over the other store's last error, valid flag and items; the other is left empty.
  Settings& operator=(Settings&& other) noexcept;

  // Adds an item, replacing one with the same tag and identifier.
  OSStatus Add(unsigned long const& tag, long const& id, void const* data, long size);
  // With data null: the item's size into `size`. Otherwise `size` is the buffer's capacity on entry
  // and the item's size on return; fails with kBufferTooSmall for a larger item. Then the byte-order
  // fix runs when `fix` is set, and its answer is the result.
  OSStatus Get(unsigned long const& tag, long const& id, void* data, long& size, bool fix);
  // Swaps a value read from a store of the other byte order (sizes 2, 4 and 70); kNoStore for other sizes.
  OSStatus FixEndianness(void* data, long size, bool fix);
  // Replaces the bytes of an existing item.
  OSStatus Set(unsigned long const& tag, long const& id, void const* data, long size);
  // Removes an item.
  OSStatus Remove(unsigned long const& tag, long const& id);
  // Sets or clears the attribute bits of `mask` on an item.
  OSStatus SetAttribute(unsigned long const& tag, long const& id, unsigned long const& mask, bool const& set);
  // Sets the lock bit of an item.
  OSStatus Lock(unsigned long const& tag, long const& id);
  // Clears the lock bit of an item.
  OSStatus Unlock(unsigned long const& tag, long const& id);
  // Describes the first item; kStoreEmpty when there is none.
  OSStatus First(unsigned long& tag, long& id, long& size, long& attributes);
  // Describes the next item; kEndOfItems past the last.
  OSStatus Next(unsigned long& tag, long& id, long& size, long& attributes);
  // The number of items.
  unsigned long Count() const;
  // True when there is no item.
  bool Empty() const { return Count() == 0; }
  // True when the store holds its collection; the status of the last operation.
  bool Valid() const { return mValid; }
  OSStatus LastError() const { return mLastError; }

  // Flattens the store into the stream.
  OSStatus Save(DataStream* stream);
  // Reads `size` flattened bytes (0: the whole stream) and adds their items.
  OSStatus Read(DataStream* stream, unsigned long size);
  // A new handle (the caller disposes it) holding the flattened store.
  OSStatus GetSettingsHandle(char*** out);

  // Typed helpers: a 4-byte signed item.
  OSStatus AddInt32(unsigned long const& tag, long const& id, int32_t value);
  // Reads a 4-byte item with the byte-order fix; kItemNotFound when missing, -50 when not 4 bytes.
  OSStatus GetInt32(unsigned long const& tag, long const& id, int32_t& value);
  // Typed helpers: a 2-byte unsigned item.
  OSStatus AddUInt16(unsigned long const& tag, long const& id, uint16_t value);
  // Reads a 2-byte item with the byte-order fix; -50 when it does not hold 2 bytes.
  OSStatus GetUInt16(unsigned long const& tag, long const& id, uint16_t& value);
  // A stored 4-byte count (byte-order fix), bounded by the number of items; 0 when missing or below 1.
  long StoredCount(unsigned long const& tag, long const& id);
  // The size of an item into `size`; kItemNotFound when missing.
  OSStatus ItemSize(unsigned long const& tag, long const& id, long& size);
  // An item's bytes where the store keeps them and their size, with one look-up; they stay valid
  // until the store changes. Statuses as Get with no buffer; on failure `bytes` is null, `size` 0.
  OSStatus View(unsigned long const& tag, long const& id, void const*& bytes, long& size);
  // True when the item exists.
  bool Exists(unsigned long const& tag, long const& id);
  // The position in `tags` of the first of them held under `id`, or `count` when none is (or the
  // store is not valid): an element's kind is told by which of several markers it carries.
  size_t FirstHeld(unsigned long const* tags, size_t count, long const& id);

 private:
  // Items keep their bytes in the arena, so adding one allocates nothing of its own.
  struct Item {
    uint32_t tag;
    int32_t id;
    uint32_t attributes;
    uint32_t length;
    uint8_t* bytes;  // in mArena
    uint32_t next;   // index + 1 of the next item under the same key of the index, 0 at the end
  };

  // The index finds an identifier's chain of items, whose tags are then compared: an element keeps
  // its items under one identifier, so the index holds a key per element, not per item, and stays
  // small enough for the caches. Once an identifier holds too many tags, every (tag, identifier)
  // becomes a key of its own.
  struct Slot {
    uint32_t hash;        // the key's hash, which also places it
    uint32_t head;        // item index + 1 of the key's first item, 0 for a free slot
    uint32_t tail;        // item index + 1 of its last item
    uint32_t tags : 24;   // a bit for each tag of the chain, so most absent tags are told without a walk
    uint32_t length : 8;  // the chain's length, counted up to the longest chain kept
  };

  // An identifier with this many tags makes the store index every (tag, identifier) on its own, so
  // that no chain walk grows with the store.
  static constexpr uint32_t kLongChain = 32;
  // A guess of an element's items, which sizes the index of a store read from flattened bytes.
  static constexpr uint32_t kItemsPerKey = 8;

  // A tag's place in a filter of 64 bits; a slot's filter keeps it folded into 24, so that a run's
  // wide filter gives the slot's with no work per item. The multiplier gives the tags that an
  // element of a document writes under its identifier bits of their own, and the kind markers a
  // control is asked about bits that its other tags do not take.
  static uint32_t TagPlace(uint32_t tag) { return static_cast<uint32_t>((tag * 0x5D50FE87F5924FEFull) >> 58); }
  static uint32_t TagBit(uint32_t tag) { return 1u << (TagPlace(tag) % 24); }
  static uint32_t FoldTags(uint64_t wide) {
    return static_cast<uint32_t>((wide | (wide >> 24) | (wide >> 48)) & 0xFFFFFFu);
  }
  // The item index + 1 of (tag, id), or 0.
  size_t FindIndex(uint32_t tag, int32_t id);
  // The item (tag, id) when it lies next to the item found last, else null. A size query and its
  // read come in pairs, and an element's items are read about in the order they were written,
  // skipping one now and then or stepping one back: the item found last, the two after it and the
  // one before it are compared.
  Item* NearItem(uint32_t tag, int32_t id) {
    size_t const last = mLastFound;
    Item* const near = last != 0 ? mItems.Around(last - 1) : nullptr;
    if (near == nullptr) return nullptr;
    if (near[0].tag == tag && near[0].id == id) return near;
    if (near[1].tag == tag && near[1].id == id) return mLastFound = last + 1, near + 1;
    if (near[2].tag == tag && near[2].id == id) return mLastFound = last + 2, near + 2;
    if (near[-1].tag == tag && near[-1].id == id) return mLastFound = last - 1, near - 1;
    return nullptr;
  }
  // The item (tag, id), or null.
  Item* FindItem(unsigned long tag, long id) {
    if (Item* near = NearItem(static_cast<uint32_t>(tag), static_cast<int32_t>(id))) return near;
    size_t const found = FindIndex(static_cast<uint32_t>(tag), static_cast<int32_t>(id));
    return found == 0 ? nullptr : &mItems[found - 1];
  }
  OSStatus ViewApart(unsigned long const& tag, long const& id, void const*& bytes, long& size);
  template <typename T>
  OSStatus GetFixedSize(unsigned long const& tag, long const& id, T& value);
  template <typename T>
  OSStatus GetFixedSizeApart(unsigned long const& tag, long const& id, T& value);
  template <typename T>
  OSStatus ReadFixedSize(Item const& item, T& value);
  OSStatus Record(OSStatus status) { return mLastError = status; }
  // True when the page count tells the store was written in the other byte order.
  bool IsForeignByteOrder() {
    if (mByteOrder == kOrderUnknown) JudgeByteOrder();
    return mByteOrder == kOrderForeign;
  }
  void JudgeByteOrder();
  void CopyItems(Settings const& other);
  void AddItem(uint32_t tag, int32_t id, uint32_t attributes, uint8_t const* bytes, size_t length);
  void StoreBytes(Item& item, uint8_t const* bytes, size_t length);
  void Compact();
  static uint32_t KeyHash(uint32_t tag, int32_t id, bool spread);
  static size_t FreeSlot(std::vector<Slot> const& slots, uint32_t hash);
  size_t SlotOf(uint32_t tag, int32_t id, uint32_t& hash);
  size_t FindSlot(uint32_t hash, uint32_t tag, int32_t id) const;
  void ReserveIndex(size_t keys);
  void SpreadKeys();
  void Relink();
  // Puts item `index` (+ 1) at the end of the chain of `slot`, or makes it the slot's first.
  void Link(Slot& slot, uint32_t hash, uint32_t index) { Link(slot, hash, index, mItems[index - 1], nullptr); }
  // The same for `item`, the record of `index`, with the chain's tail item when the caller holds it.
  void Link(Slot& slot, uint32_t hash, uint32_t index, Item& item, Item* tail) {
    item.next = 0;
    if (slot.head == 0) {
      slot = Slot{hash, index, index, TagBit(item.tag), 1};
      ++mKeys;
      return;
    }
    (tail != nullptr ? *tail : mItems[slot.tail - 1]).next = index;
    slot.tail = index;
    slot.tags |= TagBit(item.tag);
    if (slot.length < kLongChain) ++slot.length;
  }
  size_t FindInChain(Slot const& slot, uint32_t tag, int32_t id) const;
  size_t FlattenedSize() const;
  void FlattenInto(uint8_t* out) const;
  OSStatus Unflatten(uint8_t const* bytes, size_t length);
  size_t FirstHeldEach(unsigned long const* tags, size_t count, long const& id);
  // The run of flattened items under one identifier that AddFlattened adds.
  struct FlattenedRun {
    Slot* slot = nullptr;  // the identifier's slot, while no other way was taken
    uint32_t hash = 0;
    int32_t id = 0;
    uint32_t head = 0;      // item index + 1 of the first item of a run that makes a new key, else 0
    uint64_t wideTags = 0;  // a wider filter of such a run's tags
    Item* tail = nullptr;   // the item linked last into the chain of an identifier seen before
  };
  bool AddFlattened(uint8_t const* at, uint8_t const* end, uint32_t count);
  void EndRun(FlattenedRun& run);
  bool HeldInRun(FlattenedRun const& run, Item const* out, size_t added, uint32_t tag) const;
  bool BeginRun(FlattenedRun& run, uint32_t tag, int32_t id);
  void AppendRuns(FlattenedRun& run, uint8_t const*& at, uint8_t const* end, uint32_t& left);
  static uint64_t WideTagBit(uint32_t tag) { return uint64_t(1) << TagPlace(tag); }
  bool ReplaceInRun(FlattenedRun& run, uint32_t tag, uint32_t attributes, uint8_t const* data, uint32_t length);
  inline uint8_t* CopyFlattened(uint8_t const* data, uint32_t length, uint8_t const* end);
  void Clear();
  OSStatus Describe(size_t index, unsigned long& tag, long& id, long& size, long& attributes);

  OSStatus mLastError;
  bool mValid;
  BlockList<Item> mItems;  // a large store grows without moving what it holds
  ByteArena mArena;
  size_t mLiveBytes = 0;     // bytes of the items now in the store
  size_t mUnusedBytes = 0;   // bytes of replaced or removed items still in the arena
  std::vector<Slot> mSlots;  // open addressing, at most half full
  size_t mKeys = 0;          // slots in use
  size_t mLastSlot = 0;      // slot index + 1 of the identifier asked for last
  bool mSpreadKeys = false;  // every (tag, identifier) a key of its own
  size_t mLastFound = 0;     // item index + 1 of the last item found: a size query and its read come in pairs
  enum ByteOrder : uint8_t { kOrderUnknown, kOrderNative, kOrderForeign };
  ByteOrder mByteOrder = kOrderUnknown;  // as the page count tells, once asked
  int32_t mCursor = 0;
};
