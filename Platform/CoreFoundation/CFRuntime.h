// The CF object base class and type registry, for the framework's sources (CFBundle too).
#pragma once
#include <CoreFoundation/CFBase.h>

#include <atomic>
#include <new>
#include <string>
#include <utility>

namespace cf {

// Type IDs of the built-in types; registered types follow them.
enum BuiltInType : CFTypeID {
  kTypeNull = 1,
  kTypeAllocator,
  kTypeString,
  kTypeData,
  kTypeNumber,
  kTypeBoolean,
  kTypeArray,
  kTypeDictionary,
  kTypeURL,
  kTypeUUID,
  kTypeDate,
  kTypeRunLoop,
  kTypeRunLoopSource,
  kFirstRegisteredType
};

// Registers a new type by name and returns its ID (thread-safe).
CFTypeID RegisterType(const char* name);
// Returns the name a type was registered with, "" when unknown.
std::string TypeName(CFTypeID type);

// A reference-counted object; created with one reference held by its creator.
class Object {
 public:
  explicit Object(CFTypeID type) : mType(type) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Returns true when the other object (of the same type) holds an equal value.
  virtual bool Equals(const Object& other) const { return this == &other; }
  // Returns a hash consistent with Equals.
  virtual CFHashCode Hash() const { return reinterpret_cast<CFHashCode>(this) >> 4; }
  // Returns the text that CFCopyDescription and %@ show, in UTF-8.
  virtual std::string Describe() const;

  CFTypeID TypeID() const { return mType; }
  // Adds a reference.
  void Retain() {
    if (!mImmortal) mRefs.fetch_add(1, std::memory_order_relaxed);
  }
  // Drops a reference; deletes the object with its last one.
  void Release();
  CFIndex RetainCount() const;
  // Makes the object live for the whole process (constants); counts stop.
  void MakeImmortal() { mImmortal = true; }

 private:
  std::atomic<CFIndex> mRefs{1};
  const CFTypeID mType;
  bool mImmortal = false;
};

// Returns true when range lies within a sequence of the given length.
inline bool RangeIsValid(CFRange range, size_t length) {
  return range.location >= 0 && range.length >= 0 && static_cast<size_t>(range.location) <= length &&
         static_cast<size_t>(range.length) <= length - static_cast<size_t>(range.location);
}

// Returns the object behind a reference.
inline Object* ObjectOf(CFTypeRef ref) { return static_cast<Object*>(const_cast<void*>(ref)); }

// Returns the object as T when it is of T's type, else null.
template <typename T>
T* Cast(CFTypeRef ref, CFTypeID type) {
  if (ref == nullptr || ObjectOf(ref)->TypeID() != type) return nullptr;
  return static_cast<T*>(ObjectOf(ref));
}

// Storage for a process-wide constant object that is never destroyed, so code
// running at exit may still use it.
template <typename T>
class Immortal {
 public:
  template <typename... Args>
  explicit Immortal(Args&&... args) {
    (new (mStorage) T(std::forward<Args>(args)...))->MakeImmortal();
  }
  T* get() { return std::launder(reinterpret_cast<T*>(mStorage)); }

 private:
  alignas(T) unsigned char mStorage[sizeof(T)];
};

}  // namespace cf
