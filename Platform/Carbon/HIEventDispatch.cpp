// Event targets and handlers: install and remove, and dispatch along control, embedders, window, application.
#include "HIObjects.h"
#include <Carbon/HIViewInspection.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// The kind tells which type the untyped owner pointer must be cast to. The handler list holds
// handles, not records, and has to stay in step with the registry's handler map.
struct TargetRecord {
  hi::TargetKind kind;
  void* owner;
  std::vector<uint32_t> handlers;  // in install order
};

struct HandlerRecord {
  // Back reference that lets RemoveEventHandler find the target list holding this handler without
  // searching every target.
  uint32_t target;
  EventHandlerUPP proc;
  void* userData;
  std::vector<EventTypeSpec> types;
};

// Handles are never reused, so a stale reference finds nothing instead of a newer object.
struct Registry {
  std::mutex mutex;
  // Starts at 1 so that handle 0 stays free to mean a null reference. Targets and handlers draw
  // from the same counter, so a handler's number cannot name a target.
  uint32_t nextHandle = 1;
  std::unordered_map<uint32_t, TargetRecord> targets;
  std::unordered_map<uint32_t, HandlerRecord> handlers;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // outlives every static destructor that may still post
  return *registry;
}

// Target and handler references are handle numbers dressed as pointers. They must be looked up in
// the registry and never dereferenced.
uint32_t HandleOf(const void* ref) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(ref)); }
template <class T>
T RefOf(uint32_t handle) {
  return reinterpret_cast<T>(static_cast<uintptr_t>(handle));
}

// Class and kind must both agree. A handler with an empty type list matches nothing but stays
// installed.
bool Matches(const HandlerRecord& handler, EventRef event) {
  for (const EventTypeSpec& typeSpec : handler.types)
    if (typeSpec.eventClass == event->eventClass && typeSpec.eventKind == event->eventKind) return true;
  return false;
}

// One dispatch in progress; the call reference handed to handlers points at it.
struct DispatchState {
  EventRef event;
  // The target the event was first sent to. Standard handling receives this one, however far out
  // the chain has run by then.
  EventTargetRef origin;
  std::vector<uint32_t> handlers;  // newest first per target, targets inner to outer
  // Shared by the outer run and the nested runs that CallNextEventHandler starts, so no entry of
  // the list is visited twice.
  size_t next = 0;
  bool consumed = false;  // a handler called CallNextEventHandler: its result ends the dispatch
  bool standardDone = false;
};

// The targets an event sent to `target` visits, innermost first.
std::vector<uint32_t> ChainOf(EventTargetRef target) {
  std::vector<uint32_t> chain;
  hi::TargetKind kind;
  void* owner = hi::EventTargetOwner(target, &kind);
  // A target that is no longer registered gives an empty chain.
  if (!owner) return chain;
  chain.push_back(HandleOf(target));
  // These two kinds have no outer targets. In particular, an event sent to the dispatcher does not
  // go on to the application's handlers from here.
  if (kind == hi::TargetKind::kDispatcher || kind == hi::TargetKind::kApplication) return chain;
  if (kind == hi::TargetKind::kControl) {
    auto control = static_cast<ControlRef>(owner);
    // For a button inside a pane inside a root control, the chain becomes button, pane, root, then
    // the window and finally the application.
    for (ControlRef parent = control->parent; parent; parent = parent->parent)
      chain.push_back(HandleOf(parent->target));
    if (control->owner && control->owner->target) chain.push_back(HandleOf(control->owner->target));
  }
  chain.push_back(HandleOf(GetApplicationEventTarget()));
  return chain;
}

// Runs the rest of the dispatch from the shared cursor. SendEventToEventTarget starts it, and a
// handler re-enters it through CallNextEventHandler, so the remaining handlers run nested inside
// that handler's call.
OSStatus RunChain(DispatchState& state) {
  Registry& registry = TheRegistry();
  while (state.next < state.handlers.size()) {
    // The cursor moves before the handler is called, so a nested run begins with the following
    // handler and not with the same one again.
    const uint32_t handle = state.handlers[state.next++];
    EventHandlerUPP proc = nullptr;
    void* userData = nullptr;
    {
      // The lock covers just the lookup. The mutex is not recursive, so holding it during the call
      // would deadlock a handler that installs or removes handlers or sends another event.
      std::lock_guard<std::mutex> lock(registry.mutex);
      auto it = registry.handlers.find(handle);
      // Looked up again because an earlier handler in this dispatch may have removed this one or
      // taken away its event type.
      if (it == registry.handlers.end() || !Matches(it->second, state.event)) continue;
      proc = it->second.proc;
      userData = it->second.userData;
    }
    if (!proc) continue;
    state.consumed = false;
    const OSStatus result = proc(reinterpret_cast<EventHandlerCallRef>(&state), state.event, userData);
    // eventNotHandledErr normally passes the event on. After a handler has called the next one,
    // the rest of the chain has already run, so its result is final even if it is
    // eventNotHandledErr.
    if (state.consumed || result != eventNotHandledErr) return result;
  }
  // Standard handling runs at most once per dispatch. If a handler calls CallNextEventHandler
  // twice, the second call finds the list used up and gets eventNotHandledErr.
  if (state.standardDone) return eventNotHandledErr;
  state.standardDone = true;
  state.consumed = false;
  return hi::StandardEventHandling(reinterpret_cast<EventHandlerCallRef>(&state), state.event, state.origin);
}

}  // namespace

namespace hi {

EventTargetRef NewEventTarget(TargetKind kind, void* owner) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  const uint32_t handle = registry.nextHandle++;
  registry.targets.emplace(handle, TargetRecord{kind, owner, {}});
  return RefOf<EventTargetRef>(handle);
}

void DisposeEventTarget(EventTargetRef target) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto it = registry.targets.find(HandleOf(target));
  if (it == registry.targets.end()) return;
  // The handlers go with their target; otherwise their records would stay in the map with no list
  // leading to them. References to them then fail lookup.
  for (uint32_t handler : it->second.handlers) registry.handlers.erase(handler);
  registry.targets.erase(it);
}

// A null result means that the target is not registered, so owners must be non-null. outKind is
// left unwritten in that case.
void* EventTargetOwner(EventTargetRef target, TargetKind* outKind) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto it = registry.targets.find(HandleOf(target));
  if (it == registry.targets.end()) return nullptr;
  if (outKind) *outKind = it->second.kind;
  return it->second.owner;
}

EventTargetRef EventTargetFromParameter(const std::vector<uint8_t>& bytes) {
  uint64_t value = 0;
  if (bytes.size() != 4 && bytes.size() != 8) return nullptr;
  // The value starts at zero, so after a 4-byte copy its upper half stays clear and the range
  // check below works for both sizes.
  std::memcpy(&value, bytes.data(), bytes.size());  // little-endian: 4 bytes hold the whole handle
  if (value == 0 || value > UINT32_MAX) return nullptr;
  auto target = RefOf<EventTargetRef>(static_cast<uint32_t>(value));
  // A number in range is not enough: it must also name a registered target, and a handler's handle
  // fails here.
  return EventTargetOwner(target, nullptr) ? target : nullptr;
}

void ResetEventTargets() {
  // Fetched before the lock is taken, because the first call creates the target through
  // NewEventTarget, which locks the same mutex.
  const uint32_t appHandle = HandleOf(GetApplicationEventTarget());
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto app = registry.targets.find(appHandle);
  if (app == registry.targets.end()) return;
  for (uint32_t handler : app->second.handlers) registry.handlers.erase(handler);
  // The target record itself stays, since GetApplicationEventTarget keeps its handle in a static
  // for the life of the process.
  app->second.handlers.clear();
}

OSStatus SendToControl(ControlRef control, EventRef event) {
  // The check has to come before control->target is read, as the control may already be gone.
  if (!IsLiveControl(control)) return errInvalidWindowRef;
  return SendEventToEventTarget(event, control->target);
}

OSStatus SendControlEvent(ControlRef control, UInt32 kind, ControlPartCode part, bool withPart) {
  EventRef event = nullptr;
  CreateEvent(nullptr, kEventClassControl, kind, 0, kEventAttributeUserEvent, &event);
  SetEventParameter(event, kEventParamDirectObject, typeControlRef, sizeof(ControlRef), &control);
  // Without a part the parameter is left out altogether, so a handler can tell "no part given"
  // from part 0.
  if (withPart) SetEventParameter(event, kEventParamControlPart, typeControlPartCode, sizeof(part), &part);
  const OSStatus result = SendToControl(control, event);
  // Sending is synchronous, so the reference from CreateEvent can be dropped as soon as the result
  // is in.
  ReleaseEvent(event);
  return result;
}

OSStatus SendCommand(EventTargetRef target, const HICommandExtended& command) {
  EventRef event = nullptr;
  CreateEvent(nullptr, kEventClassCommand, kEventCommandProcess, 0, kEventAttributeUserEvent, &event);
  SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof(command), &command);
  const OSStatus result = SendEventToEventTarget(event, target);
  ReleaseEvent(event);
  return result;
}

}  // namespace hi

EventTargetRef GetApplicationEventTarget(void) {
  // The static's own address serves as the owner. It is just a non-null marker, without which
  // EventTargetOwner would report the target as missing.
  static EventTargetRef target = hi::NewEventTarget(hi::TargetKind::kApplication, &target);
  return target;
}

EventTargetRef GetEventDispatcherTarget(void) {
  static EventTargetRef target = hi::NewEventTarget(hi::TargetKind::kDispatcher, &target);
  return target;
}

OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, ItemCount numTypes,
                             const EventTypeSpec* list, void* userData, EventHandlerRef* outRef) {
  // An empty type list is accepted, even with a null pointer; types can be added later with
  // AddEventTypesToHandler.
  if (!target || !handler || (numTypes > 0 && !list)) return paramErr;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto it = registry.targets.find(HandleOf(target));
  if (it == registry.targets.end()) return paramErr;
  const uint32_t handle = registry.nextHandle++;
  registry.handlers.emplace(
      handle, HandlerRecord{HandleOf(target), handler, userData, std::vector<EventTypeSpec>(list, list + numTypes)});
  // Appending keeps install order; SendEventToEventTarget walks the list backwards, so the newest
  // handler sees the event first.
  it->second.handlers.push_back(handle);
  if (outRef) *outRef = RefOf<EventHandlerRef>(handle);
  return noErr;
}

OSStatus RemoveEventHandler(EventHandlerRef handlerRef) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto it = registry.handlers.find(HandleOf(handlerRef));
  if (it == registry.handlers.end()) return paramErr;
  auto target = registry.targets.find(it->second.target);
  if (target != registry.targets.end()) {
    auto& list = target->second.handlers;
    // Must come before the record is erased below, because it->first is read from that record.
    list.erase(std::remove(list.begin(), list.end(), it->first), list.end());
  }
  registry.handlers.erase(it);
  return noErr;
}

OSStatus AddEventTypesToHandler(EventHandlerRef handlerRef, ItemCount numTypes, const EventTypeSpec* list) {
  if (numTypes > 0 && !list) return paramErr;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto it = registry.handlers.find(HandleOf(handlerRef));
  if (it == registry.handlers.end()) return paramErr;
  // Types are appended without a check for duplicates. A dispatch already under way does not pick
  // up the handler for a newly added type, since its list was collected at the start.
  it->second.types.insert(it->second.types.end(), list, list + numTypes);
  return noErr;
}

OSStatus RemoveEventTypesFromHandler(EventHandlerRef handlerRef, ItemCount numTypes, const EventTypeSpec* list) {
  if (numTypes > 0 && !list) return paramErr;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto it = registry.handlers.find(HandleOf(handlerRef));
  if (it == registry.handlers.end()) return paramErr;
  auto& types = it->second.types;
  // Each pass removes every copy of one type, so duplicates added earlier go together. Types that
  // are not in the list are ignored.
  for (ItemCount i = 0; i < numTypes; ++i)
    types.erase(std::remove_if(types.begin(), types.end(),
                               [&](const EventTypeSpec& t) {
                                 return t.eventClass == list[i].eventClass && t.eventKind == list[i].eventKind;
                               }),
                types.end());
  return noErr;
}

OSStatus CallNextEventHandler(EventHandlerCallRef callRef, EventRef event) {
  if (!callRef || !event) return paramErr;
  // The call reference points at a DispatchState on the stack of SendEventToEventTarget, so it is
  // valid only until that dispatch returns.
  auto* state = reinterpret_cast<DispatchState*>(callRef);
  const OSStatus result = RunChain(*state);
  // Set after the nested run, because RunChain clears the flag before each handler it calls.
  state->consumed = true;
  return result;
}

OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target) {
  if (!event || !target) return paramErr;
  hi::TargetKind kind;
  if (!hi::EventTargetOwner(target, &kind)) return paramErr;
  // Holds the event for the whole dispatch, in case a handler releases the caller's reference.
  RetainEvent(event);
  DispatchState state{event, target, {}};
  // Built before the lock below, since ChainOf takes the registry mutex itself.
  const std::vector<uint32_t> chain = ChainOf(target);
  {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // Takes a snapshot of the matching handlers. One installed during the dispatch does not join
    // it, while one removed is skipped later by RunChain.
    for (uint32_t targetHandle : chain) {
      auto it = registry.targets.find(targetHandle);
      if (it == registry.targets.end()) continue;
      const auto& handlers = it->second.handlers;
      for (auto h = handlers.rbegin(); h != handlers.rend(); ++h) {
        auto record = registry.handlers.find(*h);
        if (record != registry.handlers.end() && Matches(record->second, event)) state.handlers.push_back(*h);
      }
    }
  }
  const OSStatus result = RunChain(state);
  ReleaseEvent(event);
  return result;
}

ItemCount HIInspectCountEventHandlers(EventTargetRef target) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto it = registry.targets.find(HandleOf(target));
  return it == registry.targets.end() ? 0 : it->second.handlers.size();
}
