// A parsed document saved to a settings store and rebuilt or restored from it.
#include <gtest/gtest.h>

#include <CoreServices/CoreServices.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DisplayOptionsScope.h"
#include "PPDTestFile.h"
#include "PPDXControls.h"
#include "PPDXGroup.h"
#include "PPDXGroups.h"
#include "PPDXPopupControl.h"
#include "PPDXPopupItem.h"
#include "PPDXProperties.h"
#include "PPDXProperty.h"
#include "PPDXRangeControl.h"
#include "PPDXShortcuts.h"
#include "Settings.h"

namespace {

// Keyword and parent keyword of every group and control, in order.
std::vector<std::string> Tree(NUVPPD& doc) {
  DisplayOptionsScope all(kDisplayAll);
  std::vector<std::string> tree;
  auto entry = [](PPDXElement* e) {
    std::string parent = e->GetParent() ? e->GetParent()->Keyword() : "-";
    return std::string(e->Keyword()) + "<" + parent + (e->IsVisible() ? "" : " hidden");
  };
  for (PPDXGroup* g = doc.GetGroups()->First(); g; g = doc.GetGroups()->Next()) tree.push_back(entry(g));
  CNTL_TYPE type;
  for (PPDXControl* c = doc.GetControls()->First(type); c; c = doc.GetControls()->Next(type)) tree.push_back(entry(c));
  for (PPDXProperty* p = doc.GetProperties()->First(); p; p = doc.GetProperties()->Next())
    tree.push_back(entry(p) + (p->ShowInApp() ? " app" : "") + (p->ShowInPrintProp() ? " prop" : ""));
  return tree;
}

// vendor_full.ppd parsed whole, with a paper size and an X shift chosen that are not its defaults.
DocumentPtr ParsedWithChoices(std::string const& path) {
  DocumentPtr parsed = ParseFile(path, kParseOrphans | kParseHidden);
  parsed->GetControls()->FindPopup("*PageSize", true)->SetValue(2);
  parsed->GetControls()->FindRangeControl("*NVShiftX", true)->SetValue(25);
  return parsed;
}

TEST(SaveRestore, RebuildGivesTheSameDocument) {
  std::string const path = FixturePath("vendor_full.ppd");
  DocumentPtr parsed = ParsedWithChoices(path);
  Settings store;
  ASSERT_TRUE(parsed->Save(store));

  // Through the flattened form, as the print settings carry it.
  char** flattened = nullptr;
  ASSERT_EQ(store.GetSettingsHandle(&flattened), noErr);
  Settings carried(flattened);
  DisposeHandle(flattened);
  DocumentPtr rebuilt = Rebuild(carried, path);

  ASSERT_TRUE(rebuilt->IsRebuilt());
  EXPECT_TRUE(rebuilt->IsValidPPD());
  EXPECT_EQ(Tree(*rebuilt), Tree(*parsed));
  EXPECT_STREQ(rebuilt->PCFileName(), "NUVTEST.PPD");
  EXPECT_STREQ(rebuilt->LanguageEncoding(), "ISOLatin1");
  EXPECT_STREQ(rebuilt->NVVersion(), "7");
  EXPECT_EQ(rebuilt->GetControls()->FindPopup("*PageSize", true)->GetValue(), 2);
  EXPECT_EQ(rebuilt->GetControls()->FindRangeControl("*NVShiftX", true)->GetValue(), 25);
  EXPECT_EQ(rebuilt->GetShortcuts()->Count(), 2);
  EXPECT_EQ(rebuilt->GetShortcuts()->PageSize(), rebuilt->GetControls()->FindPopup("*PageSize", true));
  // Counts follow the resolved parents, as in the parsed document.
  DisplayOptionsScope filter(kDisplayVisibleWithParent);
  EXPECT_EQ(rebuilt->GetControls()->PopupCount(), parsed->GetControls()->PopupCount());
  // A rebuilt document has no constraint stores: its queries answer empty.
  SharedConstraintRec* list = reinterpret_cast<SharedConstraintRec*>(1);
  EXPECT_EQ(rebuilt->GetConstraintList(rebuilt->GetControls()->FindPopup("*Duplex", true), 2, &list), 0);
  EXPECT_EQ(list, nullptr);
}

TEST(SaveRestore, StoreWithoutHeaderIsRefused) {
  Settings store;
  store.AddInt32(3000, 3002, 0);
  DocumentPtr rebuilt = Rebuild(store, FixturePath("vendor_full.ppd"));
  EXPECT_FALSE(rebuilt->IsRebuilt());
  EXPECT_FALSE(rebuilt->IsValidPrinterName());
  EXPECT_FALSE(rebuilt->IsValidPPD());
  EXPECT_EQ(rebuilt->GetControls(), nullptr);
}

TEST(SaveRestore, StoreOfAnotherPPDIsRefused) {
  DocumentPtr parsed = ParseFile(FixturePath("vendor_full.ppd"), 0);
  Settings store;
  ASSERT_TRUE(parsed->Save(store));
  TempPPD other("*PPD-Adobe: \"4.3\"\n*PCFileName: \"OTHER.PPD\"\n");
  DocumentPtr rebuilt = Rebuild(store, other.Path());
  EXPECT_FALSE(rebuilt->IsRebuilt());
  EXPECT_FALSE(rebuilt->IsValidPrinterName());
}

// A document saved from vendor_full.ppd, its values as parsed or with the choices above.
Settings SavedStore(bool withChoices = false) {
  std::string const path = FixturePath("vendor_full.ppd");
  DocumentPtr parsed = withChoices ? ParsedWithChoices(path) : ParseFile(path, kParseOrphans | kParseHidden);
  Settings store;
  EXPECT_TRUE(parsed->Save(store));
  return store;
}

TEST(SaveRestore, StoreWhoseCountsDisagreeIsRefused) {
  Settings const saved = SavedStore();
  int32_t controls = 0;
  ASSERT_EQ(Settings(saved).GetInt32(5000, 5002, controls), noErr);
  int32_t items = 0;
  int32_t popup = 5001;  // the first control with items
  while (popup < 5001 + controls && Settings(saved).GetInt32('PCIC', popup, items) != noErr) ++popup;
  ASSERT_GT(items, 1);
  struct Case {
    char const* name;
    uint32_t tag;
    int32_t id;
    int32_t count;
  } const cases[] = {
      {"one control fewer", 5000, 5002, controls - 1},
      {"one control more", 5000, 5002, controls + 1},
      {"no control", 5000, 5002, 0},
      {"negative", 5000, 5002, -3},
      {"one group fewer", 4000, 4002, 1},
      {"one item fewer", 'PCIC', popup, items - 1},
      {"one item more", 'PCIC', popup, items + 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Settings store(saved);
    ASSERT_EQ(store.AddInt32(c.tag, c.id, c.count), noErr);
    DocumentPtr rebuilt = Rebuild(store, FixturePath("vendor_full.ppd"));
    EXPECT_FALSE(rebuilt->IsRebuilt());
    EXPECT_FALSE(rebuilt->IsValidPPD());
  }
  Settings store(saved);
  EXPECT_TRUE(Rebuild(store, FixturePath("vendor_full.ppd"))->IsRebuilt());
}

// The list of shortcuts counts entries that no keyword was written for (nulls, controls that are no
// popups), so its count and its keywords need not agree: the keywords there are rebuild it.
TEST(SaveRestore, StoreWhoseShortcutCountDisagreesIsStillRebuilt) {
  Settings const saved = SavedStore();
  int32_t shortcuts = 0;
  ASSERT_EQ(Settings(saved).GetInt32('StCt', 6000, shortcuts), noErr);
  ASSERT_EQ(shortcuts, 2);
  struct Case {
    char const* name;
    int32_t count;
    long rebuilt;  // shortcuts in the rebuilt document
  } const cases[] = {{"one more", 3, 2}, {"one fewer", 1, 1}, {"none", 0, 0}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Settings store(saved);
    ASSERT_EQ(store.AddInt32('StCt', 6000, c.count), noErr);
    DocumentPtr rebuilt = Rebuild(store, FixturePath("vendor_full.ppd"));
    EXPECT_TRUE(rebuilt->IsRebuilt());
    EXPECT_TRUE(rebuilt->IsValidPPD());
    EXPECT_EQ(rebuilt->GetShortcuts()->Count(), c.rebuilt);
  }
}

// A numeric item of a saved document: its tag, the identifiers it has under that tag (all when both
// bounds are 0), and its size.
struct NumericItem {
  uint32_t tag;
  int32_t firstId, lastId;
  long size;
};

// Every numeric item a document writes; text and marker items are the same in either byte order.
constexpr NumericItem kNumericItems[] = {
    {1000, 1001, 1001, 4}, {1000, 1002, 1002, 70},  {3000, 3002, 3002, 4}, {4000, 4002, 4002, 4},
    {5000, 5002, 5002, 4}, {'StCt', 6000, 6000, 4}, {'SPPg', 0, 0, 4},     {'SApp', 0, 0, 4},
    {'isVs', 0, 0, 4},     {'Ordr', 0, 0, 2},       {'PCMS', 0, 0, 4},     {'PCIC', 0, 0, 4},
    {'PCIS', 0, 0, 4},     {'BCcV', 0, 0, 4},       {'BCdV', 0, 0, 4},     {'RCVl', 0, 0, 4},
    {'RCMn', 0, 0, 4},     {'RCMx', 0, 0, 4},       {'RCIn', 0, 0, 4},     {'RCDf', 0, 0, 4},
    {'jMxL', 0, 0, 4},     {'jMnL', 0, 0, 4},       {'jNtF', 0, 0, 4},     {'jNOn', 0, 0, 4},
};
// Translations: UTF-16 with a byte-order mark, written in the writer's order.
constexpr uint32_t kTranslationTags[] = {'LcCF', 'PCFN'};

std::vector<uint8_t> ItemBytes(Settings& store, unsigned long tag, long id) {
  long size = 0;
  EXPECT_EQ(store.Get(tag, id, nullptr, size, false), noErr);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  EXPECT_EQ(store.Get(tag, id, bytes.data(), size, false), noErr);
  return bytes;
}

// The store as a machine of the other byte order writes it: numbers and UTF-16 units reversed.
Settings OtherByteOrder(Settings& store) {
  Settings foreign;
  unsigned long tag = 0;
  long id = 0, size = 0, attributes = 0;
  for (OSStatus status = store.First(tag, id, size, attributes); status == noErr;
       status = store.Next(tag, id, size, attributes)) {
    std::vector<uint8_t> bytes = ItemBytes(store, tag, id);
    for (NumericItem const& item : kNumericItems) {
      if (item.tag != tag || (item.firstId != 0 && (id < item.firstId || id > item.lastId))) continue;
      EXPECT_EQ(size, item.size) << std::hex << tag << std::dec << " " << id;
      if (item.size == 70) {
        std::reverse(bytes.begin(), bytes.begin() + 2);
        std::reverse(bytes.begin() + 2, bytes.begin() + 6);
      } else {
        std::reverse(bytes.begin(), bytes.end());
      }
    }
    for (uint32_t translation : kTranslationTags) {
      if (translation != tag) continue;
      for (size_t unit = 0; unit + 1 < bytes.size(); unit += 2) std::swap(bytes[unit], bytes[unit + 1]);
    }
    EXPECT_EQ(foreign.Add(tag, id, bytes.data(), static_cast<long>(bytes.size())), noErr);
  }
  return foreign;
}

// Every item of the store: tag, identifier and bytes.
std::vector<std::tuple<unsigned long, long, std::vector<uint8_t>>> Items(Settings& store) {
  std::vector<std::tuple<unsigned long, long, std::vector<uint8_t>>> items;
  unsigned long tag = 0;
  long id = 0, size = 0, attributes = 0;
  for (OSStatus status = store.First(tag, id, size, attributes); status == noErr;
       status = store.Next(tag, id, size, attributes))
    items.emplace_back(tag, id, ItemBytes(store, tag, id));
  return items;
}

TEST(SaveRestore, AWholeDocumentSavedInTheOtherByteOrderRebuildsWithTheSameValues) {
  std::string const path = FixturePath("vendor_full.ppd");
  Settings store = SavedStore(true);
  Settings foreign = OtherByteOrder(store);
  ASSERT_EQ(foreign.Count(), store.Count());
  EXPECT_NE(Items(foreign), Items(store));

  DocumentPtr native = Rebuild(store, path);
  DocumentPtr rebuilt = Rebuild(foreign, path);
  ASSERT_TRUE(native->IsRebuilt());
  ASSERT_TRUE(rebuilt->IsRebuilt());
  EXPECT_EQ(Tree(*rebuilt), Tree(*native));
  EXPECT_EQ(rebuilt->GetControls()->FindPopup("*PageSize", true)->GetValue(), 2);
  EXPECT_EQ(rebuilt->GetControls()->FindRangeControl("*NVShiftX", true)->GetValue(), 25);
  // Saved again on this machine, it is the document rebuilt from this machine's store, item for item.
  Settings again, nativeAgain;
  ASSERT_TRUE(rebuilt->Save(again));
  ASSERT_TRUE(native->Save(nativeAgain));
  EXPECT_EQ(Items(again), Items(nativeAgain));
}

// A header or vendor version text that reads back empty (its stored bytes begin with a NUL) is no
// value: a rebuilt document does not save it, so its save rebuilds to the same save.
TEST(SaveRestore, TextsThatReadBackEmptyAreNotSaved) {
  struct Case {
    char const* name;
    uint32_t tag;
    int32_t id;
  } const cases[] = {{"*FormatVersion", 1000, 1003},
                     {"*ModelName", 1000, 1008},
                     {"*%NVFileVersion", 2000, 2001},
                     {"*%NVVersion", 2000, 2002}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Settings store = SavedStore();
    ASSERT_EQ(store.Add(c.tag, c.id, "\0x", 2), noErr);
    DocumentPtr rebuilt = Rebuild(store, FixturePath("vendor_full.ppd"));
    ASSERT_TRUE(rebuilt->IsRebuilt());
    Settings first;
    ASSERT_TRUE(rebuilt->Save(first));
    EXPECT_FALSE(first.Exists(c.tag, c.id));
    DocumentPtr again = Rebuild(first, FixturePath("vendor_full.ppd"));
    Settings second;
    ASSERT_TRUE(again->Save(second));
    EXPECT_EQ(second.Count(), first.Count());
  }
}

TEST(SaveRestore, FailedSaveLeavesTheStoreAsItWas) {
  DocumentPtr parsed = ParseFile(FixturePath("vendor_full.ppd"), kParseOrphans | kParseHidden);
  PointerList items;
  for (int i = 0; i < 101; ++i) {
    std::string const keyword = "Item" + std::to_string(i);
    items.PushBack(new _PopupItem(keyword.c_str(), nullptr, nullptr, 0));
  }
  ASSERT_NE(parsed->PPDCreatePopupMenu("TPPaper", "*NVMany", "Many", items, nullptr), nullptr);
  Settings store;
  store.AddInt32(9, 9, 9);
  EXPECT_FALSE(parsed->Save(store));
  EXPECT_EQ(store.Count(), 1u);
}

TEST(SaveRestore, StoreOfAnotherFileWithTheSameNameIsRefused) {
  std::string const path = FixturePath("vendor_full.ppd");
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TempPPD same(text);
  TempPPD other(text + "*% another printer's file, served under the same name\n");

  Settings store = SavedStore();
  EXPECT_TRUE(Rebuild(store, same.Path())->IsRebuilt());
  DocumentPtr refused = Rebuild(store, other.Path());
  EXPECT_FALSE(refused->IsRebuilt());
  EXPECT_FALSE(refused->IsValidPrinterName());

  // A store saved before stores named their file is judged by its served name, as before.
  ASSERT_EQ(store.Remove(1000, 1009), noErr);
  EXPECT_TRUE(Rebuild(store, other.Path())->IsRebuilt());
}

// Groups are counted once their parents are linked: a rebuilt document admits as many groups under
// every display filter as the parsed one.
TEST(SaveRestore, RebuiltGroupsAreCountedWithTheirParents) {
  DocumentPtr parsed = ParseFile(FixturePath("vendor_full.ppd"), kParseOrphans | kParseHidden);
  Settings store;
  ASSERT_TRUE(parsed->Save(store));
  DocumentPtr rebuilt = Rebuild(store, FixturePath("vendor_full.ppd"));
  ASSERT_TRUE(rebuilt->IsRebuilt());
  unsigned long counts[4] = {};
  _DISPLAY_OPTIONS_ const filters[] = {kDisplayAll, kDisplayVisible, kDisplayWithParent, kDisplayVisibleWithParent};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(filters[i]);
    DisplayOptionsScope scope(filters[i]);
    counts[i] = rebuilt->GetGroups()->Count();
    EXPECT_EQ(parsed->GetGroups()->Count(), counts[i]);
  }
  // The file has groups without parent, so that the filters tell the counts apart.
  EXPECT_LT(counts[2], counts[0]);
}

// The file a rebuild takes: the one at the URL when there is one, else the one the store names,
// and only while it is there and is the file the store was saved from.
TEST(SaveRestore, RebuildFindsItsFileOrIsRefused) {
  std::string const path = FixturePath("vendor_full.ppd");
  std::ifstream in(path, std::ios::binary);
  std::string const text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TempDir folder;
  std::string const saved = folder.Write("saved.ppd", text);
  Settings store;
  ASSERT_TRUE(ParseFile(saved, kParseOrphans | kParseHidden)->Save(store));
  auto rebuiltWithoutURL = [&store] {
    DocumentPtr rebuilt(new NUVPPD(store, nullptr, nullptr));
    return rebuilt->IsRebuilt();
  };
  EXPECT_TRUE(Rebuild(store, saved)->IsRebuilt());
  EXPECT_TRUE(rebuiltWithoutURL());
  EXPECT_FALSE(Rebuild(store, folder / "missing.ppd")->IsRebuilt());
  EXPECT_FALSE(Rebuild(store, folder.path())->IsRebuilt());
  // Moved away, the file is found again only at its new place.
  std::string const moved = folder / "moved.ppd";
  ASSERT_EQ(std::rename(saved.c_str(), moved.c_str()), 0);
  EXPECT_FALSE(rebuiltWithoutURL());
  EXPECT_FALSE(Rebuild(store, saved)->IsRebuilt());
  EXPECT_TRUE(Rebuild(store, moved)->IsRebuilt());
}

TEST(SaveRestore, RestoreReadsTheValuesBack) {
  std::string const path = FixturePath("vendor_full.ppd");
  DocumentPtr first = ParseFile(path, kParseOrphans | kParseHidden);
  first->GetControls()->FindPopup("*InputSlot", true)->SetValue(2);
  Settings store;
  ASSERT_TRUE(first->Save(store));

  DocumentPtr second = ParseFile(path, kParseOrphans | kParseHidden);
  EXPECT_EQ(second->GetControls()->FindPopup("*InputSlot", true)->GetValue(), 1);
  EXPECT_TRUE(second->Restore(store));
  EXPECT_EQ(second->GetControls()->FindPopup("*InputSlot", true)->GetValue(), 2);
}

}  // namespace
