// libFuzzer target: an arbitrary flattened settings store. A document is rebuilt from it, taken as
// a handle and as a stream (as RestorePPD reads the print settings blob); the store is worked over
// item by item against a plain model of what it must hold, read into again while it holds items,
// and saved; the input goes into the print settings as a pane's settings blob, is restored there
// (RestorePPD with the bundle's served names), saved (SavePPD) and restored and saved again, and
// the second save must be the first; the rebuilt document's texts go through the property-list
// writer, which takes them or refuses with a reason.
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <PrintCore/PrintCore.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CFDataStream.h"
#include "CFRef.h"
#include "FuzzBundle.h"
#include "FuzzDocument.h"
#include "FuzzFile.h"
#include "FuzzStore.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PPDXControl.h"
#include "PPDXControls.h"
#include "Settings.h"

namespace {

using fuzzsupport::Fail;
using fuzzsupport::StoreItem;
using fuzzsupport::StoreModel;

// The pane whose settings blob the input plays: its bundle serves the fixture PPD's name.
char const kBundleID[] = "com.nuv.fuzz.settings";
// Operations on the store, at most: one per item of the input.
constexpr std::size_t kMaxOperations = 256;
// The document's shortcut list in its store: the count, then one keyword per identifier.
constexpr uint32_t kShortcutTag = 'StCt';
constexpr int32_t kShortcutCountId = 6000;

CFURLRef FixturePPD() {
  static std::string const ppd = std::string(NUV_FIXTURES_DIR) + "/ppd/vendor_full.ppd";
  static CFURLRef const url = fuzzsupport::CreateURL(ppd, false);
  return url;
}

CFStringRef BundleKey() {
  static fuzzsupport::ScratchPath const folder(".settings-bundle/Fuzz.plugin");
  static CFBundleRef const bundle = fuzzsupport::CreateScratchBundle(folder.Path(), kBundleID, {"NUVTEST.PPD"}, {});
  static CFStringRef const key = CFBundleGetIdentifier(bundle);
  return key;
}

void Rebuild(Settings& store) {
  NUVPPD::Options(kDisplayAll);
  NUVPPD* document = new NUVPPD(store, FixturePPD(), nullptr);
  if (document->GetControls() != nullptr) {
    fuzzsupport::AllPostScript(*document);
    document->Restore(store);
  }
  Settings again;
  document->Save(again);
  document->Release();
}

std::vector<uint8_t> BytesOf(CFDataRef data) {
  if (data == nullptr) return {};
  uint8_t const* bytes = CFDataGetBytePtr(data);
  return std::vector<uint8_t>(bytes, bytes + CFDataGetLength(data));
}

// A status of the store against whether the model found the item.
void Expect(OSStatus status, bool found) {
  if (status != (found ? noErr : Settings::kItemNotFound)) Fail("the store answers an item operation wrongly");
}

// One operation on the store and the model, chosen by the item it starts from: an item removed, its
// bytes replaced by longer or shorter ones, an item added beside it under the next identifier or
// another tag, its lock bit changed, or the page count (which tells the byte order) replaced.
void Operate(Settings& store, StoreModel& model, StoreItem const& item, std::size_t k) {
  unsigned long const tag = item.tag;
  long const id = item.id;
  std::vector<uint8_t> bytes = item.bytes;
  switch ((item.tag + uint32_t(item.id) * 7u + item.bytes.size() + k) % 7) {
    case 0:
      Expect(store.Remove(tag, id), model.Remove(item.tag, item.id));
      break;
    case 1:
      bytes.insert(bytes.end(), item.bytes.begin(), item.bytes.end());
      bytes.push_back(static_cast<uint8_t>(k));
      Expect(store.Set(tag, id, bytes.data(), static_cast<long>(bytes.size())), model.Set(item.tag, item.id, bytes));
      break;
    case 2:
      bytes.resize(bytes.size() / 2);
      Expect(store.Set(tag, id, bytes.data(), static_cast<long>(bytes.size())), model.Set(item.tag, item.id, bytes));
      break;
    case 3: {
      long const next = static_cast<long>(static_cast<int32_t>(uint32_t(item.id) + 1));
      Expect(store.Add(tag, next, bytes.data(), static_cast<long>(bytes.size())), true);
      model.Add(item.tag, static_cast<int32_t>(next), 0, bytes);
      fuzzsupport::CheckKey(store, model, item.tag, static_cast<int32_t>(next));
      break;
    }
    case 4: {
      bool const lock = (k & 1) != 0;
      Expect(lock ? store.Lock(tag, id) : store.Unlock(tag, id),
             model.SetAttributes(item.tag, item.id, Settings::kLockAttribute, lock));
      break;
    }
    case 5: {
      unsigned long const other = static_cast<uint32_t>(item.tag + 1);
      int32_t const value = static_cast<int32_t>(k);
      Expect(store.AddInt32(other, id, value), true);
      std::vector<uint8_t> stored(sizeof value);
      std::memcpy(stored.data(), &value, sizeof value);
      model.Add(item.tag + 1, item.id, 0, stored);
      fuzzsupport::CheckKey(store, model, item.tag + 1, item.id);
      break;
    }
    default: {
      // Above 10000 the page count says the store came from a machine of the other byte order.
      int32_t const pages = (k & 2) != 0 ? 20000 + static_cast<int32_t>(k) : 3;
      std::vector<uint8_t> stored(sizeof pages);
      std::memcpy(stored.data(), &pages, sizeof pages);
      // Replaced in place every other time it is there, else added: each way must forget the order judged.
      if ((k & 4) != 0 && model.Find(Settings::kByteOrderTag, Settings::kByteOrderId) != nullptr) {
        Expect(store.Set(Settings::kByteOrderTag, Settings::kByteOrderId, &pages, sizeof pages),
               model.Set(Settings::kByteOrderTag, Settings::kByteOrderId, stored));
      } else {
        Expect(store.AddInt32(Settings::kByteOrderTag, Settings::kByteOrderId, pages), true);
        model.Add(Settings::kByteOrderTag, Settings::kByteOrderId, 0, stored);
      }
      fuzzsupport::CheckKey(store, model, Settings::kByteOrderTag, Settings::kByteOrderId);
      break;
    }
  }
  fuzzsupport::CheckKey(store, model, item.tag, item.id);
}

// The store worked over as the model says it must come out, read into again while it holds items,
// saved in the flattened form the model writes, and copied, assigned, moved and read back.
void WorkStore(uint8_t const* data, std::size_t size) {
  StoreModel model;
  bool const sound = model.Read(data, size);
  Handle flattened = NewHandle(static_cast<Size>(size));
  if (!flattened) return;
  if (size > 0) std::memcpy(*flattened, data, size);
  Settings store(flattened);
  DisposeHandle(flattened);
  if (store.Valid() != sound) Fail("a flattened store is taken or refused against its form");
  if (!sound) return;
  fuzzsupport::CheckStore(store, model);

  std::vector<StoreItem> const items = model.Items();
  for (std::size_t k = 0; k < items.size() && k < kMaxOperations; ++k) Operate(store, model, items[k], k);
  fuzzsupport::CheckStore(store, model);

  auto bytes = CFRef<CFDataRef>::Adopt(fuzzsupport::CreateData(data, size));
  CFDataStream input(bytes.get());
  if (store.Read(&input, 0) != noErr || !model.Read(data, size)) Fail("a sound blob is not read into a store");
  fuzzsupport::CheckStore(store, model);

  CFDataStream output;
  if (store.Save(&output) != noErr) Fail("a store cannot be saved");
  if (BytesOf(output.getCFData()) != model.Flattened()) Fail("a store's save is not the flattened form of its items");
  char** handle = nullptr;
  if (store.GetSettingsHandle(&handle) != noErr || handle == nullptr) Fail("a store gives no handle");
  Settings fromHandle(handle);
  DisposeHandle(handle);
  fuzzsupport::CheckStore(fromHandle, model);
  Settings copy(store);
  fuzzsupport::CheckStore(copy, model);
  Settings assigned;
  assigned.AddInt32(1, 1, 1);
  assigned = copy;
  fuzzsupport::CheckStore(assigned, model);
  Settings moved;
  moved = std::move(assigned);
  fuzzsupport::CheckStore(moved, model);
}

// The rebuilt document's texts, every control's value and name, as a pane writes texts into the
// print settings. The property-list writer takes them and they read back the same, or it refuses
// with a reason, and then the session's write fails too.
void WriteTexts(NUVPPD& document, PMPrintSession session) {
  PPDXControls* controls = document.GetControls();
  if (controls == nullptr) return;
  auto texts = CFRef<CFMutableDictionaryRef>::Adopt(CFDictionaryCreateMutable(
      kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  CNTL_TYPE type;
  int n = 0;
  for (PPDXControl* c = controls->First(type); c; c = controls->Next(type), ++n) {
    auto value = CFRef<CFStringRef>::Adopt(c->GetCurrentControlValueString());
    if (value)
      CFDictionarySetValue(
          texts.get(),
          CFRef<CFStringRef>::Adopt(CFStringCreateWithFormat(nullptr, nullptr, CFSTR("value.%d"), n)).get(),
          value.get());
    if (CFStringRef name = c->CFStringUserName())
      CFDictionarySetValue(
          texts.get(), CFRef<CFStringRef>::Adopt(CFStringCreateWithFormat(nullptr, nullptr, CFSTR("name.%d"), n)).get(),
          name);
  }
  CFStringRef reason = nullptr;
  auto xml = CFRef<CFDataRef>::Adopt(
      CFPropertyListCreateData(kCFAllocatorDefault, texts.get(), kCFPropertyListXMLFormat_v1_0, 0, &reason));
  if (xml) {
    auto back = CFRef<CFPropertyListRef>::Adopt(
        CFPropertyListCreateWithData(kCFAllocatorDefault, xml.get(), kCFPropertyListImmutable, nullptr, nullptr));
    if (!back || !CFEqual(back.get(), texts.get())) Fail("texts the property-list writer took read back different");
    return;
  }
  if (reason == nullptr || CFStringGetLength(reason) == 0) Fail("the property-list writer refuses without a reason");
  CFRelease(reason);
  static fuzzsupport::ScratchPath const file(".settings-texts.plist");
  static CFURLRef const url = fuzzsupport::CreateURL(file.Path(), false);
  PrintSettingsTicket view(session);
  view.Set(BundleKey(), CFSTR("com.nuv.fuzz.texts"), texts.get(), false);
  if (PMSessionWriteTicketsToFile(session, url) == noErr) Fail("print settings the writer refuses are written");
}

// The items of a settings blob in the print settings (an XML property list of one data item).
StoreModel ItemsOfBlob(CFDataRef blob) {
  auto root = CFRef<CFPropertyListRef>::Adopt(
      CFPropertyListCreateFromXMLData(kCFAllocatorDefault, blob, kCFPropertyListImmutable, nullptr));
  StoreModel items;
  if (!root || CFGetTypeID(root.get()) != CFDataGetTypeID()) Fail("a settings blob we saved is no data item");
  std::vector<uint8_t> const bytes = BytesOf(static_cast<CFDataRef>(root.get()));
  if (!items.Read(bytes.data(), bytes.size())) Fail("a settings blob we saved is no flattened store");
  return items;
}

// The second save of a document must be its first, item for item, with one difference the format
// allows: the shortcut count counts the entries that name no popup, which a rebuild drops, so the
// second save counts only the keywords the first one wrote.
void CheckSameSave(CFDataRef first, CFDataRef second) {
  StoreModel one = ItemsOfBlob(first);
  StoreModel two = ItemsOfBlob(second);
  if (StoreItem const* count = two.Find(kShortcutTag, kShortcutCountId)) {
    int32_t keywords = 0;
    while (two.Find(kShortcutTag, kShortcutCountId + 1 + keywords) != nullptr) ++keywords;
    if (count->bytes.size() != sizeof keywords || std::memcmp(count->bytes.data(), &keywords, sizeof keywords) != 0)
      Fail("a rebuilt document's shortcut count is not the number of its shortcuts");
    one.Remove(kShortcutTag, kShortcutCountId);
    two.Remove(kShortcutTag, kShortcutCountId);
  }
  if (one.Flattened() != two.Flattened()) Fail("a save of a rebuilt document differs from the first save");
}

// The input as the pane's settings blob in the print settings: restored, its texts written, saved,
// restored from that save and saved again.
void RoundTrip(uint8_t const* data, std::size_t size) {
  CFStringRef const key = BundleKey();
  PMPrintSession session = nullptr;
  if (PMCreateSession(&session) != noErr) return;
  {
    PrintSettingsTicket view(session);
    NUVJobTicket ticket(&view, CFSTR("NUV.PSData.com.nuv.fuzz.settings"));
    auto bytes = CFRef<CFDataRef>::Adopt(fuzzsupport::CreateData(data, size));
    auto blob = CFRef<CFDataRef>::Adopt(CFPropertyListCreateXMLData(kCFAllocatorDefault, bytes.get()));
    NUVPPD::Options(kDisplayAll);
    NUVPPD* document = nullptr;
    if (blob && view.Set(key, key, blob.get(), false) == noErr) document = ticket.RestorePPD(key, FixturePPD());
    if (document != nullptr) {
      WriteTexts(*document, session);
      bool const saved = ticket.SavePPD(document, key, FixturePPD());
      document->Release();
      CFDataRef stored = nullptr;
      if (saved && view.Get(key, stored) == noErr) {
        auto first = CFRef<CFDataRef>::Retain(stored);
        NUVPPD* again = ticket.RestorePPD(key, FixturePPD());
        if (again == nullptr) Fail("a document's own save is not restored");
        if (!ticket.SavePPD(again, key, FixturePPD())) Fail("a document restored from its own save cannot be saved");
        again->Release();
        if (view.Get(key, stored) != noErr) Fail("a document's second save is not in the print settings");
        CheckSameSave(first.get(), stored);
      }
    }
  }
  PMRelease(session);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  Handle flattened = NewHandle(static_cast<Size>(size));
  if (!flattened) return 0;
  if (size > 0) std::memcpy(*flattened, data, size);
  Settings store(flattened);
  DisposeHandle(flattened);
  Rebuild(store);

  CFDataRef bytes = fuzzsupport::CreateData(data, size);
  CFDataStream stream(bytes);
  CFRelease(bytes);
  Settings read;
  if (read.Read(&stream, 0) == noErr) Rebuild(read);

  WorkStore(data, size);
  RoundTrip(data, size);
  return 0;
}
