// CFRef: an owning holder for one Core Foundation reference, the one holder in system code, stand-ins, host and tests.
#pragma once
#include <CoreFoundation/CFBase.h>

// Holds one reference and releases it when it goes; moves, never copies.
template <typename T>
class CFRef {
 public:
  CFRef() = default;
  ~CFRef() { reset(); }

  CFRef(const CFRef&) = delete;
  CFRef& operator=(const CFRef&) = delete;
  CFRef(CFRef&& other) noexcept : mRef(other.release()) {}
  CFRef& operator=(CFRef&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  // Takes over a reference the caller owns (from a Create or Copy call).
  static CFRef Adopt(T ref) { return CFRef(ref); }
  // Takes a new reference on a value the caller does not own (from a Get call).
  static CFRef Retain(T ref) {
    if (ref) CFRetain(ref);
    return CFRef(ref);
  }

  // Returns the held reference without giving it up.
  T get() const { return mRef; }
  // Returns true when a reference is held.
  explicit operator bool() const { return mRef != nullptr; }
  // Gives up the reference to the caller, who must release it.
  T release() {
    T ref = mRef;
    mRef = nullptr;
    return ref;
  }
  // Releases the held reference and takes over another one the caller owns.
  void reset(T ref = nullptr) {
    T old = mRef;
    mRef = ref;
    if (old) CFRelease(old);
  }
  // Releases the held reference and returns where a Create-style out parameter writes.
  T* OutPtr() {
    reset();
    return &mRef;
  }

 private:
  explicit CFRef(T ref) : mRef(ref) {}

  T mRef = nullptr;
};
