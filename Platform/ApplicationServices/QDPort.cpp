// QuickDraw ports: creation, the current port, bounds and the recording kept on each.
#include "QDPortInternals.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// Ports live once per process; the registry guards against stale port pointers.
struct PortRegistry {
  // Guards the map and the current pointer, not the contents of a port. It is not recursive, so
  // IsLivePort and CurrentPort must not be called while it is held.
  std::mutex lock;
  std::unordered_map<OpaqueGrafPtr*, std::unique_ptr<OpaqueGrafPtr>> ports;
  CGrafPtr current = nullptr;
};

PortRegistry& Registry() {
  static PortRegistry* registry = new PortRegistry;  // outlives every static destructor that draws
  return *registry;
}

const std::vector<QDRecordedOp>& EmptyRecording() {
  // Static because QDGetRecording returns a reference, which must outlive the call.
  static const std::vector<QDRecordedOp> empty;
  return empty;
}

}  // namespace

namespace qd {

bool IsLivePort(CGrafPtr port) {
  if (port == nullptr) return false;
  PortRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.ports.count(port) != 0;
}

CGrafPtr CurrentPort() {
  PortRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  // SetPort stores its argument unchecked, so the pointer is looked up in the map here on each
  // read. A pointer that is not registered reads as null.
  return r.current != nullptr && r.ports.count(r.current) != 0 ? r.current : nullptr;
}

// Overwrites whatever pen size, colors and brush the op carried. It tests only for null, so
// callers establish that the port is live.
void Record(CGrafPtr port, QDRecordedOp op) {
  if (port == nullptr) return;
  op.penSize = port->penSize;
  op.foreColor = port->foreColor;
  op.backColor = port->backColor;
  op.themeBrush = port->themeBrush;
  port->ops.push_back(std::move(op));
}

int16_t EffectiveTextSize(const OpaqueGrafPtr& port) { return port.textSize > 0 ? port.textSize : 12; }

}  // namespace qd

CGrafPtr CreateNewPort(void) {
  auto port = std::make_unique<OpaqueGrafPtr>();
  CGrafPtr raw = port.get();
  PortRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  // The key is the address of the object that the value owns, which lets a bare pointer be looked
  // up without dereferencing it.
  r.ports.emplace(raw, std::move(port));
  return raw;
}

void DisposePort(CGrafPtr port) {
  // Declared before the guard, so it is destroyed after it: the port is freed once the lock has
  // been released.
  std::unique_ptr<OpaqueGrafPtr> doomed;
  PortRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.ports.find(port);
  if (it == r.ports.end()) return;
  doomed = std::move(it->second);
  r.ports.erase(it);
  if (r.current == port) r.current = nullptr;
}

Boolean IsValidPort(CGrafPtr port) { return qd::IsLivePort(port); }

void GetPort(GrafPtr* port) {
  if (port != nullptr) *port = qd::CurrentPort();
}

void SetPort(GrafPtr port) {
  PortRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.current = port;
}

Rect* GetPortBounds(CGrafPtr port, Rect* rect) {
  // A null rect returns null, while a port that is not live yields an all-zero rectangle.
  if (rect == nullptr) return nullptr;
  *rect = qd::IsLivePort(port) ? port->bounds : Rect{0, 0, 0, 0};
  return rect;
}

void SetPortBounds(CGrafPtr port, const Rect* rect) {
  if (rect != nullptr && qd::IsLivePort(port)) port->bounds = *rect;
}

void GetGWorld(CGrafPtr* port, GDHandle* gdh) {
  if (port != nullptr) *port = qd::CurrentPort();
  // There are no devices behind ports here, so the handle is always null, and SetGWorld ignores
  // the one it is given.
  if (gdh != nullptr) *gdh = nullptr;
}

void SetGWorld(CGrafPtr port, GDHandle) { SetPort(port); }

void QDFlushPortBuffer(CGrafPtr, void*) {}

// The reference is to the port's own list: later drawing changes it, and disposing the port ends
// its life.
const std::vector<QDRecordedOp>& QDGetRecording(CGrafPtr port) {
  return qd::IsLivePort(port) ? port->ops : EmptyRecording();
}

void QDClearRecording(CGrafPtr port) {
  if (qd::IsLivePort(port)) port->ops.clear();
}

bool QDRecordOp(CGrafPtr port, QDRecordedOp op) {
  if (!qd::IsLivePort(port)) return false;
  qd::Record(port, std::move(op));
  return true;
}

// Unlike QDRecordOp, keeps the colors and brush already in the op and takes only the pen size from
// the port.
bool QDRecordOpWithColors(CGrafPtr port, QDRecordedOp op) {
  if (!qd::IsLivePort(port)) return false;
  op.penSize = port->penSize;
  port->ops.push_back(std::move(op));
  return true;
}

bool QDGetPortColors(CGrafPtr port, RGBColor* fore, RGBColor* back, int16_t* themeBrush) {
  if (!qd::IsLivePort(port)) return false;
  if (fore != nullptr) *fore = port->foreColor;
  if (back != nullptr) *back = port->backColor;
  if (themeBrush != nullptr) *themeBrush = port->themeBrush;
  return true;
}
