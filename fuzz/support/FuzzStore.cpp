// A plain model of the settings store for the fuzz targets, and the check of a store against it.
#include "FuzzStore.h"

#include <algorithm>
#include <cstring>

#include "FuzzFile.h"
#include "Settings.h"

namespace fuzzsupport {

namespace {

// The store's header is three four-byte fields: the letters NUVS, a number that must be 1, and the
// item count.
std::size_t const kHeaderSize = 12;
// Each item starts with four big-endian words: tag, identifier, attributes and the length of the
// bytes that follow.
std::size_t const kItemHeaderSize = 16;

uint32_t BigEndian(uint8_t const* in) {
  // The caller must have checked that four bytes are there. Each byte is widened to unsigned
  // before the shift, so a top byte of 0x80 or more does not shift into a sign bit.
  return (uint32_t(in[0]) << 24) | (uint32_t(in[1]) << 16) | (uint32_t(in[2]) << 8) | uint32_t(in[3]);
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Item contents are read in the machine's own byte order, unlike the headers. The caller must make
// sure that at least four bytes are present.
int32_t NativeInt32(std::vector<uint8_t> const& bytes) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

}  // namespace

bool StoreModel::Read(uint8_t const* bytes, std::size_t length) {
  if (bytes == nullptr || length < kHeaderSize || std::memcmp(bytes, "NUVS", 4) != 0 || BigEndian(bytes + 4) != 1)
    return false;
  uint32_t const count = BigEndian(bytes + 8);
  // Items are gathered here first and reach the model only when the whole input has proved sound,
  // so a refused read leaves the model as it was.
  std::vector<StoreItem> read;
  std::size_t offset = kHeaderSize;
  for (uint32_t i = 0; i < count; ++i) {
    // The offset never passes the length, so the subtraction cannot wrap. Nothing is reserved from
    // the count, so a huge count over a short input simply ends here at the first missing header.
    if (length - offset < kItemHeaderSize) return false;
    uint8_t const* header = bytes + offset;
    uint32_t const size = BigEndian(header + 12);
    offset += kItemHeaderSize;
    if (size > length - offset) return false;
    read.push_back(StoreItem{BigEndian(header), static_cast<int32_t>(BigEndian(header + 4)), BigEndian(header + 8),
                             std::vector<uint8_t>(bytes + offset, bytes + offset + size)});
    offset += size;
  }
  // Bytes left over refuse the input. One item of 4 bytes needs exactly 12 + 16 + 4 = 32 bytes; 33
  // with the same count are refused.
  if (offset != length) return false;
  // Reading merges into the items already held. A key that is there already, or comes twice in the
  // input, keeps its first place and takes the last attributes and bytes.
  for (StoreItem& item : read) Add(item.tag, item.id, item.attributes, std::move(item.bytes));
  return true;
}

std::vector<uint8_t> StoreModel::Flattened() const {
  std::vector<uint8_t> out = {'N', 'U', 'V', 'S'};
  PutBigEndian(out, 1);
  PutBigEndian(out, static_cast<uint32_t>(mItems.size()));
  for (StoreItem const& item : mItems) {
    PutBigEndian(out, item.tag);
    PutBigEndian(out, static_cast<uint32_t>(item.id));
    PutBigEndian(out, item.attributes);
    PutBigEndian(out, static_cast<uint32_t>(item.bytes.size()));
    out.insert(out.end(), item.bytes.begin(), item.bytes.end());
  }
  return out;
}

void StoreModel::Add(uint32_t tag, int32_t id, uint32_t attributes, std::vector<uint8_t> bytes) {
  auto found = mIndex.find({tag, id});
  if (found != mIndex.end()) {
    // Replacing keeps the item's place in the order but takes the new attributes, whereas Set
    // leaves the attributes alone.
    mItems[found->second].attributes = attributes;
    mItems[found->second].bytes = std::move(bytes);
    return;
  }
  // The index entry is made before the append, while the size still equals the position the new
  // item will get.
  mIndex[{tag, id}] = mItems.size();
  mItems.push_back(StoreItem{tag, id, attributes, std::move(bytes)});
}

bool StoreModel::Set(uint32_t tag, int32_t id, std::vector<uint8_t> bytes) {
  auto found = mIndex.find({tag, id});
  if (found == mIndex.end()) return false;
  mItems[found->second].bytes = std::move(bytes);
  return true;
}

bool StoreModel::Remove(uint32_t tag, int32_t id) {
  auto found = mIndex.find({tag, id});
  if (found == mIndex.end()) return false;
  mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(found->second));
  // Erasing moves each later item down by one, so the positions kept in the index must be rebuilt
  // before the next look-up.
  Reindex();
  return true;
}

bool StoreModel::SetAttributes(uint32_t tag, int32_t id, uint32_t mask, bool set) {
  auto found = mIndex.find({tag, id});
  if (found == mIndex.end()) return false;
  uint32_t& attributes = mItems[found->second].attributes;
  // Bits outside the mask stay as they are: with attributes 5 and mask 1, clearing gives 4 and
  // setting gives 5 again.
  attributes = set ? (attributes | mask) : (attributes & ~mask);
  return true;
}

StoreItem const* StoreModel::Find(uint32_t tag, int32_t id) const {
  auto found = mIndex.find({tag, id});
  // The pointer leads into the item vector, so it must not be kept across a call that adds or
  // removes items.
  return found == mIndex.end() ? nullptr : &mItems[found->second];
}

bool StoreModel::Foreign() const {
  StoreItem const* count = Find(Settings::kByteOrderTag, Settings::kByteOrderId);
  // The order is judged afresh from the current item on each call, so a changed page count counts
  // at once. A page count of 3 in the other byte order reads as 0x03000000, or 50331648, far above
  // any likely number of pages.
  return count != nullptr && count->bytes.size() == 4 && NativeInt32(count->bytes) > Settings::kForeignOrderThreshold;
}

void StoreModel::Reindex() {
  mIndex.clear();
  for (std::size_t i = 0; i < mItems.size(); ++i) mIndex[{mItems[i].tag, mItems[i].id}] = i;
}

void CheckKey(Settings& store, StoreModel const& model, uint32_t tag, int32_t id) {
  unsigned long const storeTag = tag;
  long const storeId = id;
  StoreItem const* item = model.Find(tag, id);
  // One byte more than the item needs: the store must then report the item's own length, not the
  // buffer's. It also gives a real buffer for an empty or absent item.
  std::vector<uint8_t> buffer(item != nullptr ? item->bytes.size() + 1 : 1);
  long size = static_cast<long>(buffer.size());
  OSStatus const status = store.Get(storeTag, storeId, buffer.data(), size, false);
  void const* view = nullptr;
  long viewSize = 0;
  OSStatus const viewed = store.View(storeTag, storeId, view, viewSize);
  if (item == nullptr) {
    if (status != Settings::kItemNotFound || viewed != Settings::kItemNotFound || store.Exists(storeTag, storeId))
      Fail("the store finds an item that is not there");
    return;
  }
  if (status != noErr || size != static_cast<long>(item->bytes.size()) ||
      !std::equal(item->bytes.begin(), item->bytes.end(), buffer.begin()))
    Fail("the store reads an item's bytes other than those put in");
  if (viewed != noErr || viewSize != size ||
      (size > 0 && std::memcmp(view, item->bytes.data(), static_cast<std::size_t>(size)) != 0))
    Fail("the store's view of an item differs from its bytes");
  // Which of two tags the identifier holds: a control's kind is told so.
  unsigned long const tags[2] = {tag ^ 1u, tag};
  // The other tag differs in the lowest bit and is listed first, so index 0 is expected when the
  // model holds it too. Otherwise it is 1, as this item is known to exist here.
  std::size_t const expected = model.Find(tag ^ 1u, id) != nullptr ? 0 : 1;
  if (store.FirstHeld(tags, 2, storeId) != expected) Fail("the store tells wrongly which tag an identifier holds");
  if (item->bytes.size() == 4) {
    int32_t value = 0;
    int32_t wanted = NativeInt32(item->bytes);
    // In a store judged foreign the expected number is byte-swapped, the page count itself
    // included: 20000, or 0x00004E20, must come back as 0x204E0000, or 541982720.
    if (model.Foreign()) {
      auto* raw = reinterpret_cast<uint8_t*>(&wanted);
      std::reverse(raw, raw + 4);
    }
    if (store.GetInt32(storeTag, storeId, value) != noErr || value != wanted)
      Fail("the store reads a number against the byte order its page count tells");
  }
}

void CheckStore(Settings& store, StoreModel const& model) {
  std::vector<StoreItem> const& items = model.Items();
  if (store.Count() != items.size()) Fail("the store holds another number of items than were put in");
  unsigned long tag = 0;
  long id = 0;
  long size = 0;
  long attributes = 0;
  OSStatus status = store.First(tag, id, size, attributes);
  for (StoreItem const& item : items) {
    if (status != noErr || tag != item.tag || id != item.id || size != static_cast<long>(item.bytes.size()) ||
        static_cast<uint32_t>(attributes) != item.attributes)
      Fail("the store's items or their order differ from those put in");
    status = store.Next(tag, id, size, attributes);
  }
  // For an empty store this is still the status of First; otherwise it is that of the Next call
  // made after the last item. The two cases end with different codes.
  if (status != (items.empty() ? Settings::kStoreEmpty : Settings::kEndOfItems))
    Fail("the store's walk does not end after its last item");
  // Forward and backward, so that look-ups come both beside and away from the item found last.
  for (StoreItem const& item : items) {
    CheckKey(store, model, item.tag, item.id);
    // Flipping bit 30 gives a key that is usually absent, such as 1073747824 for 6000, to try the
    // not-found answers. Should it exist, CheckKey asks the model and checks it as a held item.
    CheckKey(store, model, item.tag, item.id ^ 0x40000000);
  }
  for (auto item = items.rbegin(); item != items.rend(); ++item) CheckKey(store, model, item->tag, item->id);
}

}  // namespace fuzzsupport
