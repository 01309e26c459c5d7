// Core Graphics contexts on QuickDraw ports: transforms, and images recorded on the port.
#include "CGInternals.h"
#include "QDPortInternals.h"

#include <algorithm>
#include <cmath>

// A context draws on its port; user space maps through the transform to the port's
// bottom-up space, whose origin is the bottom-left corner of the port's bounds.
struct CGContext {
  CGrafPtr port = nullptr;
  CGAffineTransform ctm = CGAffineTransformIdentity;
  std::vector<CGAffineTransform> saved;
};

namespace {

short ClampToShort(double value) { return static_cast<short>(std::clamp(std::lround(value), -32768L, 32767L)); }

bool IsUsable(CGContextRef context) { return context != nullptr && qd::IsLivePort(context->port); }

}  // namespace

OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* context) {
  if (context == nullptr) return -50;
  *context = nullptr;
  if (!qd::IsLivePort(port)) return -50;
  auto* made = new CGContext;
  made->port = port;
  *context = made;
  return noErr;
}

OSStatus QDEndCGContext(CGrafPtr, CGContextRef* context) {
  if (context == nullptr || *context == nullptr) return -50;
  delete *context;
  *context = nullptr;
  return noErr;
}

OSStatus SyncCGContextOriginWithPort(CGContextRef context, CGrafPtr port) {
  if (context == nullptr || !qd::IsLivePort(port)) return -50;
  context->port = port;
  context->ctm = CGAffineTransformIdentity;
  return noErr;
}

void CGContextSaveGState(CGContextRef context) {
  if (context != nullptr) context->saved.push_back(context->ctm);
}

void CGContextRestoreGState(CGContextRef context) {
  if (context == nullptr || context->saved.empty()) return;
  context->ctm = context->saved.back();
  context->saved.pop_back();
}

void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty) {
  if (context == nullptr) return;
  context->ctm = CGAffineTransformConcat(CGAffineTransformMake(1, 0, 0, 1, tx, ty), context->ctm);
}

void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy) {
  if (context == nullptr) return;
  context->ctm = CGAffineTransformConcat(CGAffineTransformMake(sx, 0, 0, sy, 0, 0), context->ctm);
}

void CGContextConcatCTM(CGContextRef context, CGAffineTransform t) {
  if (context != nullptr) context->ctm = CGAffineTransformConcat(t, context->ctm);
}

CGAffineTransform CGContextGetCTM(CGContextRef context) {
  return context != nullptr ? context->ctm : CGAffineTransformIdentity;
}

void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image) {
  if (!IsUsable(context) || image == nullptr) return;
  const Rect bounds = context->port->bounds;
  // Map two opposite corners into the port's top-down coordinates.
  const CGPoint p1 = CGPointApplyAffineTransform(rect.origin, context->ctm);
  const CGPoint p2 = CGPointApplyAffineTransform(
      CGPointMake(rect.origin.x + rect.size.width, rect.origin.y + rect.size.height), context->ctm);
  const double left = std::min(p1.x, p2.x) + bounds.left;
  const double right = std::max(p1.x, p2.x) + bounds.left;
  const double top = bounds.bottom - std::max(p1.y, p2.y);
  const double bottom = bounds.bottom - std::min(p1.y, p2.y);

  QDRecordedOp op;
  op.kind = QDOpKind::Image;
  op.rect = Rect{ClampToShort(top), ClampToShort(left), ClampToShort(bottom), ClampToShort(right)};
  op.image = image->pixels;
  op.source = image->source;
  // An image is upright when user space keeps y pointing up; a flipped space draws it upside down.
  op.flipped = (rect.size.height < 0) != (context->ctm.d < 0);
  qd::Record(context->port, std::move(op));
}

void CGContextFlush(CGContextRef) {}

void CGContextSynchronize(CGContextRef) {}

CGrafPtr QDGetContextPort(CGContextRef context) { return IsUsable(context) ? context->port : nullptr; }
