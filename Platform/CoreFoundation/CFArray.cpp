// CFArray and CFMutableArray.
#include <CoreFoundation/CFArray.h>

#include <algorithm>
#include <vector>

#include "CFCollectionText.h"
#include "CFRuntime.h"

namespace {

// These adapt CFRetain, CFRelease and CFEqual to the callback signatures. Each of those accepts
// null, so an array using them can hold null elements.
const void* RetainType(CFAllocatorRef, const void* value) { return CFRetain(value); }
void ReleaseType(CFAllocatorRef, const void* value) { CFRelease(value); }
Boolean EqualType(const void* a, const void* b) { return CFEqual(a, b); }

}  // namespace

// An array made with this table owns a reference to each element; one made with a null table
// stores bare pointers.
const CFArrayCallBacks kCFTypeArrayCallBacks = {0, RetainType, ReleaseType, CFCopyDescription, EqualType};

// An array of untyped pointers whose ownership rules come from its callbacks. Each stored value
// has passed through Keep once and goes through Drop once when it leaves or the array dies; code
// that touches values directly must keep that balance. isMutable is fixed at creation and enforced
// by EditableArray, not by the vector.
struct __CFArray : cf::Object {
  // Copies the callback table, so the caller's need not outlive the call. A null table becomes an
  // empty one: no retain, no release, and comparison by pointer alone.
  __CFArray(const CFArrayCallBacks* callBacks, bool isMutable)
      : cf::Object(cf::kTypeArray), callBacks(callBacks ? *callBacks : CFArrayCallBacks{}), isMutable(isMutable) {}
  ~__CFArray() override {
    for (const void* value : values) Drop(value);
  }
  // CFEqual compares type IDs before calling this, which is what makes the cast valid. Order
  // counts, mutability does not, and the equal callback used is this array's.
  bool Equals(const cf::Object& other) const override {
    const auto& array = static_cast<const __CFArray&>(other);
    if (array.values.size() != values.size()) return false;
    for (size_t i = 0; i < values.size(); ++i) {
      if (!Same(values[i], array.values[i])) return false;
    }
    return true;
  }
  // Equal arrays have equal counts, so the count is a valid hash, if a coarse one: any two arrays
  // of three elements collide.
  CFHashCode Hash() const override { return values.size(); }
  std::string Describe() const override {
    std::string text = "(";
    for (size_t i = 0; i < values.size(); ++i) {
      // The comma goes before each element but the first, so none trails at the end; an empty
      // array reads "()".
      text += (i ? ",\n" : "\n") + cf::IndentLines("    " + cf::DescribeValue(values[i], callBacks.copyDescription));
    }
    return text + (values.empty() ? ")" : "\n)");
  }

  // Returns the pointer to store, which is whatever the retain callback gave back and may differ
  // from the one passed in, so callers must store the result.
  const void* Keep(const void* value) const { return callBacks.retain ? callBacks.retain(nullptr, value) : value; }
  void Drop(const void* value) const {
    if (callBacks.release) callBacks.release(nullptr, value);
  }
  // Identical pointers match without asking the callback, which also makes null equal to null.
  bool Same(const void* a, const void* b) const { return a == b || (callBacks.equal && callBacks.equal(a, b)); }

  const CFArrayCallBacks callBacks;
  std::vector<const void*> values;
  const bool isMutable;
};

namespace {

__CFArray* ArrayOf(CFTypeRef ref) { return cf::Cast<__CFArray>(ref, cf::kTypeArray); }

// Gives null for an immutable array as well as for a reference that is no array, so edits to
// either are silently ignored.
__CFArray* EditableArray(CFMutableArrayRef ref) {
  __CFArray* array = ArrayOf(ref);
  return array && array->isMutable ? array : nullptr;
}

// The copy is shallow: it has its own list, but the elements are the same ones, kept once more
// through the source's callbacks.
__CFArray* CopyOf(const __CFArray& source, bool isMutable) {
  auto* copy = new __CFArray(&source.callBacks, isMutable);
  copy->values.reserve(source.values.size());
  for (const void* value : source.values) copy->values.push_back(copy->Keep(value));
  return copy;
}

}  // namespace

CFTypeID CFArrayGetTypeID(void) { return cf::kTypeArray; }

CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex numValues, const CFArrayCallBacks* callBacks) {
  // A null values pointer is accepted only with a count of zero.
  if (numValues < 0 || (numValues > 0 && values == nullptr)) return nullptr;
  auto* array = new __CFArray(callBacks, false);
  array->values.reserve(numValues);
  for (CFIndex i = 0; i < numValues; ++i) array->values.push_back(array->Keep(values[i]));
  return array;
}

CFArrayRef CFArrayCreateCopy(CFAllocatorRef, CFArrayRef theArray) {
  const __CFArray* array = ArrayOf(theArray);
  if (!array) return nullptr;
  // An immutable array cannot change, so another reference to it serves as the copy. A mutable one
  // is duplicated, so later edits do not show in the copy.
  if (!array->isMutable) return static_cast<CFArrayRef>(CFRetain(theArray));
  return CopyOf(*array, false);
}

// The capacity argument is ignored and the array grows as needed.
CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex, const CFArrayCallBacks* callBacks) {
  return new __CFArray(callBacks, true);
}

CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef, CFIndex, CFArrayRef theArray) {
  const __CFArray* array = ArrayOf(theArray);
  return array ? CopyOf(*array, true) : nullptr;
}

CFIndex CFArrayGetCount(CFArrayRef theArray) {
  const __CFArray* array = ArrayOf(theArray);
  return array ? static_cast<CFIndex>(array->values.size()) : 0;
}

// The element is returned without a retain, so it may die once the array lets go of it. Null means
// a bad index or a stored null; only the count tells them apart.
const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx) {
  const __CFArray* array = ArrayOf(theArray);
  if (!array || idx < 0 || static_cast<size_t>(idx) >= array->values.size()) return nullptr;
  return array->values[idx];
}

void CFArrayGetValues(CFArrayRef theArray, CFRange range, const void** values) {
  const __CFArray* array = ArrayOf(theArray);
  if (!array || !values || !cf::RangeIsValid(range, array->values.size())) return;
  // The pointers are copied without a retain, and the caller's buffer must have room for
  // range.length of them.
  std::copy_n(array->values.begin() + range.location, range.length, values);
}

CFIndex CFArrayGetFirstIndexOfValue(CFArrayRef theArray, CFRange range, const void* value) {
  const __CFArray* array = ArrayOf(theArray);
  if (!array || !cf::RangeIsValid(range, array->values.size())) return kCFNotFound;
  for (CFIndex i = range.location; i < range.location + range.length; ++i) {
    if (array->Same(array->values[i], value)) return i;
  }
  return kCFNotFound;
}

CFIndex CFArrayGetLastIndexOfValue(CFArrayRef theArray, CFRange range, const void* value) {
  const __CFArray* array = ArrayOf(theArray);
  if (!array || !cf::RangeIsValid(range, array->values.size())) return kCFNotFound;
  // CFIndex is signed, so for a range starting at 0 the index can drop to -1 and end the loop. An
  // empty range never enters it.
  for (CFIndex i = range.location + range.length - 1; i >= range.location; --i) {
    if (array->Same(array->values[i], value)) return i;
  }
  return kCFNotFound;
}

Boolean CFArrayContainsValue(CFArrayRef theArray, CFRange range, const void* value) {
  return CFArrayGetFirstIndexOfValue(theArray, range, value) != kCFNotFound;
}

CFIndex CFArrayGetCountOfValue(CFArrayRef theArray, CFRange range, const void* value) {
  const __CFArray* array = ArrayOf(theArray);
  if (!array || !cf::RangeIsValid(range, array->values.size())) return 0;
  CFIndex count = 0;
  for (CFIndex i = range.location; i < range.location + range.length; ++i) {
    if (array->Same(array->values[i], value)) ++count;
  }
  return count;
}

void CFArrayApplyFunction(CFArrayRef theArray, CFRange range, CFArrayApplierFunction applier, void* context) {
  const __CFArray* array = ArrayOf(theArray);
  if (!array || !applier || !cf::RangeIsValid(range, array->values.size())) return;
  // The range is checked once, before the loop, so the applier must not shorten the array.
  for (CFIndex i = range.location; i < range.location + range.length; ++i) {
    applier(array->values[i], context);
  }
}

// Needs the range to be sorted by the same comparator. Returns the position of the first element
// not less than value, which is also where value could be inserted to keep the order, so the
// caller must check whether it really matches.
CFIndex CFArrayBSearchValues(CFArrayRef theArray, CFRange range, const void* value, CFComparatorFunction comparator,
                             void* context) {
  const __CFArray* array = ArrayOf(theArray);
  if (!array || !comparator || !cf::RangeIsValid(range, array->values.size())) return 0;
  auto begin = array->values.begin() + range.location;
  auto found = std::lower_bound(begin, begin + range.length, value, [&](const void* a, const void* b) {
    return comparator(a, b, context) == kCFCompareLessThan;
  });
  // Counted from the start of the array, not of the range: in 10, 20, 30, 40 with the range
  // covering the last three, 25 gives 2 and 50 gives 4.
  return static_cast<CFIndex>(found - array->values.begin());
}

// Appending, inserting, setting and removing all come down to this call, so ownership is handled
// in one place. Replacing one element at index 1 of a, b, c with x, y gives a, x, y, c; an empty
// range only inserts and a count of zero only removes.
void CFArrayReplaceValues(CFMutableArrayRef theArray, CFRange range, const void** newValues, CFIndex newCount) {
  __CFArray* array = EditableArray(theArray);
  if (!array || !cf::RangeIsValid(range, array->values.size()) || newCount < 0 || (newCount > 0 && !newValues)) {
    return;
  }
  std::vector<const void*> kept;
  kept.reserve(newCount);
  // The new values are kept before the old ones are dropped; otherwise replacing an element with
  // itself could free it when the array held the last reference.
  for (CFIndex i = 0; i < newCount; ++i) kept.push_back(array->Keep(newValues[i]));
  std::vector<const void*> removed(array->values.begin() + range.location,
                                   array->values.begin() + range.location + range.length);
  array->values.erase(array->values.begin() + range.location, array->values.begin() + range.location + range.length);
  array->values.insert(array->values.begin() + range.location, kept.begin(), kept.end());
  // Dropped last, when the array is complete again, because a release callback may run code that
  // looks at this array.
  for (const void* value : removed) array->Drop(value);
}

void CFArrayAppendValue(CFMutableArrayRef theArray, const void* value) {
  CFArrayReplaceValues(theArray, CFRangeMake(CFArrayGetCount(theArray), 0), &value, 1);
}

// An index equal to the count appends.
void CFArrayInsertValueAtIndex(CFMutableArrayRef theArray, CFIndex idx, const void* value) {
  CFArrayReplaceValues(theArray, CFRangeMake(idx, 0), &value, 1);
}

void CFArraySetValueAtIndex(CFMutableArrayRef theArray, CFIndex idx, const void* value) {
  CFIndex count = CFArrayGetCount(theArray);
  // An index below the count replaces that element; one equal to the count gives an empty range
  // and so appends.
  CFArrayReplaceValues(theArray, CFRangeMake(idx, idx < count ? 1 : 0), &value, 1);
}

void CFArrayRemoveValueAtIndex(CFMutableArrayRef theArray, CFIndex idx) {
  if (idx < 0 || idx >= CFArrayGetCount(theArray)) return;
  CFArrayReplaceValues(theArray, CFRangeMake(idx, 1), nullptr, 0);
}

void CFArrayRemoveAllValues(CFMutableArrayRef theArray) {
  CFArrayReplaceValues(theArray, CFRangeMake(0, CFArrayGetCount(theArray)), nullptr, 0);
}

void CFArrayExchangeValuesAtIndices(CFMutableArrayRef theArray, CFIndex idx1, CFIndex idx2) {
  __CFArray* array = EditableArray(theArray);
  CFIndex count = CFArrayGetCount(theArray);
  if (!array || idx1 < 0 || idx2 < 0 || idx1 >= count || idx2 >= count) return;
  // Both elements stay in the array, so nothing is retained or released.
  std::swap(array->values[idx1], array->values[idx2]);
}

void CFArrayAppendArray(CFMutableArrayRef theArray, CFArrayRef otherArray, CFRange otherRange) {
  const __CFArray* other = ArrayOf(otherArray);
  if (!other || !cf::RangeIsValid(otherRange, other->values.size())) return;
  // The slice is copied because CFArrayReplaceValues wants a pointer to non-const slots. It also
  // keeps the source steady when an array is appended to itself: a, b becomes a, b, a, b.
  std::vector<const void*> values(other->values.begin() + otherRange.location,
                                  other->values.begin() + otherRange.location + otherRange.length);
  CFArrayReplaceValues(theArray, CFRangeMake(CFArrayGetCount(theArray), 0), values.data(),
                       static_cast<CFIndex>(values.size()));
}

void CFArraySortValues(CFMutableArrayRef theArray, CFRange range, CFComparatorFunction comparator, void* context) {
  __CFArray* array = EditableArray(theArray);
  if (!array || !comparator || !cf::RangeIsValid(range, array->values.size())) return;
  auto begin = array->values.begin() + range.location;
  // The sort is stable, so elements that compare equal keep their order. The comparator must order
  // them consistently, and as pointers only change places, ownership is untouched.
  std::stable_sort(begin, begin + range.length,
                   [&](const void* a, const void* b) { return comparator(a, b, context) == kCFCompareLessThan; });
}
