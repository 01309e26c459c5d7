// Reference counts and the live-object registry of sessions and printers.
#include "PMSessionObjects.h"
#include <mutex>
#include <unordered_set>

namespace pm {
namespace {

// Holds the CountedObject address of each live object; the mutex guards the set, not the objects.
struct Registry {
  std::mutex mutex;
  std::unordered_set<const void*> live;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // lives as long as the process
  return *registry;
}

}  // namespace

CountedObject::CountedObject() {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.live.insert(this);
}

CountedObject::~CountedObject() {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.live.erase(this);
}

// Compares addresses only, so it may be given a pointer to anything.
bool IsLiveObject(PMObject object) {
  if (object == nullptr) return false;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  return registry.live.count(object) != 0;
}

// Without a printer the info ticket is null; the status of these releases is ignored. The printer
// is deleted only if no caller still holds a reference from PMRetain.
Session::~Session() {
  PMTicketReleaseAndClear(&printSettings);
  PMTicketReleaseAndClear(&pageFormat);
  PMTicketReleaseAndClear(&printerInfo);
  if (printer != nullptr && printer->Release()) delete printer;
}

Session* LiveSession(PMPrintSession session) {
  const void* object = session;
  if (!IsLiveObject(object)) return nullptr;
  // The registry holds sessions and printers alike, so the dynamic cast turns a live printer
  // passed as a session into null.
  return dynamic_cast<Session*>(static_cast<CountedObject*>(const_cast<void*>(object)));
}

Printer* LivePrinter(PMPrinter printer) {
  const void* object = printer;
  if (!IsLiveObject(object)) return nullptr;
  return dynamic_cast<Printer*>(static_cast<CountedObject*>(const_cast<void*>(object)));
}

}  // namespace pm
