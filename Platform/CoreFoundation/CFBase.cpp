// Allocators, CFNull and the functions every CF object answers.
#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFString.h>

#include <cstdio>

#include "CFRuntime.h"
#include "CFStringObject.h"

// Supplies the standard allocators and CFNull, and the generic calls that work on any CF object.
// Each generic call deals with null itself, then turns the reference into a cf::Object and passes
// the work to that object's own methods, so a type changes its behaviour by overriding them. The
// allocators are little more than markers: CFGetAllocator reports the default for every object.
struct __CFAllocator : cf::Object {
  explicit __CFAllocator(bool freesMemory) : cf::Object(cf::kTypeAllocator), freesMemory(freesMemory) {}
  const bool freesMemory;
};

struct __CFNull : cf::Object {
  __CFNull() : cf::Object(cf::kTypeNull) {}
  std::string Describe() const override { return "<CFNull>"; }
};

namespace {
// Defined above the constants that point at them, since globals in one file are initialised in
// order.
cf::Immortal<__CFAllocator> gMallocAllocator(true);
cf::Immortal<__CFAllocator> gNullAllocator(false);
cf::Immortal<__CFNull> gNull;
}  // namespace

// The default allocator is null itself, not an object, so code given an allocator must expect
// null.
const CFAllocatorRef kCFAllocatorDefault = nullptr;
// This, the malloc and the use-context allocators are one object, so comparing pointers cannot
// tell them apart.
const CFAllocatorRef kCFAllocatorSystemDefault = gMallocAllocator.get();
const CFAllocatorRef kCFAllocatorMalloc = gMallocAllocator.get();
const CFAllocatorRef kCFAllocatorNull = gNullAllocator.get();
const CFAllocatorRef kCFAllocatorUseContext = gMallocAllocator.get();
const CFNullRef kCFNull = gNull.get();

CFTypeID CFNullGetTypeID(void) { return cf::kTypeNull; }

CFTypeRef CFRetain(CFTypeRef cf) {
  if (cf) cf::ObjectOf(cf)->Retain();
  return cf;
}

void CFRelease(CFTypeRef cf) {
  if (cf) cf::ObjectOf(cf)->Release();
}

CFIndex CFGetRetainCount(CFTypeRef cf) { return cf ? cf::ObjectOf(cf)->RetainCount() : 0; }

CFTypeID CFGetTypeID(CFTypeRef cf) { return cf ? cf::ObjectOf(cf)->TypeID() : 0; }

CFAllocatorRef CFGetAllocator(CFTypeRef) { return kCFAllocatorDefault; }

Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2) {
  if (cf1 == cf2) return true;
  if (!cf1 || !cf2) return false;
  const cf::Object* a = cf::ObjectOf(cf1);
  const cf::Object* b = cf::ObjectOf(cf2);
  // The types must match first, because an Equals such as the array's casts its argument without
  // checking.
  return a->TypeID() == b->TypeID() && a->Equals(*b);
}

CFHashCode CFHash(CFTypeRef cf) { return cf ? cf::ObjectOf(cf)->Hash() : 0; }

CFStringRef CFCopyDescription(CFTypeRef cf) {
  if (!cf) return nullptr;
  return cf::NewStringFromUtf8Lossy(cf::ObjectOf(cf)->Describe());
}

CFStringRef CFCopyTypeIDDescription(CFTypeID typeID) { return cf::NewStringFromUtf8Lossy(cf::TypeName(typeID)); }

void CFShow(CFTypeRef obj) {
  // Null is printed as text here, whereas CFCopyDescription returns null for it.
  std::string text = obj ? cf::ObjectOf(obj)->Describe() : std::string("(null)");
  std::fprintf(stderr, "%s\n", text.c_str());
}
