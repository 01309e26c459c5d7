// Carbon events: reference-counted records of class, kind, time, attributes and typed parameters.
#include "HIObjects.h"

#include <algorithm>
#include <cstring>

namespace {

// Builds, shares and reads event records whose parameters sit in a list keyed by name. CreateEvent
// and CopyEvent hand out new records, and the ReleaseEvent call that drops the last reference
// frees one. SetEventParameter stores raw bytes with a type tag and keeps one entry per name.
// GetEventParameter returns those bytes, or passes them through a signed 64-bit value when the
// caller wants another integer type. Nothing here locks the parameter list, so threads that share
// an event must coordinate their changes.
EventParam* FindParam(EventRef event, EventParamName name) {
  for (EventParam& param : event->params)
    if (param.name == name) return &param;
  return nullptr;
}

bool IsIntegerType(EventParamType type) {
  return type == typeSInt32 || type == typeUInt32 || type == typeSInt16 || type == typeUInt16 || type == typeSInt64 ||
         type == typeBoolean;
}

// Reads a stored integer of any width as a signed 64-bit value.
int64_t StoredInteger(const EventParam& param) {
  // The byte count picks the width and the type tag picks only the sign: bytes FF FF FF FF read as
  // 4294967295 under typeUInt32 and as -1 under typeSInt32.
  const auto& b = param.bytes;
  switch (b.size()) {
    case 1:
      return static_cast<int8_t>(b[0]);
    case 2: {
      int16_t v;
      std::memcpy(&v, b.data(), 2);
      return param.type == typeUInt16 ? static_cast<uint16_t>(v) : v;
    }
    case 4: {
      int32_t v;
      std::memcpy(&v, b.data(), 4);
      return param.type == typeUInt32 ? static_cast<uint32_t>(v) : v;
    }
    case 8: {
      int64_t v;
      std::memcpy(&v, b.data(), 8);
      return v;
    }
    // SetEventParameter does not compare size with type, so an integer type can be stored with
    // another length; such a value reads as 0.
    default:
      return 0;
  }
}

// Zero doubles as the answer for a type that is no integer, and GetEventParameter then refuses the
// conversion.
size_t IntegerWidth(EventParamType type) {
  switch (type) {
    case typeSInt16:
    case typeUInt16:
      return 2;
    case typeSInt32:
    case typeUInt32:
      return 4;
    case typeSInt64:
      return 8;
    case typeBoolean:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

// A UPP here is the routine pointer itself, so disposing of one has nothing to free.
EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr userRoutine) { return userRoutine; }
void DisposeEventHandlerUPP(EventHandlerUPP) {}
EventLoopTimerUPP NewEventLoopTimerUPP(EventLoopTimerProcPtr userRoutine) { return userRoutine; }
void DisposeEventLoopTimerUPP(EventLoopTimerUPP) {}

OSStatus CreateEvent(CFAllocatorRef, UInt32 eventClass, UInt32 eventKind, EventTime when, EventAttributes flags,
                     EventRef* outEvent) {
  if (!outEvent) return paramErr;
  EventRef event = new OpaqueEventRef;
  event->eventClass = eventClass;
  event->eventKind = eventKind;
  // A time of 0 means now. SetEventTime, by contrast, stores 0 as given.
  event->time = when == 0 ? hi::ClockNow() : when;
  event->attributes = flags;
  *outEvent = event;
  return noErr;
}

// The reference count is not carried over: the copy is released on its own, and it owns a separate
// parameter list.
EventRef CopyEvent(EventRef event) {
  if (!event) return nullptr;
  EventRef copy = new OpaqueEventRef;
  copy->eventClass = event->eventClass;
  copy->eventKind = event->eventKind;
  copy->time = event->time;
  copy->attributes = event->attributes;
  copy->params = event->params;
  return copy;
}

EventRef RetainEvent(EventRef event) {
  // Relaxed order is enough because the caller already holds a reference, so the record cannot
  // vanish during the increment.
  if (event) event->refCount.fetch_add(1, std::memory_order_relaxed);
  return event;
}

void ReleaseEvent(EventRef event) {
  // fetch_sub returns the count before the decrement, so 1 marks the last owner. The
  // acquire-release order makes other owners' earlier writes visible before the delete.
  if (event && event->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete event;
}

ItemCount GetEventRetainCount(EventRef event) { return event ? event->refCount.load() : 0; }

OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, ByteCount size, const void* data) {
  if (!event || (size > 0 && !data)) return paramErr;
  // The bytes are copied before the list is touched, so data may point into the very parameter
  // being replaced.
  std::vector<uint8_t> bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  // The name alone is the key: setting it again with another type replaces both type and bytes in
  // place.
  if (EventParam* param = FindParam(event, name)) {
    param->type = type;
    param->bytes = std::move(bytes);
  } else {
    event->params.push_back(EventParam{name, type, std::move(bytes)});
  }
  return noErr;
}

OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* outActualType, ByteCount bufferSize, ByteCount* outActualSize,
                           void* outData) {
  if (!event) return paramErr;
  const EventParam* param = FindParam(event, name);
  if (!param) return eventParameterNotFoundErr;
  const bool sameType = desiredType == typeWildCard || desiredType == param->type;
  if (!sameType) {
    // Integers convert between widths and signs, as the platform's coercion does.
    const size_t width = IntegerWidth(desiredType);
    if (!IsIntegerType(param->type) || width == 0) return errAECoercionFail;
    const int64_t value = StoredInteger(*param);
    uint8_t converted[8] = {};
    if (width == 1) {
      // Boolean tests the whole value instead of narrowing it: 256 gives 1, where keeping the low
      // byte would give 0.
      const uint8_t v = value != 0;
      std::memcpy(converted, &v, 1);
    }
    if (width == 2) {
      const int16_t v = static_cast<int16_t>(value);
      std::memcpy(converted, &v, 2);
    }
    if (width == 4) {
      const int32_t v = static_cast<int32_t>(value);
      std::memcpy(converted, &v, 4);
    }
    if (width == 8) std::memcpy(converted, &value, 8);
    if (outActualType) *outActualType = desiredType;
    // The full width is reported even when bufferSize is smaller and the copy is cut short, so
    // callers detect truncation by comparing the two.
    if (outActualSize) *outActualSize = width;
    if (outData) std::memcpy(outData, converted, std::min<size_t>(width, bufferSize));
    return noErr;
  }
  if (outActualType) *outActualType = param->type;
  if (outActualSize) *outActualSize = param->bytes.size();
  // With a null outData the call still reports type and size, which lets a caller size its buffer
  // first.
  if (outData && !param->bytes.empty())
    std::memcpy(outData, param->bytes.data(), std::min<size_t>(param->bytes.size(), bufferSize));
  return noErr;
}

OSStatus RemoveEventParameter(EventRef event, EventParamName name) {
  if (!event) return paramErr;
  auto it =
      std::find_if(event->params.begin(), event->params.end(), [name](const EventParam& p) { return p.name == name; });
  if (it == event->params.end()) return eventParameterNotFoundErr;
  event->params.erase(it);
  return noErr;
}

UInt32 GetEventClass(EventRef event) { return event ? event->eventClass : 0; }
UInt32 GetEventKind(EventRef event) { return event ? event->eventKind : 0; }
EventTime GetEventTime(EventRef event) { return event ? event->time : 0; }

OSStatus SetEventTime(EventRef event, EventTime when) {
  if (!event) return paramErr;
  event->time = when;
  return noErr;
}

EventTime GetCurrentEventTime(void) { return hi::ClockNow(); }
