// CFData and CFMutableData.
#include <CoreFoundation/CFData.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "CFRuntime.h"

// Implements byte buffers, immutable and mutable, as one object holding a vector and a flag fixed
// at creation. Readers reach it through DataOf and editors through EditableBytes, so a reference
// of the wrong type, or an edit of immutable data, has no effect or gives null or zero. Byte
// pointers handed out lead straight into the vector, so a later change of length can leave them
// dangling. Nothing here locks, so callers must coordinate edits between threads.
struct __CFData : cf::Object {
  __CFData(std::vector<UInt8> bytes, bool isMutable)
      : cf::Object(cf::kTypeData), bytes(std::move(bytes)), isMutable(isMutable) {}
  // Mutability does not count, only the bytes do. The cast requires `other` to be a CFData as
  // well.
  bool Equals(const cf::Object& other) const override { return bytes == static_cast<const __CFData&>(other).bytes; }
  CFHashCode Hash() const override {
    CFHashCode hash = 14695981039346656037ull;
    // Only the first 80 bytes and the length are mixed in, which bounds the cost. Longer buffers
    // that differ later share a hash and are told apart by Equals. Editing the data changes its
    // hash.
    for (size_t i = 0; i < bytes.size() && i < 80; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash ^ bytes.size();
  }
  std::string Describe() const override {
    static const char kHex[] = "0123456789abcdef";
    std::string text = "<";
    for (size_t i = 0; i < bytes.size(); ++i) {
      // A space precedes every fourth byte after the start: 01 02 03 04 05 prints as <01020304
      // 05>.
      if (i > 0 && i % 4 == 0) text += ' ';
      text += kHex[bytes[i] >> 4];
      text += kHex[bytes[i] & 15];
    }
    return text + ">";
  }

  std::vector<UInt8> bytes;
  const bool isMutable;
};

namespace {

__CFData* DataOf(CFTypeRef ref) { return cf::Cast<__CFData>(ref, cf::kTypeData); }

std::vector<UInt8>* EditableBytes(CFMutableDataRef data) {
  __CFData* object = DataOf(data);
  return object && object->isMutable ? &object->bytes : nullptr;
}

}  // namespace

CFTypeID CFDataGetTypeID(void) { return cf::kTypeData; }

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length) {
  // A null pointer is accepted only with length zero, which gives empty data.
  if (length < 0 || (length > 0 && bytes == nullptr)) return nullptr;
  return new __CFData(std::vector<UInt8>(bytes, bytes + length), false);
}

CFDataRef CFDataCreateWithBytesNoCopy(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length,
                                      CFAllocatorRef bytesDeallocator) {
  CFDataRef data = CFDataCreate(allocator, bytes, length);
  // The bytes have been copied by now, so the caller's buffer is freed at once unless
  // kCFAllocatorNull is given. It must therefore come from malloc and not be used after the call.
  if (bytes && bytesDeallocator != kCFAllocatorNull) std::free(const_cast<UInt8*>(bytes));
  return data;
}

CFDataRef CFDataCreateCopy(CFAllocatorRef, CFDataRef theData) {
  const __CFData* object = DataOf(theData);
  if (!object) return nullptr;
  // Immutable bytes can be shared, so the same object comes back with one more reference; mutable
  // data is copied below.
  if (!object->isMutable) return static_cast<CFDataRef>(CFRetain(theData));
  return new __CFData(object->bytes, false);
}

// The capacity argument is ignored and sets no limit on growth.
CFMutableDataRef CFDataCreateMutable(CFAllocatorRef, CFIndex) { return new __CFData({}, true); }

CFMutableDataRef CFDataCreateMutableCopy(CFAllocatorRef, CFIndex, CFDataRef theData) {
  const __CFData* object = DataOf(theData);
  // A null or foreign source gives an empty buffer rather than null.
  return new __CFData(object ? object->bytes : std::vector<UInt8>(), true);
}

CFIndex CFDataGetLength(CFDataRef theData) {
  const __CFData* object = DataOf(theData);
  return object ? static_cast<CFIndex>(object->bytes.size()) : 0;
}

const UInt8* CFDataGetBytePtr(CFDataRef theData) {
  const __CFData* object = DataOf(theData);
  // Empty data may give a null pointer, so callers should go by the length.
  return object ? object->bytes.data() : nullptr;
}

UInt8* CFDataGetMutableBytePtr(CFMutableDataRef theData) {
  std::vector<UInt8>* bytes = EditableBytes(theData);
  return bytes ? bytes->data() : nullptr;
}

void CFDataGetBytes(CFDataRef theData, CFRange range, UInt8* buffer) {
  const __CFData* object = DataOf(theData);
  // An invalid range leaves the buffer untouched; it is not shortened to fit.
  if (!object || !buffer || !cf::RangeIsValid(range, object->bytes.size())) return;
  if (range.length > 0) std::memcpy(buffer, object->bytes.data() + range.location, range.length);
}

void CFDataSetLength(CFMutableDataRef theData, CFIndex length) {
  std::vector<UInt8>* bytes = EditableBytes(theData);
  // Growth is filled with zeros, and shrinking keeps the leading bytes.
  if (bytes && length >= 0) bytes->resize(length, 0);
}

void CFDataIncreaseLength(CFMutableDataRef theData, CFIndex extraLength) {
  std::vector<UInt8>* bytes = EditableBytes(theData);
  if (bytes && extraLength > 0) bytes->resize(bytes->size() + extraLength, 0);
}

void CFDataAppendBytes(CFMutableDataRef theData, const UInt8* newBytes, CFIndex length) {
  std::vector<UInt8>* bytes = EditableBytes(theData);
  if (!bytes || !newBytes || length <= 0) return;
  std::vector<UInt8> appended(newBytes, newBytes + length);  // the source may lie inside
  bytes->insert(bytes->end(), appended.begin(), appended.end());
}

// Replacing range {1, 2} of "ABCDE" with "xyz" erases to "ADE", then inserts at 1 to give
// "AxyzDE". The lengths may differ, and a zero-length range makes it a pure insertion.
void CFDataReplaceBytes(CFMutableDataRef theData, CFRange range, const UInt8* newBytes, CFIndex newLength) {
  std::vector<UInt8>* bytes = EditableBytes(theData);
  if (!bytes || !cf::RangeIsValid(range, bytes->size()) || newLength < 0 || (newLength > 0 && !newBytes)) return;
  std::vector<UInt8> replacement(newBytes, newBytes + newLength);  // the source may lie inside
  bytes->erase(bytes->begin() + range.location, bytes->begin() + range.location + range.length);
  bytes->insert(bytes->begin() + range.location, replacement.begin(), replacement.end());
}

// Null is accepted as the source because the new length is zero.
void CFDataDeleteBytes(CFMutableDataRef theData, CFRange range) { CFDataReplaceBytes(theData, range, nullptr, 0); }
