// CFDictionary and CFMutableDictionary: a hash table keyed through the key callbacks.
#include <CoreFoundation/CFDictionary.h>
#include <CoreFoundation/CFString.h>

#include <unordered_map>
#include <vector>

#include "CFCollectionText.h"
#include "CFRuntime.h"

namespace {

// Implements immutable and mutable dictionaries over one unordered_map of raw pointers; hashing,
// equality, retaining and releasing all go through the callbacks given at creation. Public calls
// turn their reference into the object with DictionaryOf, and a null result is answered as an
// empty dictionary or a null copy. Edits go through EditableDictionary instead, so they have no
// effect on an immutable dictionary. Put, Remove and Clear are where the table changes, and they
// keep one retain for each stored key and value.
const void* RetainType(CFAllocatorRef, const void* value) { return CFRetain(value); }
void ReleaseType(CFAllocatorRef, const void* value) { CFRelease(value); }
Boolean EqualType(const void* a, const void* b) { return CFEqual(a, b); }
// The key is copied as it goes in, so a mutable string passed as a key can be edited later without
// changing the hash of the stored one. The copy is owned by the table and given back through
// ReleaseType.
const void* CopyString(CFAllocatorRef, const void* value) {
  return CFStringCreateCopy(nullptr, static_cast<CFStringRef>(value));
}

}  // namespace

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {0,         RetainType, ReleaseType, CFCopyDescription,
                                                                EqualType, CFHash};
// Hash and equality match the plain type callbacks, so a lookup with an equal string finds the
// copied key although the pointers differ.
const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks = {
    0, CopyString, ReleaseType, CFCopyDescription, EqualType, CFHash};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0, RetainType, ReleaseType, CFCopyDescription,
                                                                    EqualType};

namespace {

// Without a hash callback the pointer value itself is hashed, which suits keys that are plain
// integers cast to pointers.
struct KeyHash {
  const CFDictionaryKeyCallBacks* callBacks;
  size_t operator()(const void* key) const {
    return callBacks->hash ? callBacks->hash(key) : std::hash<const void*>()(key);
  }
};

// Identical pointers match without asking the callback; with no equal callback, identity is the
// whole test. Keys that the callback calls equal must also hash alike, or the table looks in the
// wrong bucket.
struct KeyEqual {
  const CFDictionaryKeyCallBacks* callBacks;
  bool operator()(const void* a, const void* b) const { return a == b || (callBacks->equal && callBacks->equal(a, b)); }
};

}  // namespace

// The hash and equality functors inside the table point at this object's own keyCallBacks, so the
// object must stay at one address and not be copied or moved.
struct __CFDictionary : cf::Object {
  using Table = std::unordered_map<const void*, const void*, KeyHash, KeyEqual>;

  // The callback structs are copied, so the caller's need not outlive the call. A null pointer
  // becomes a zeroed struct: nothing is retained or released and pointers are compared by
  // identity. The 8 is a starting bucket count, not a limit.
  __CFDictionary(const CFDictionaryKeyCallBacks* keys, const CFDictionaryValueCallBacks* values, bool isMutable)
      : cf::Object(cf::kTypeDictionary),
        keyCallBacks(keys ? *keys : CFDictionaryKeyCallBacks{}),
        valueCallBacks(values ? *values : CFDictionaryValueCallBacks{}),
        isMutable(isMutable),
        table(8, KeyHash{&keyCallBacks}, KeyEqual{&keyCallBacks}) {}
  ~__CFDictionary() override { Clear(); }

  // With equal counts, finding each of this table's keys in the other one is enough, since keys
  // are unique. Pair order plays no part. The argument must already be known to be a dictionary,
  // as the cast does not check.
  bool Equals(const cf::Object& other) const override {
    const auto& dict = static_cast<const __CFDictionary&>(other);
    if (dict.table.size() != table.size()) return false;
    for (const auto& [key, value] : table) {
      auto found = dict.table.find(key);
      if (found == dict.table.end() || !SameValue(value, found->second)) return false;
    }
    return true;
  }
  // Equal dictionaries have equal counts, so the count is a valid hash. Two different dictionaries
  // of 3 pairs collide, and Equals tells them apart.
  CFHashCode Hash() const override { return table.size(); }
  std::string Describe() const override {
    std::string text = "{";
    for (const auto& [key, value] : table) {
      text += "\n    " + cf::IndentLines(cf::DescribeValue(key, keyCallBacks.copyDescription) + " = " +
                                         cf::DescribeValue(value, valueCallBacks.copyDescription) + ";");
    }
    return text + (table.empty() ? "}" : "\n}");
  }

  bool SameValue(const void* a, const void* b) const {
    return a == b || (valueCallBacks.equal && valueCallBacks.equal(a, b));
  }
  // Stores the pair; replaces the value of an existing key when replace is set.
  void Put(const void* key, const void* value, bool add, bool replace) {
    // The two flags give the three public edits: add alone for AddValue, replace alone for
    // ReplaceValue, both for SetValue.
    auto found = table.find(key);
    if (found == table.end()) {
      if (!add) return;
      // What the callback returns is stored, not the argument, because a callback such as
      // CopyString hands back a different pointer.
      const void* keptKey = keyCallBacks.retain ? keyCallBacks.retain(nullptr, key) : key;
      const void* keptValue = valueCallBacks.retain ? valueCallBacks.retain(nullptr, value) : value;
      table.emplace(keptKey, keptValue);
      return;
    }
    if (!replace) return;
    const void* old = found->second;
    // The new value is retained before the old one is released, so setting a key to the value it
    // already holds cannot drop the last reference. The stored key stays as it was.
    found->second = valueCallBacks.retain ? valueCallBacks.retain(nullptr, value) : value;
    if (valueCallBacks.release) valueCallBacks.release(nullptr, old);
  }
  void Remove(const void* key) {
    auto found = table.find(key);
    if (found == table.end()) return;
    // Both pointers are read out first because erase invalidates the iterator. The releases come
    // last, when the pair is no longer reachable through the table.
    const void* oldKey = found->first;
    const void* oldValue = found->second;
    table.erase(found);
    if (keyCallBacks.release) keyCallBacks.release(nullptr, oldKey);
    if (valueCallBacks.release) valueCallBacks.release(nullptr, oldValue);
  }
  void Clear() {
    // Swapping exchanges the functors too, so the fresh table needs ones bound to the same
    // callbacks.
    Table old(8, KeyHash{&keyCallBacks}, KeyEqual{&keyCallBacks});
    // The dictionary is already empty when the release callbacks run, so one that looks back into
    // it does not meet a released entry.
    old.swap(table);
    for (const auto& [key, value] : old) {
      if (keyCallBacks.release) keyCallBacks.release(nullptr, key);
      if (valueCallBacks.release) valueCallBacks.release(nullptr, value);
    }
  }

  const CFDictionaryKeyCallBacks keyCallBacks;
  const CFDictionaryValueCallBacks valueCallBacks;
  const bool isMutable;
  Table table;
};

namespace {

__CFDictionary* DictionaryOf(CFTypeRef ref) { return cf::Cast<__CFDictionary>(ref, cf::kTypeDictionary); }

// Null for an immutable dictionary as well, which turns the edit into a no-op.
__CFDictionary* EditableDictionary(CFMutableDictionaryRef ref) {
  __CFDictionary* dict = DictionaryOf(ref);
  return dict && dict->isMutable ? dict : nullptr;
}

// Putting each pair again through the source's callbacks gives the copy its own retains,
// independent of the source's life.
__CFDictionary* CopyOf(const __CFDictionary& source, bool isMutable) {
  auto* copy = new __CFDictionary(&source.keyCallBacks, &source.valueCallBacks, isMutable);
  for (const auto& [key, value] : source.table) copy->Put(key, value, true, true);
  return copy;
}

}  // namespace

CFTypeID CFDictionaryGetTypeID(void) { return cf::kTypeDictionary; }

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values, CFIndex numValues,
                                   const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks) {
  if (numValues < 0 || (numValues > 0 && (!keys || !values))) return nullptr;
  auto* dict = new __CFDictionary(keyCallBacks, valueCallBacks, false);
  // For a repeated key the last value wins: keys A, B, A with values 1, 2, 3 give A = 3 and B = 2,
  // a count of 2.
  for (CFIndex i = 0; i < numValues; ++i) dict->Put(keys[i], values[i], true, true);
  return dict;
}

CFDictionaryRef CFDictionaryCreateCopy(CFAllocatorRef, CFDictionaryRef theDict) {
  const __CFDictionary* dict = DictionaryOf(theDict);
  if (!dict) return nullptr;
  // An immutable dictionary cannot change, so the same object is shared with one more retain. The
  // caller owes one release either way.
  if (!dict->isMutable) return static_cast<CFDictionaryRef>(CFRetain(theDict));
  return CopyOf(*dict, false);
}

// The capacity argument is ignored; the table grows as needed.
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex, const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks) {
  return new __CFDictionary(keyCallBacks, valueCallBacks, true);
}

CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef, CFIndex, CFDictionaryRef theDict) {
  const __CFDictionary* dict = DictionaryOf(theDict);
  return dict ? CopyOf(*dict, true) : nullptr;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef theDict) {
  const __CFDictionary* dict = DictionaryOf(theDict);
  return dict ? static_cast<CFIndex>(dict->table.size()) : 0;
}

CFIndex CFDictionaryGetCountOfKey(CFDictionaryRef theDict, const void* key) {
  return CFDictionaryContainsKey(theDict, key) ? 1 : 0;
}

// Values are not indexed, so this walks the whole table.
CFIndex CFDictionaryGetCountOfValue(CFDictionaryRef theDict, const void* value) {
  const __CFDictionary* dict = DictionaryOf(theDict);
  if (!dict) return 0;
  CFIndex count = 0;
  for (const auto& pair : dict->table) {
    if (dict->SameValue(pair.second, value)) ++count;
  }
  return count;
}

Boolean CFDictionaryContainsKey(CFDictionaryRef theDict, const void* key) {
  const __CFDictionary* dict = DictionaryOf(theDict);
  return dict && dict->table.count(key) > 0;
}

Boolean CFDictionaryContainsValue(CFDictionaryRef theDict, const void* value) {
  return CFDictionaryGetCountOfValue(theDict, value) > 0;
}

// Null means either no such key or a stored null; CFDictionaryGetValueIfPresent tells the two
// apart.
const void* CFDictionaryGetValue(CFDictionaryRef theDict, const void* key) {
  const void* value = nullptr;
  CFDictionaryGetValueIfPresent(theDict, key, &value);
  return value;
}

// When the key is absent *value is left untouched. The value handed out is not retained for the
// caller.
Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef theDict, const void* key, const void** value) {
  const __CFDictionary* dict = DictionaryOf(theDict);
  if (!dict) return false;
  auto found = dict->table.find(key);
  if (found == dict->table.end()) return false;
  if (value) *value = found->second;
  return true;
}

// Either array may be null; one that is given needs room for CFDictionaryGetCount entries. The
// same index in both belongs to one pair.
void CFDictionaryGetKeysAndValues(CFDictionaryRef theDict, const void** keys, const void** values) {
  const __CFDictionary* dict = DictionaryOf(theDict);
  if (!dict) return;
  size_t i = 0;
  for (const auto& [key, value] : dict->table) {
    if (keys) keys[i] = key;
    if (values) values[i] = value;
    ++i;
  }
}

// The applier must not add or remove pairs of this dictionary, since that can invalidate the
// iterator the loop stands on.
void CFDictionaryApplyFunction(CFDictionaryRef theDict, CFDictionaryApplierFunction applier, void* context) {
  const __CFDictionary* dict = DictionaryOf(theDict);
  if (!dict || !applier) return;
  for (const auto& [key, value] : dict->table) applier(key, value, context);
}

void CFDictionaryAddValue(CFMutableDictionaryRef theDict, const void* key, const void* value) {
  if (__CFDictionary* dict = EditableDictionary(theDict)) dict->Put(key, value, true, false);
}

void CFDictionarySetValue(CFMutableDictionaryRef theDict, const void* key, const void* value) {
  if (__CFDictionary* dict = EditableDictionary(theDict)) dict->Put(key, value, true, true);
}

void CFDictionaryReplaceValue(CFMutableDictionaryRef theDict, const void* key, const void* value) {
  if (__CFDictionary* dict = EditableDictionary(theDict)) dict->Put(key, value, false, true);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef theDict, const void* key) {
  if (__CFDictionary* dict = EditableDictionary(theDict)) dict->Remove(key);
}

void CFDictionaryRemoveAllValues(CFMutableDictionaryRef theDict) {
  if (__CFDictionary* dict = EditableDictionary(theDict)) dict->Clear();
}
