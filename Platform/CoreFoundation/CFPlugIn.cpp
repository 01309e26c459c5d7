// CFPlugIn: the factories and types that bundles declare, instance counts, and
// creating instances and interfaces through a factory.
#include <CoreFoundation/CFPlugIn.h>
#include <CoreFoundation/CFPlugInCOM.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "CFBundleInternal.h"
#include "CFStringObject.h"

namespace {

// A factory: the bundle that holds it (known bundles live for the process) and its function's name.
struct Factory {
  __CFBundle* bundle;
  std::string function;
};

// UUIDs are held as canonical text, so a plist spelling and a CFUUID object meet at the same key.
// The lock guards all three maps. A type may list a factory that no bundle has declared; that is
// sorted out at lookup.
struct PlugInRegistry {
  std::mutex lock;
  std::map<std::string, Factory> factories;               // factory UUID -> factory
  std::map<std::string, std::vector<std::string>> types;  // type UUID -> factory UUIDs
  std::map<std::string, CFIndex> instances;               // factory UUID -> live instances
};

PlugInRegistry& Registry() {
  // Allocated once and never deleted, so it stays usable while other static objects are being
  // destroyed at exit. Initialisation of a function-local static is thread-safe.
  static PlugInRegistry* registry = new PlugInRegistry;  // lives for the process
  return *registry;
}

// The canonical (upper-case) text of a UUID; empty when it is none.
std::string CanonicalUUID(CFUUIDRef uuid) {
  if (uuid == nullptr || CFGetTypeID(uuid) != CFUUIDGetTypeID()) return std::string();
  CFRef<CFStringRef> text = CFRef<CFStringRef>::Adopt(CFUUIDCreateString(kCFAllocatorDefault, uuid));
  return text ? cf::Utf8Of(text.get()) : std::string();
}

// The canonical text of a UUID written in a plist; empty when malformed.
std::string CanonicalUUIDOfString(CFTypeRef string) {
  if (string == nullptr || CFGetTypeID(string) != CFStringGetTypeID()) return std::string();
  // Parsing the text and writing it out again gives lower-case and upper-case spellings the same
  // key.
  CFRef<CFUUIDRef> uuid =
      CFRef<CFUUIDRef>::Adopt(CFUUIDCreateFromString(kCFAllocatorDefault, static_cast<CFStringRef>(string)));
  return CanonicalUUID(uuid.get());
}

// A null or non-dictionary argument, such as an absent plist key, gives no entries, so callers can
// loop without checking. The pointers are borrowed and hold only while the dictionary keeps them.
std::vector<std::pair<CFTypeRef, CFTypeRef>> EntriesOf(CFTypeRef dictionary) {
  std::vector<std::pair<CFTypeRef, CFTypeRef>> entries;
  if (dictionary == nullptr || CFGetTypeID(dictionary) != CFDictionaryGetTypeID()) return entries;
  auto table = static_cast<CFDictionaryRef>(dictionary);
  const CFIndex count = CFDictionaryGetCount(table);
  // Both arrays are sized beforehand because CFDictionaryGetKeysAndValues writes without knowing
  // their length.
  std::vector<const void*> keys(static_cast<size_t>(count)), values(static_cast<size_t>(count));
  CFDictionaryGetKeysAndValues(table, keys.data(), values.data());
  for (CFIndex i = 0; i < count; ++i) entries.emplace_back(keys[i], values[i]);
  return entries;
}

// A new array of UUIDs for the factories of a type, of one plug-in or of all (null).
CFArrayRef CreateFactoryList(CFUUIDRef typeUUID, __CFBundle* plugIn) {
  // Matches are copied out as text so that the array can be built after the lock is released.
  std::vector<std::string> found;
  {
    PlugInRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // A UUID that is not usable becomes an empty key, which registration never stores, so it finds
    // nothing.
    auto type = registry.types.find(CanonicalUUID(typeUUID));
    if (type != registry.types.end()) {
      for (const std::string& factory : type->second) {
        auto known = registry.factories.find(factory);
        // Skips factories that a type lists but no bundle has declared. The filter looks at the
        // bundle that owns the factory, not the one that declared the type.
        if (known != registry.factories.end() && (plugIn == nullptr || known->second.bundle == plugIn))
          found.push_back(factory);
      }
    }
  }
  CFMutableArrayRef list = CFArrayCreateMutable(kCFAllocatorDefault, 0, &kCFTypeArrayCallBacks);
  if (list == nullptr) return nullptr;
  for (const std::string& factory : found) {
    CFRef<CFStringRef> text = CFRef<CFStringRef>::Adopt(cf::NewStringFromUtf8Lossy(factory));
    CFRef<CFUUIDRef> uuid =
        CFRef<CFUUIDRef>::Adopt(text ? CFUUIDCreateFromString(kCFAllocatorDefault, text.get()) : nullptr);
    // The array takes its own retain through kCFTypeArrayCallBacks, so the local reference can go
    // at the end of the pass.
    if (uuid) CFArrayAppendValue(list, uuid.get());
  }
  return list;
}

}  // namespace

namespace cf {

// Both plist tables are read into local lists first, and the lock is taken just for the merge.
// Malformed entries are skipped one by one, so a bad one does not cost the bundle its others.
void RegisterPlugInTables(__CFBundle* bundle) {
  CFDictionaryRef info = bundle->info.get();
  std::vector<std::pair<std::string, std::string>> factories;
  for (const auto& entry : EntriesOf(CFDictionaryGetValue(info, kCFPlugInFactoriesKey))) {
    const std::string uuid = CanonicalUUIDOfString(entry.first);
    if (uuid.empty() || entry.second == nullptr || CFGetTypeID(entry.second) != CFStringGetTypeID()) continue;
    factories.emplace_back(uuid, Utf8Of(static_cast<CFStringRef>(entry.second)));
  }
  std::vector<std::pair<std::string, std::string>> types;
  for (const auto& entry : EntriesOf(CFDictionaryGetValue(info, kCFPlugInTypesKey))) {
    const std::string type = CanonicalUUIDOfString(entry.first);
    // A type's value must be an array of factory UUIDs, while a factory's value above must be a
    // string naming its function.
    if (type.empty() || entry.second == nullptr || CFGetTypeID(entry.second) != CFArrayGetTypeID()) continue;
    auto list = static_cast<CFArrayRef>(entry.second);
    for (CFIndex i = 0; i < CFArrayGetCount(list); ++i) {
      const std::string factory = CanonicalUUIDOfString(CFArrayGetValueAtIndex(list, i));
      if (!factory.empty()) types.emplace_back(type, factory);
    }
  }

  PlugInRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  for (auto& factory : factories)  // the first bundle to declare a factory keeps it
    registry.factories.emplace(factory.first, Factory{bundle, std::move(factory.second)});
  for (const auto& type : types) {
    std::vector<std::string>& list = registry.types[type.first];
    // Duplicates are dropped, so registering a bundle twice adds nothing here. The order of first
    // declaration is kept, and it matters: CFPlugInCreateInterfaceForType takes the first factory.
    if (std::find(list.begin(), list.end(), type.second) == list.end()) list.push_back(type.second);
  }
}

}  // namespace cf

CFTypeID CFPlugInGetTypeID(void) { return cf::BundleTypeID(); }

// A plug-in is simply a bundle, which is why CFPlugInGetBundle can return its argument.
CFPlugInRef CFPlugInCreate(CFAllocatorRef allocator, CFURLRef plugInURL) {
  return CFBundleCreate(allocator, plugInURL);
}

CFBundleRef CFPlugInGetBundle(CFPlugInRef plugIn) { return plugIn; }

CFArrayRef CFPlugInFindFactoriesForPlugInType(CFUUIDRef typeUUID) { return CreateFactoryList(typeUUID, nullptr); }

CFArrayRef CFPlugInFindFactoriesForPlugInTypeInPlugIn(CFUUIDRef typeUUID, CFPlugInRef plugIn) {
  __CFBundle* bundle = cf::BundleOf(plugIn);
  // A reference that is no bundle must not reach CreateFactoryList as null, since null there means
  // every plug-in. The answer is an empty array instead.
  if (bundle == nullptr) return CFArrayCreate(kCFAllocatorDefault, nullptr, 0, &kCFTypeArrayCallBacks);
  return CreateFactoryList(typeUUID, bundle);
}

void* CFPlugInInstanceCreate(CFAllocatorRef allocator, CFUUIDRef factoryUUID, CFUUIDRef typeUUID) {
  Factory factory{nullptr, std::string()};
  {
    PlugInRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto known = registry.factories.find(CanonicalUUID(factoryUUID));
    if (known == registry.factories.end()) return nullptr;
    // Copied so the lock is released before the factory function runs. That function may call
    // CFPlugInAddInstanceForFactory, which takes the same non-recursive mutex and would deadlock.
    factory = known->second;
  }
  CFRef<CFStringRef> name = CFRef<CFStringRef>::Adopt(cf::NewStringFromUtf8Lossy(factory.function));
  void* address = CFBundleGetFunctionPointerForName(reinterpret_cast<CFBundleRef>(factory.bundle), name.get());
  if (address == nullptr) return nullptr;
  auto function = reinterpret_cast<CFPlugInFactoryFunction>(address);
  // The type is passed on so that one factory can serve several types. The result goes to the
  // caller as the function gave it, null included.
  return function(allocator, typeUUID);
}

void CFPlugInAddInstanceForFactory(CFUUIDRef factoryID) {
  const std::string factory = CanonicalUUID(factoryID);
  if (factory.empty()) return;
  PlugInRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // The first use of a factory starts its count at zero. The factory need not be registered, since
  // counts are kept apart from the factories map.
  ++registry.instances[factory];
}

void CFPlugInRemoveInstanceForFactory(CFUUIDRef factoryID) {
  const std::string factory = CanonicalUUID(factoryID);
  PlugInRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto count = registry.instances.find(factory);
  // The count never drops below zero, so an extra remove is ignored. An unusable UUID gives an
  // empty key, which the add function never stores, so it is not found.
  if (count != registry.instances.end() && count->second > 0) --count->second;
}

CFIndex CFPlugInGetInstanceCountForFactory(CFUUIDRef factoryID) {
  const std::string factory = CanonicalUUID(factoryID);
  PlugInRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto count = registry.instances.find(factory);
  return count != registry.instances.end() ? count->second : 0;
}

HRESULT CFPlugInCreateInterfaceForType(CFPlugInRef plugIn, CFUUIDRef typeUUID, CFUUIDRef interfaceUUID,
                                       LPVOID* outInterface) {
  // The out pointer is checked and then cleared before anything else can fail, so the later error
  // returns leave it null.
  if (outInterface == nullptr) return E_POINTER;
  *outInterface = nullptr;
  if (interfaceUUID == nullptr) return E_POINTER;
  CFRef<CFArrayRef> factories = CFRef<CFArrayRef>::Adopt(CFPlugInFindFactoriesForPlugInTypeInPlugIn(typeUUID, plugIn));
  if (!factories || CFArrayGetCount(factories.get()) == 0) return E_FAIL;
  // The first declared factory is used, and no other is tried if it fails. The UUID is borrowed
  // from the array, which stays alive until this function returns.
  auto factory = static_cast<CFUUIDRef>(CFArrayGetValueAtIndex(factories.get(), 0));
  auto instance = static_cast<IUnknownVTbl**>(CFPlugInInstanceCreate(kCFAllocatorDefault, factory, typeUUID));
  if (instance == nullptr) return E_FAIL;
  // QueryInterface gives the caller a reference of its own. The Release that follows drops the one
  // from creation, so on success just the caller's remains, and on failure the new instance is not
  // kept.
  const HRESULT result = (*instance)->QueryInterface(instance, CFUUIDGetUUIDBytes(interfaceUUID), outInterface);
  (*instance)->Release(instance);
  // Any result but S_OK clears the pointer, whatever QueryInterface may have written there.
  if (result != S_OK) *outInterface = nullptr;
  return result;
}
