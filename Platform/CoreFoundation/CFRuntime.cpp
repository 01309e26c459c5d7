// Reference counting and the type registry shared by every CF object.
#include "CFRuntime.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace cf {
namespace {

// Maps type IDs to names and ends the life of objects whose last reference goes. An ID is the
// index of its name here, so the initial names must stay in the order of BuiltInType, with index 0
// left empty; registering appends under the lock and returns the new index.
struct TypeRegistry {
  std::mutex lock;
  std::vector<std::string> names{"",         "CFNull",    "CFAllocator", "CFString",       "CFData",
                                 "CFNumber", "CFBoolean", "CFArray",     "CFDictionary",   "CFURL",
                                 "CFUUID",   "CFDate",    "CFRunLoop",   "CFRunLoopSource"};
};

TypeRegistry& Registry() {
  static TypeRegistry* registry = new TypeRegistry;  // lives for the process, used by exit-time code
  return *registry;
}

}  // namespace

CFTypeID RegisterType(const char* name) {
  TypeRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.names.emplace_back(name ? name : "");
  return registry.names.size() - 1;
}

std::string TypeName(CFTypeID type) {
  TypeRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.lock);
  return type < registry.names.size() ? registry.names[type] : std::string();
}

std::string Object::Describe() const {
  char text[96];
  std::snprintf(text, sizeof text, "<%s %p>", TypeName(mType).c_str(), static_cast<const void*>(this));
  return text;
}

void Object::Release() {
  if (mImmortal) return;
  // The thread that takes the count from 1 to 0 deletes the object; the acquire-release order lets
  // it see what other threads wrote before dropping theirs.
  if (mRefs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

CFIndex Object::RetainCount() const { return mImmortal ? CFIndex(0x7fffffff) : mRefs.load(std::memory_order_relaxed); }

}  // namespace cf
