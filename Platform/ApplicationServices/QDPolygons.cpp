// QuickDraw polygons: outlines built with MoveTo and LineTo, then painted or framed.
#include "QDPortInternals.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace {

// Live polygons, so a stale or twice-killed handle is ignored rather than freed again.
struct PolyRegistry {
  std::mutex lock;
  std::unordered_set<OpaquePolyHandle*> polys;
};

PolyRegistry& Polys() {
  // Allocated once and never deleted, so polygon calls made during static destruction still find a
  // registry.
  static PolyRegistry* registry = new PolyRegistry;
  return *registry;
}

bool IsLivePoly(PolyHandle poly) {
  PolyRegistry& r = Polys();
  std::lock_guard<std::mutex> guard(r.lock);
  return poly != nullptr && r.polys.count(poly) != 0;
}

// Grows a box from the first point. Points (v 10, h 20) and (v 30, h 5) give top 10, left 5,
// bottom 30, right 20.
Rect Bounds(const std::vector<Point>& points) {
  if (points.empty()) return Rect{0, 0, 0, 0};
  Rect r{points[0].v, points[0].h, points[0].v, points[0].h};
  for (const Point& p : points) {
    r.top = std::min(r.top, p.v);
    r.left = std::min(r.left, p.h);
    r.bottom = std::max(r.bottom, p.v);
    r.right = std::max(r.right, p.h);
  }
  return r;
}

void RecordPoly(QDOpKind kind, PolyHandle poly) {
  CGrafPtr port = qd::CurrentPort();
  if (port == nullptr || !IsLivePoly(poly) || poly->points.size() < 2) return;
  QDRecordedOp op;
  op.kind = kind;
  // The op gets its own copy of the points, so the recording stays valid after KillPoly frees the
  // polygon.
  op.points = poly->points;
  op.rect = Bounds(poly->points);
  qd::Record(port, std::move(op));
}

}  // namespace

PolyHandle OpenPoly(void) {
  CGrafPtr port = qd::CurrentPort();
  if (port == nullptr) return nullptr;
  auto poly = std::make_unique<OpaquePolyHandle>();
  PolyHandle raw = poly.release();
  {
    PolyRegistry& r = Polys();
    std::lock_guard<std::mutex> guard(r.lock);
    r.polys.insert(raw);
  }
  raw->owner = port;
  // From here DrawLineTo and MoveTo feed this polygon, until ClosePoly or KillPoly clears the
  // pointer.
  port->openPoly = raw;
  return raw;
}

void ClosePoly(void) {
  // Only detaches the outline from the port. The polygon stays registered and usable until
  // KillPoly.
  if (CGrafPtr port = qd::CurrentPort()) port->openPoly = nullptr;
}

void PaintPoly(PolyHandle poly) { RecordPoly(QDOpKind::PaintPoly, poly); }

void FramePoly(PolyHandle poly) { RecordPoly(QDOpKind::FramePoly, poly); }

void KillPoly(PolyHandle poly) {
  {
    PolyRegistry& r = Polys();
    std::lock_guard<std::mutex> guard(r.lock);
    // Erasing under the lock decides who frees: a second call for the same handle erases nothing
    // and returns before the delete.
    if (poly == nullptr || r.polys.erase(poly) == 0) return;
  }
  // The owner may have been disposed already, so it is checked before being read. Clearing
  // openPoly keeps later lines from writing into freed memory.
  if (qd::IsLivePort(poly->owner) && poly->owner->openPoly == poly) poly->owner->openPoly = nullptr;
  delete poly;
}
