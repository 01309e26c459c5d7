// Owning holder of one Core Foundation reference, for the Printing Manager's own objects.
#pragma once
#include <CoreFoundation/CoreFoundation.h>
#include <string>
#include <utility>

namespace pm {

// Releases its reference when destroyed; Adopt takes a +1 reference, Retain a +0 one.
template <typename T>
class CFHolder {
 public:
  CFHolder() = default;
  ~CFHolder() { Reset(); }
  CFHolder(CFHolder&& other) noexcept : mRef(other.mRef) { other.mRef = nullptr; }
  CFHolder& operator=(CFHolder&& other) noexcept {
    if (this != &other) {
      Reset();
      mRef = other.mRef;
      other.mRef = nullptr;
    }
    return *this;
  }
  CFHolder(const CFHolder&) = delete;
  CFHolder& operator=(const CFHolder&) = delete;

  static CFHolder Adopt(T ref) {
    CFHolder holder;
    holder.mRef = ref;
    return holder;
  }
  static CFHolder Retain(T ref) {
    if (ref != nullptr) CFRetain(ref);
    return Adopt(ref);
  }

  T Get() const { return mRef; }
  explicit operator bool() const { return mRef != nullptr; }
  void Reset() {
    if (mRef != nullptr) CFRelease(mRef);
    mRef = nullptr;
  }

 private:
  T mRef = nullptr;
};

// The UTF-8 text of a string; empty for null or unconvertible text.
std::string UTF8Text(CFStringRef string);

}  // namespace pm
