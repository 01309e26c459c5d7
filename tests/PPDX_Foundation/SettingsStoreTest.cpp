// Settings: items, byte-order fix of a foreign store built by hand, flattening and corrupt blobs.
#include <gtest/gtest.h>

#include <CoreServices/CoreServices.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CString.h"
#include "PPDXFoundationTestSupport.h"
#include "Settings.h"
#include "SettingsStrings.h"
#include "StoredFSSpec.h"

namespace {

template <typename T>
T Swapped(T value) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof value);
  std::reverse(bytes, bytes + sizeof bytes);
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// A page count above 10000: the store was written in the other byte order.
constexpr int32_t kForeignPages = 20000;

}  // namespace

TEST(Settings, AddsReplacesAndReadsWithinTheBuffer) {
  Settings store;
  EXPECT_TRUE(store.Valid());
  int32_t one = 1, two = 2;
  EXPECT_EQ(noErr, store.Add('Test', 7, &one, 4));
  EXPECT_EQ(noErr, store.Add('Test', 7, &two, 4));
  EXPECT_EQ(1u, store.Count());
  int32_t value = 0;
  EXPECT_EQ(noErr, store.GetInt32('Test', 7, value));
  EXPECT_EQ(2, value);

  char big[12] = "eleven byte";
  store.Add('Big ', 1, big, sizeof big);
  char small[4];
  long size = sizeof small;
  EXPECT_EQ(Settings::kBufferTooSmall, store.Get('Big ', 1, small, size, false));
  EXPECT_EQ(12, size);
  char exact[12];
  size = sizeof exact;
  EXPECT_EQ(Settings::kNoStore, store.Get('Big ', 1, exact, size, true));  // no fix rule for 12 bytes
  EXPECT_STREQ("eleven byte", exact);
  EXPECT_EQ(noErr, store.Get('Big ', 1, exact, size, false));
  EXPECT_EQ(Settings::kItemNotFound, store.Get('None', 1, exact, size, false));
  EXPECT_EQ(Settings::kItemNotFound, store.Set('None', 1, exact, 1));
  EXPECT_EQ(noErr, store.Lock('Big ', 1));

  unsigned long tag;
  long id, length, attributes;
  EXPECT_EQ(noErr, store.First(tag, id, length, attributes));
  EXPECT_EQ(static_cast<unsigned long>('Test'), tag);
  EXPECT_EQ(noErr, store.Next(tag, id, length, attributes));
  EXPECT_EQ(12, length);
  EXPECT_EQ(static_cast<long>(0x80000000u), attributes);
  EXPECT_EQ(Settings::kEndOfItems, store.Next(tag, id, length, attributes));
  EXPECT_EQ(noErr, store.Remove('Test', 7));
  EXPECT_EQ(1u, store.Count());

  Settings empty;
  EXPECT_EQ(Settings::kStoreEmpty, empty.First(tag, id, length, attributes));
}

TEST(Settings, FixesValuesOfAForeignStore) {
  struct Case {
    int32_t pageCount;
    bool foreign;
  } const cases[] = {{Swapped<int32_t>(3), true}, {3, false}, {10000, false}, {10001, true}};
  for (Case const& c : cases) {
    Settings store;
    store.AddInt32(Settings::kByteOrderTag, Settings::kByteOrderId, c.pageCount);
    int32_t four = c.foreign ? Swapped<int32_t>(1) : 1;
    uint16_t two = c.foreign ? Swapped<uint16_t>(1) : 1;
    store.Add('Four', 1, &four, 4);
    store.Add('Two ', 1, &two, 2);
    FSSpec fileSpec;
    std::memset(&fileSpec, 0, sizeof fileSpec);
    fileSpec.vRefNum = c.foreign ? Swapped<int16_t>(-100) : -100;
    fileSpec.parID = c.foreign ? Swapped<int32_t>(4242) : 4242;
    std::memcpy(fileSpec.name,
                "\x08"
                "Name.ppd",
                9);
    uint8_t stored[kStoredFSSpecSize];
    FSSpecToStoredForm(fileSpec, stored);
    store.Add(1000, 1002, stored, kStoredFSSpecSize);

    int32_t readFour = 0;
    uint16_t readTwo = 0;
    EXPECT_EQ(noErr, store.GetInt32('Four', 1, readFour));
    EXPECT_EQ(noErr, store.GetUInt16('Two ', 1, readTwo));
    EXPECT_EQ(1, readFour) << c.pageCount;
    EXPECT_EQ(1, readTwo) << c.pageCount;
    uint8_t readBack[kStoredFSSpecSize];
    long size = sizeof readBack;
    EXPECT_EQ(noErr, store.Get(1000, 1002, readBack, size, true));
    FSSpec fixed = FSSpecFromStoredForm(readBack);
    EXPECT_EQ(-100, fixed.vRefNum);
    EXPECT_EQ(4242, fixed.parID);
    EXPECT_EQ(0, std::memcmp(fixed.name,
                             "\x08"
                             "Name.ppd",
                             9));
  }
}

TEST(Settings, FlattensAndReadsBack) {
  Settings store;
  store.Add('KyWd', 4001, "*Duplex", 7);
  store.AddInt32('isVs', 4001, 1);
  store.Add('Empt', 1, "", 0);
  MemoryStream stream;
  EXPECT_EQ(noErr, store.Save(&stream));

  Settings copy;
  MemoryStream input(stream.Bytes());
  EXPECT_EQ(noErr, copy.Read(&input, 0));
  EXPECT_EQ(3u, copy.Count());
  CString* keyword = GetSettingsString(copy, 'KyWd', 4001);
  ASSERT_NE(nullptr, keyword);
  EXPECT_TRUE(*keyword == "*Duplex");
  EXPECT_EQ(7u, keyword->Size());
  delete keyword;
  EXPECT_EQ(nullptr, GetSettingsString(copy, 'Empt', 1));
  EXPECT_EQ(nullptr, GetSettingsString(copy, 'None', 1));

  char** handle = nullptr;
  EXPECT_EQ(noErr, store.GetSettingsHandle(&handle));
  ASSERT_NE(nullptr, handle);
  Settings fromHandle(handle);
  DisposeHandle(handle);
  EXPECT_TRUE(fromHandle.Valid());
  EXPECT_EQ(3u, fromHandle.Count());
  Settings none(static_cast<char**>(nullptr));
  EXPECT_FALSE(none.Valid());
  EXPECT_EQ(paramErr, none.LastError());

  MemoryStream emptyStream;
  EXPECT_EQ(noErr, copy.Read(&emptyStream, 0));
  MemoryStream invalid(false);
  EXPECT_EQ(Settings::kBadStream, store.Save(&invalid));
  EXPECT_TRUE(invalid.Bytes().empty());
  EXPECT_EQ(Settings::kBadStream, store.Save(nullptr));
}

TEST(Settings, RefusesTruncatedOrCorruptBlobs) {
  Settings store;
  store.Add('KyWd', 4001, "*Duplex", 7);
  store.AddInt32('isVs', 4001, 1);
  MemoryStream stream;
  store.Save(&stream);
  std::vector<uint8_t> good = stream.Bytes();

  std::vector<std::vector<uint8_t>> bad;
  for (size_t length = 1; length < good.size(); ++length)
    bad.emplace_back(good.begin(), good.begin() + static_cast<long>(length));
  std::vector<uint8_t> hugeCount = good;
  hugeCount[8] = 0x7F;  // item count far above what the bytes hold
  bad.push_back(hugeCount);
  std::vector<uint8_t> hugeLength = good;
  hugeLength[12 + 12] = 0xFF;  // first item's length
  bad.push_back(hugeLength);
  std::vector<uint8_t> badMagic = good;
  badMagic[0] = 'X';
  bad.push_back(badMagic);
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  bad.push_back(trailing);

  for (std::vector<uint8_t> const& bytes : bad) {
    Settings target;
    target.Add('Keep', 1, "k", 1);
    MemoryStream input(bytes);
    OSStatus status = target.Read(&input, 0);
    EXPECT_NE(noErr, status) << bytes.size() << " bytes";
    EXPECT_EQ(1u, target.Count()) << "nothing added from a bad blob";
  }
}

// View reads an item in place with the statuses of a size query; what it shows stays until the store changes.
TEST(Settings, ViewsItemsInPlace) {
  Settings store;
  store.Add('KyWd', 4001, "*Duplex", 7);
  store.Add('Empt', 4001, "", 0);
  void const* bytes = nullptr;
  long size = -1;
  EXPECT_EQ(noErr, store.View('KyWd', 4001, bytes, size));
  ASSERT_EQ(7, size);
  EXPECT_EQ(0, std::memcmp(bytes, "*Duplex", 7));
  EXPECT_EQ(noErr, store.LastError());
  EXPECT_EQ(noErr, store.View('Empt', 4001, bytes, size));
  EXPECT_EQ(0, size);
  EXPECT_EQ(Settings::kItemNotFound, store.View('None', 4001, bytes, size));
  EXPECT_EQ(nullptr, bytes);
  EXPECT_EQ(0, size);
  EXPECT_EQ(Settings::kItemNotFound, store.LastError());

  Settings invalid(static_cast<char**>(nullptr));
  size = -1;
  EXPECT_EQ(Settings::kNoStore, invalid.View('KyWd', 4001, bytes, size));
  EXPECT_EQ(nullptr, bytes);
  EXPECT_EQ(0, size);
}

// String items are read up to a NUL, through the stack or, when long, the heap; a missing or empty
// item gives nothing and leaves the text as it was.
TEST(SettingsStrings, ReadsTextItemsUpToANul) {
  Settings store;
  std::string const longText(700, 'k');
  store.Add('Nul ', 1, "ab\0cd", 5);
  store.Add('Long', 1, longText.data(), static_cast<long>(longText.size()));
  store.Add('Empt', 1, "", 0);
  struct Case {
    unsigned long tag;
    char const* text;  // null: nothing read
  } const cases[] = {{'Nul ', "ab"}, {'Long', longText.c_str()}, {'Empt', nullptr}, {'None', nullptr}};
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(reinterpret_cast<char const*>(&c.tag), 4));
    std::unique_ptr<CString> made(GetSettingsString(store, c.tag, 1));
    EXPECT_EQ(c.text != nullptr, made != nullptr);
    if (made && c.text) {
      EXPECT_STREQ(c.text, static_cast<char const*>(*made));
    }
    CString text("before");
    EXPECT_EQ(c.text != nullptr, ReadSettingsString(store, c.tag, 1, text));
    EXPECT_STREQ(c.text ? c.text : "before", static_cast<char const*>(text));
    EXPECT_EQ(nullptr, c.text ? nullptr : GetSettingsCFString(store, c.tag, 1));
  }
}

TEST(SettingsStrings, StoresTranslationsAsUTF16) {
  CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, "Caf\xC3\xA9", kCFStringEncodingUTF8);
  long length = 0;
  uint8_t* external = CFStringToExternal(text, &length);
  ASSERT_NE(nullptr, external);
  EXPECT_EQ(10, length);  // byte-order mark and four UTF-16 units
  Settings store;
  store.Add('LcCF', 1, external, length);
  delete[] external;
  CFStringRef back = GetSettingsCFString(store, 'LcCF', 1);
  ASSERT_NE(nullptr, back);
  EXPECT_EQ(kCFCompareEqualTo, CFStringCompare(text, back, 0));
  CFRelease(back);
  CFRelease(text);
  EXPECT_EQ(nullptr, ExtenalToCFString(nullptr, 4));
  long none = 7;
  EXPECT_EQ(nullptr, CFStringToExternal(nullptr, &none));
  EXPECT_EQ(0, none);

  // Stored translations come from outside: odd or unmarked bytes must not break the reader.
  unsigned char odd[] = {0xFF, 0xFE, 0x41};
  unsigned char unmarked[] = {0x00, 0x41, 0x00};
  for (auto* bytes : {odd, unmarked}) {
    CFStringRef read = ExtenalToCFString(bytes, 3);
    if (read) CFRelease(read);
  }
}

namespace {

// What a store must hold: its items in order, each (tag, id) once, with its bytes and attributes.
struct ModelItem {
  uint32_t tag;
  int32_t id;
  std::string bytes;
  uint32_t attributes;
};

// The store's items as First/Next walk them, with each item's bytes read back through Get.
std::vector<ModelItem> Walk(Settings& store) {
  std::vector<ModelItem> items;
  unsigned long tag = 0;
  long id = 0, size = 0, attributes = 0;
  for (OSStatus status = store.First(tag, id, size, attributes); status == noErr;
       status = store.Next(tag, id, size, attributes)) {
    std::string bytes(static_cast<size_t>(size), '\0');
    long read = size;
    EXPECT_EQ(noErr, store.Get(tag, id, size ? &bytes[0] : nullptr, read, false));
    items.push_back({static_cast<uint32_t>(tag), static_cast<int32_t>(id), bytes, static_cast<uint32_t>(attributes)});
  }
  return items;
}

void ExpectSameItems(std::vector<ModelItem> const& expected, Settings& store, int step) {
  std::vector<ModelItem> const actual = Walk(store);
  ASSERT_EQ(expected.size(), actual.size()) << "step " << step;
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(expected[i].tag, actual[i].tag) << "step " << step << " item " << i;
    ASSERT_EQ(expected[i].id, actual[i].id) << "step " << step << " item " << i;
    ASSERT_EQ(expected[i].bytes, actual[i].bytes) << "step " << step << " item " << i;
    ASSERT_EQ(expected[i].attributes, actual[i].attributes) << "step " << step << " item " << i;
  }
}

}  // namespace

// Many adds, replacements (larger and smaller), removals and lock changes over a small key space,
// so the index grows, probes collide and replaced bytes are packed away, checked after every step
// against a plain list; copies, assignments and flattened round trips must keep the same items.
TEST(Settings, KeepsItemsInOrderThroughManyChanges) {
  std::mt19937 random(1217);
  Settings store;
  std::vector<ModelItem> model;
  auto findModel = [&](uint32_t tag, int32_t id) {
    return std::find_if(model.begin(), model.end(),
                        [&](ModelItem const& item) { return item.tag == tag && item.id == id; });
  };
  uint32_t const tags[] = {'KyWd', 'PCIK', 3000, 'soCN'};
  for (int step = 0; step < 6000; ++step) {
    uint32_t const tag = tags[random() % 4];
    int32_t const id = static_cast<int32_t>(random() % 700) - 20;
    std::string const bytes(random() % 3 == 0 ? random() % 6000 : random() % 40, static_cast<char>('a' + step % 26));
    auto found = findModel(tag, id);
    switch (random() % 8) {
      case 0: {
        OSStatus const status = store.Remove(tag, id);
        EXPECT_EQ(found == model.end() ? Settings::kItemNotFound : noErr, status) << "step " << step;
        if (found != model.end()) model.erase(found);
        break;
      }
      case 1: {
        OSStatus const status = store.Set(tag, id, bytes.data(), static_cast<long>(bytes.size()));
        EXPECT_EQ(found == model.end() ? Settings::kItemNotFound : noErr, status) << "step " << step;
        if (found != model.end()) found->bytes = bytes;
        break;
      }
      case 2:
        if (found != model.end()) {
          EXPECT_EQ(noErr, store.Lock(tag, id));
          found->attributes |= Settings::kLockAttribute;
        }
        break;
      default:
        EXPECT_EQ(noErr, store.Add(tag, id, bytes.data(), static_cast<long>(bytes.size())));
        if (found != model.end())
          *found = {tag, id, bytes, 0};
        else
          model.push_back({tag, id, bytes, 0});
        break;
    }
    EXPECT_EQ(model.size(), store.Count());
    long size = -1;
    EXPECT_EQ(findModel(tag, id) != model.end(), store.ItemSize(tag, id, size) == noErr) << "step " << step;
    unsigned long const wanted[] = {tag, 'PCIK', 'soCN'};
    size_t const firstHeld = std::find_if(std::begin(wanted), std::end(wanted),
                                          [&](unsigned long wantedTag) {
                                            return findModel(static_cast<uint32_t>(wantedTag), id) != model.end();
                                          }) -
                             std::begin(wanted);
    EXPECT_EQ(firstHeld, store.FirstHeld(wanted, 3, id)) << "step " << step;
    if (step % 500 == 0) ExpectSameItems(model, store, step);
  }
  ExpectSameItems(model, store, -1);

  Settings copied(store);
  ExpectSameItems(model, copied, -2);
  Settings assigned;
  assigned.Add('Gone', 1, "x", 1);
  assigned = store;
  ExpectSameItems(model, assigned, -3);
  char** handle = nullptr;
  ASSERT_EQ(noErr, store.GetSettingsHandle(&handle));
  Settings unflattened(handle);
  DisposeHandle(handle);
  ExpectSameItems(model, unflattened, -4);
}

// Thousands of tags under one identifier overflow its neighbourhood of the index: the store must
// go on finding, replacing and removing every item, in order, across the change of layout.
TEST(Settings, FindsItemsWhenOneIdentifierHoldsManyTags) {
  Settings store;
  std::vector<ModelItem> model;
  for (uint32_t tag = 1; tag <= 3000; ++tag) {
    std::string const bytes = std::to_string(tag);
    ASSERT_EQ(noErr, store.Add(tag, 7, bytes.data(), static_cast<long>(bytes.size())));
    ASSERT_EQ(noErr, store.AddInt32('Next', static_cast<long>(tag), static_cast<int32_t>(tag)));
    model.push_back({tag, 7, bytes, 0});
    int32_t const value = static_cast<int32_t>(tag);
    model.push_back({'Next', static_cast<int32_t>(tag), std::string(reinterpret_cast<char const*>(&value), 4), 0});
  }
  ASSERT_EQ(noErr, store.Add(1500, 7, "again", 5));
  std::find_if(model.begin(), model.end(), [](ModelItem const& item) {
    return item.tag == 1500 && item.id == 7;
  })->bytes = "again";
  ASSERT_EQ(noErr, store.Remove(2, 7));
  model.erase(model.begin() + 2);
  ExpectSameItems(model, store, 0);
  for (ModelItem const& item : model) ASSERT_TRUE(store.Exists(item.tag, item.id)) << item.tag << " " << item.id;
  EXPECT_FALSE(store.Exists(2, 7));
  EXPECT_FALSE(store.Exists(3001, 7));
  unsigned long const markers[] = {3001, 2, 1500, 7};
  EXPECT_EQ(2u, store.FirstHeld(markers, 4, 7));
  EXPECT_EQ(2u, store.FirstHeld(markers, 2, 7));
  EXPECT_EQ(4u, Settings(static_cast<char**>(nullptr)).FirstHeld(markers, 4, 7));
}

namespace {

// A flattened store written by hand, so that it can hold what a store never writes: one
// (tag, identifier) twice.
std::vector<uint8_t> Flattened(std::vector<ModelItem> const& items) {
  std::vector<uint8_t> bytes = {'N', 'U', 'V', 'S'};
  auto put = [&bytes](uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
  };
  put(1);
  put(static_cast<uint32_t>(items.size()));
  for (ModelItem const& item : items) {
    put(item.tag);
    put(static_cast<uint32_t>(item.id));
    put(item.attributes);
    put(static_cast<uint32_t>(item.bytes.size()));
    bytes.insert(bytes.end(), item.bytes.begin(), item.bytes.end());
  }
  return bytes;
}

}  // namespace

// A later item replaces an earlier one of the same tag and identifier, in its place, whether it
// follows it at once, comes back in a later run of its identifier, or lies under an identifier
// with too many tags for one chain; short items at the very end are read whole.
TEST(Settings, UnflattensRepeatedItemsAsReplacements) {
  std::vector<ModelItem> blob = {
      {'KyWd', 1, "first", 0}, {'Name', 1, "n", 0}, {'KyWd', 1, "second, longer", 5}, {'KyWd', 2, "other", 0},
      {'Name', 1, "", 0},      {'Empt', 3, "", 0},  {'Name', 1, "again", 0x80000000u}};
  for (uint32_t tag = 1; tag <= 40; ++tag) blob.push_back({tag, 9, std::to_string(tag), 0});
  blob.push_back({7, 9, "seven", 0});
  blob.push_back({'Last', 4, "xy", 0});
  std::vector<ModelItem> expected = {
      {'KyWd', 1, "second, longer", 5}, {'Name', 1, "again", 0x80000000u}, {'KyWd', 2, "other", 0}, {'Empt', 3, "", 0}};
  for (uint32_t tag = 1; tag <= 40; ++tag) expected.push_back({tag, 9, tag == 7 ? "seven" : std::to_string(tag), 0});
  expected.push_back({'Last', 4, "xy", 0});

  for (bool intoFilled : {false, true}) {
    SCOPED_TRACE(intoFilled ? "into a store with items" : "into an empty store");
    Settings store;
    std::vector<ModelItem> model;
    if (intoFilled) {
      store.Add('Name', 1, "kept?", 5);
      store.Add('Own ', 5, "own", 3);
      model = {{'Name', 1, "", 0}, {'Own ', 5, "own", 0}};
    }
    MemoryStream input(Flattened(blob));
    ASSERT_EQ(noErr, store.Read(&input, 0));
    for (ModelItem const& item : expected) {
      auto const same = std::find_if(model.begin(), model.end(),
                                     [&](ModelItem const& held) { return held.tag == item.tag && held.id == item.id; });
      if (same != model.end())
        *same = item;
      else
        model.push_back(item);
    }
    ExpectSameItems(model, store, 0);
    EXPECT_FALSE(store.Exists(41, 9));
    EXPECT_FALSE(store.Exists('KyWd', 3));
  }
}

// An empty store reads a blob in one pass: damage found after items were added (a cut, an item
// count that disagrees, a length past the end) must leave it empty and usable, whether the
// items before the damage replaced others or made an identifier index each tag on its own.
TEST(Settings, EmptyStoreReadingADamagedBlobStaysEmpty) {
  std::vector<ModelItem> items = {{'KyWd', 1, "first", 0}, {'KyWd', 1, "again", 0}, {'Name', 2, "n", 0}};
  for (uint32_t tag = 1; tag <= 40; ++tag) items.push_back({tag, 9, std::to_string(tag), 0});
  items.push_back({3000, 3002, "\x01\0\0\0", 0});
  items.push_back({'Last', 4, "xy", 0});
  std::vector<uint8_t> const good = Flattened(items);

  std::vector<std::vector<uint8_t>> bad;
  for (size_t length = 13; length < good.size(); length += 7)
    bad.emplace_back(good.begin(), good.begin() + static_cast<long>(length));
  std::vector<uint8_t> fewer = good;
  --fewer[11];  // one item less than the bytes hold
  bad.push_back(fewer);
  std::vector<uint8_t> more = good;
  ++more[11];  // one item more
  bad.push_back(more);
  std::vector<uint8_t> pastEnd = good;
  pastEnd[good.size() - 2 - 4] = 3;  // the last item's length runs one byte past the end
  bad.push_back(pastEnd);

  for (std::vector<uint8_t> const& bytes : bad) {
    SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
    Settings read;
    MemoryStream input(bytes);
    EXPECT_EQ(Settings::kCorruptFlattened, read.Read(&input, 0));
    EXPECT_TRUE(read.Valid());
    EXPECT_EQ(0u, read.Count());
    EXPECT_FALSE(read.Exists('KyWd', 1));
    EXPECT_FALSE(read.Exists(1, 9));
    EXPECT_EQ(2u, read.FirstHeld(std::vector<unsigned long>{'KyWd', 1}.data(), 2, 1));
    ASSERT_EQ(noErr, read.Add(5, 9, "five", 4));
    MemoryStream again(good);
    ASSERT_EQ(noErr, read.Read(&again, 0));
    EXPECT_EQ(items.size() - 1, read.Count());

    Handle handle = NewHandle(static_cast<Size>(bytes.size()));
    ASSERT_NE(nullptr, handle);
    std::memcpy(*handle, bytes.data(), bytes.size());
    Settings fromHandle(handle);
    DisposeHandle(handle);
    EXPECT_FALSE(fromHandle.Valid());
    EXPECT_EQ(Settings::kCorruptFlattened, fromHandle.LastError());
    EXPECT_EQ(0u, fromHandle.Count());
  }
}

// FirstHeld walks an identifier's chain once: in a store read from flattened bytes (chains in one
// piece), in one built by adds that interleave identifiers (linked chains), with more tags asked
// than a walk compares at once, and across the change to a key per tag; it must give what asking
// for each tag in turn gives.
TEST(Settings, FirstHeldAgreesWithOneLookUpPerTag) {
  Settings added;
  for (int32_t round = 0; round < 3; ++round)
    for (int32_t id = 1; id <= 6; ++id)
      for (uint32_t tag = 1; tag <= 4; ++tag)
        if ((id + tag + round) % 3 != 0) added.AddInt32('Tg00' + tag * 16 + round, id, id);
  char** handle = nullptr;
  ASSERT_EQ(noErr, added.GetSettingsHandle(&handle));
  Settings read(handle);
  DisposeHandle(handle);
  Settings spread;
  for (uint32_t tag = 1; tag <= 40; ++tag) spread.AddInt32(tag, 3, 0);

  std::vector<unsigned long> asked;
  for (uint32_t tag = 1; tag <= 4; ++tag)
    for (int32_t round = 2; round >= 0; --round) asked.push_back('Tg00' + tag * 16 + round);
  asked.push_back(7);
  for (Settings* store : {&added, &read, &spread}) {
    for (int32_t id = 0; id <= 7; ++id) {
      for (size_t from = 0; from < asked.size(); ++from) {
        for (size_t count : {size_t(1), size_t(3), asked.size() - from}) {
          if (from + count > asked.size()) continue;
          size_t expected = 0;
          while (expected < count && !store->Exists(asked[from + expected], id)) ++expected;
          EXPECT_EQ(expected, store->FirstHeld(asked.data() + from, count, id))
              << "store "
              << (store == &added  ? "added"
                  : store == &read ? "read"
                                   : "spread")
              << " id " << id << " from " << from << " count " << count;
        }
      }
    }
  }
}

// A page count read into a store that holds items changes the byte order judged before the read,
// however the read adds it: as the first item of its identifier's run, after an item new to an
// identifier the store holds, in the run of an identifier new to the store, or over the store's own.
TEST(Settings, PageCountReadIntoAStoreJudgesTheByteOrderAgain) {
  std::string const foreign(reinterpret_cast<char const*>(&kForeignPages), sizeof kForeignPages);
  struct Case {
    char const* name;
    int32_t heldId;  // the identifier of the store's own 4-byte item
    bool heldPageCount;
    std::vector<ModelItem> blob;
  } const cases[] = {
      {"first of its run",
       Settings::kByteOrderId,
       false,
       {{'Othr', 1, "x", 0}, {Settings::kByteOrderTag, Settings::kByteOrderId, foreign, 0}}},
      {"after an item new to a held identifier",
       Settings::kByteOrderId,
       false,
       {{'Newb', Settings::kByteOrderId, "x", 0}, {Settings::kByteOrderTag, Settings::kByteOrderId, foreign, 0}}},
      {"in the run of a new identifier",
       1,
       false,
       {{'Newb', Settings::kByteOrderId, "x", 0}, {Settings::kByteOrderTag, Settings::kByteOrderId, foreign, 0}}},
      {"over the held page count",
       Settings::kByteOrderId,
       true,
       {{'Newb', Settings::kByteOrderId, "x", 0}, {Settings::kByteOrderTag, Settings::kByteOrderId, foreign, 0}}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Settings store;
    store.AddInt32('Four', c.heldId, 1);
    if (c.heldPageCount) store.AddInt32(Settings::kByteOrderTag, Settings::kByteOrderId, 3);
    int32_t value = 0;
    ASSERT_EQ(noErr, store.GetInt32('Four', c.heldId, value));
    ASSERT_EQ(1, value);
    MemoryStream input(Flattened(c.blob));
    ASSERT_EQ(noErr, store.Read(&input, 0));
    ASSERT_EQ(noErr, store.GetInt32('Four', c.heldId, value));
    EXPECT_EQ(Swapped<int32_t>(1), value);
  }
}
