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
// Larger flattened stores are refused rather than allocated.
const unsigned long kMaxFlattenedSize = 64ul * 1024 * 1024;

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

uint32_t GetU32(uint8_t const* in) {
  return (uint32_t(in[0]) << 24) | (uint32_t(in[1]) << 16) | (uint32_t(in[2]) << 8) | uint32_t(in[3]);
}

void Reverse(uint8_t* bytes, size_t count) { std::reverse(bytes, bytes + count); }

}  // namespace

Settings::Settings() : mLastError(noErr), mValid(true), mCursor(0) {}

Settings::Settings(Settings const& other)
    : mLastError(other.mLastError), mValid(other.mValid), mItems(other.mItems), mIndex(other.mIndex), mCursor(0) {}

Settings::Settings(char** flattened) : mLastError(noErr), mValid(false), mCursor(0) {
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
  mLastError = other.mLastError;
  mValid = other.mValid;
  mItems = other.mItems;
  mIndex = other.mIndex;
  mCursor = 0;
  return *this;
}

Settings::Item* Settings::FindItem(unsigned long tag, long id) {
  auto found = mIndex.find(Key(static_cast<uint32_t>(tag), static_cast<int32_t>(id)));
  return found == mIndex.end() ? nullptr : &mItems[found->second];
}

void Settings::AddItem(Item&& item) {
  Key key(item.tag, item.id);
  auto found = mIndex.find(key);
  if (found != mIndex.end()) {
    mItems[found->second] = std::move(item);
    return;
  }
  mIndex[key] = mItems.size();
  mItems.push_back(std::move(item));
}

OSStatus Settings::Add(unsigned long const& tag, long const& id, void const* data, long size) {
  if (!mValid) return Record(kNoStore);
  if (size < 0 || (data == nullptr && size > 0)) return Record(paramErr);
  Item item;
  item.tag = static_cast<uint32_t>(tag);
  item.id = static_cast<int32_t>(id);
  item.attributes = 0;
  try {
    item.bytes.assign(static_cast<uint8_t const*>(data), static_cast<uint8_t const*>(data) + size);
    AddItem(std::move(item));
  } catch (std::bad_alloc const&) {
    return Record(kOutOfMemory);
  }
  return Record(noErr);
}

OSStatus Settings::Get(unsigned long const& tag, long const& id, void* data, long& size, bool fix) {
  if (!mValid) return Record(kNoStore);
  Item* item = FindItem(tag, id);
  if (item == nullptr) return Record(kItemNotFound);
  long itemSize = static_cast<long>(item->bytes.size());
  if (data == nullptr) {
    size = itemSize;
    return Record(noErr);
  }
  if (size < itemSize) {
    size = itemSize;
    return Record(kBufferTooSmall);
  }
  if (itemSize) std::memcpy(data, item->bytes.data(), static_cast<size_t>(itemSize));
  size = itemSize;
  Record(noErr);
  return fix ? FixEndianness(data, itemSize, fix) : mLastError;
}

bool Settings::IsForeignByteOrder() {
  Item* count = FindItem(kByteOrderTag, kByteOrderId);
  if (count == nullptr || count->bytes.size() != sizeof(int32_t)) return false;
  int32_t value;
  std::memcpy(&value, count->bytes.data(), sizeof value);
  return value > kForeignOrderThreshold;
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
  if (size < 0 || (data == nullptr && size > 0)) return Record(paramErr);
  Item* item = FindItem(tag, id);
  if (item == nullptr) return Record(kItemNotFound);
  try {
    item->bytes.assign(static_cast<uint8_t const*>(data), static_cast<uint8_t const*>(data) + size);
  } catch (std::bad_alloc const&) {
    return Record(kOutOfMemory);
  }
  return Record(noErr);
}

OSStatus Settings::Remove(unsigned long const& tag, long const& id) {
  if (!mValid) return Record(kNoStore);
  auto found = mIndex.find(Key(static_cast<uint32_t>(tag), static_cast<int32_t>(id)));
  if (found == mIndex.end()) return Record(kItemNotFound);
  mItems.erase(mItems.begin() + static_cast<long>(found->second));
  mIndex.clear();
  for (size_t i = 0; i < mItems.size(); ++i) mIndex[Key(mItems[i].tag, mItems[i].id)] = i;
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
  size = static_cast<long>(item.bytes.size());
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

OSStatus Settings::Flatten(std::vector<uint8_t>& out) const {
  try {
    out.assign(kMagic, kMagic + 4);
    PutU32(out, kFlatVersion);
    PutU32(out, static_cast<uint32_t>(mItems.size()));
    for (Item const& item : mItems) {
      PutU32(out, item.tag);
      PutU32(out, static_cast<uint32_t>(item.id));
      PutU32(out, item.attributes);
      PutU32(out, static_cast<uint32_t>(item.bytes.size()));
      out.insert(out.end(), item.bytes.begin(), item.bytes.end());
    }
  } catch (std::bad_alloc const&) {
    return kOutOfMemory;
  }
  return noErr;
}

OSStatus Settings::Unflatten(uint8_t const* bytes, size_t length) {
  if (bytes == nullptr || length < kHeaderSize || std::memcmp(bytes, kMagic, 4) != 0 ||
      GetU32(bytes + 4) != kFlatVersion) {
    return Record(kCorruptFlattened);
  }
  uint32_t count = GetU32(bytes + 8);
  size_t offset = kHeaderSize;
  if (count > (length - offset) / kItemHeaderSize) return Record(kCorruptFlattened);
  std::vector<Item> items;
  try {
    items.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      if (length - offset < kItemHeaderSize) return Record(kCorruptFlattened);
      Item item;
      item.tag = GetU32(bytes + offset);
      item.id = static_cast<int32_t>(GetU32(bytes + offset + 4));
      item.attributes = GetU32(bytes + offset + 8);
      uint32_t itemLength = GetU32(bytes + offset + 12);
      offset += kItemHeaderSize;
      if (itemLength > length - offset) return Record(kCorruptFlattened);
      item.bytes.assign(bytes + offset, bytes + offset + itemLength);
      offset += itemLength;
      items.push_back(std::move(item));
    }
    if (offset != length) return Record(kCorruptFlattened);
    for (Item& item : items) AddItem(std::move(item));
  } catch (std::bad_alloc const&) {
    return Record(kOutOfMemory);
  }
  return Record(noErr);
}

OSStatus Settings::Save(DataStream* stream) {
  mLastError = noErr;
  if (stream == nullptr || !stream->valid()) return Record(kBadStream);
  if (!mValid) return Record(kNoStore);
  std::vector<uint8_t> flat;
  if (Flatten(flat) != noErr) return Record(kOutOfMemory);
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
  std::vector<uint8_t> flat;
  if (Flatten(flat) != noErr) return Record(kOutOfMemory);
  Handle handle = NewHandle(static_cast<Size>(flat.size()));
  if (handle == nullptr) return Record(kOutOfMemory);
  std::memcpy(*handle, flat.data(), flat.size());
  *out = handle;
  return Record(noErr);
}

OSStatus Settings::AddInt32(unsigned long const& tag, long const& id, int32_t value) {
  return Add(tag, id, &value, sizeof value);
}

OSStatus Settings::GetInt32(unsigned long const& tag, long const& id, int32_t& value) {
  return GetFixedSize(tag, id, &value, sizeof value);
}

OSStatus Settings::AddUInt16(unsigned long const& tag, long const& id, uint16_t value) {
  return Add(tag, id, &value, sizeof value);
}

OSStatus Settings::GetUInt16(unsigned long const& tag, long const& id, uint16_t& value) {
  return GetFixedSize(tag, id, &value, sizeof value);
}

OSStatus Settings::GetFixedSize(unsigned long const& tag, long const& id, void* value, long wanted) {
  long size = 0;
  OSStatus status = Get(tag, id, nullptr, size, false);
  if (status != noErr) return status;
  uint8_t read[sizeof(int32_t)];
  if (size != wanted || wanted > static_cast<long>(sizeof read)) return Record(paramErr);
  status = Get(tag, id, read, size, true);
  if (status == noErr) std::memcpy(value, read, static_cast<size_t>(wanted));
  return status;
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

bool Settings::Exists(unsigned long const& tag, long const& id) { return mValid && FindItem(tag, id) != nullptr; }
