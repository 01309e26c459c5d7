// QuickDraw rectangle and point arithmetic.
#include <ApplicationServices/QuickDraw.h>

#include <algorithm>

namespace {

// Does plain arithmetic on rectangles and points, without touching a port. A rectangle includes
// its top and left edges but not its bottom and right, and it is empty when either extent is zero
// or negative; IsEmpty holds that rule for InsetRect, SectRect and EmptyRect. Null arguments make
// the setters do nothing and the tests return false, except that EmptyRect counts null as empty.
bool IsEmpty(const Rect& r) { return r.bottom <= r.top || r.right <= r.left; }

}  // namespace

void SetRect(Rect* r, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  if (r == nullptr) return;
  r->left = left;
  r->top = top;
  r->right = right;
  r->bottom = bottom;
}

void InsetRect(Rect* r, SInt16 dh, SInt16 dv) {
  if (r == nullptr) return;
  r->left = static_cast<SInt16>(r->left + dh);
  r->right = static_cast<SInt16>(r->right - dh);
  r->top = static_cast<SInt16>(r->top + dv);
  r->bottom = static_cast<SInt16>(r->bottom - dv);
  // An inset that uses up either extent collapses to all zeros: insetting 0..10 by 5 gives 5..5,
  // which is empty.
  if (IsEmpty(*r)) *r = Rect{0, 0, 0, 0};
}

void OffsetRect(Rect* r, SInt16 dh, SInt16 dv) {
  if (r == nullptr) return;
  r->left = static_cast<SInt16>(r->left + dh);
  r->right = static_cast<SInt16>(r->right + dh);
  r->top = static_cast<SInt16>(r->top + dv);
  r->bottom = static_cast<SInt16>(r->bottom + dv);
}

void UnionRect(const Rect* a, const Rect* b, Rect* dst) {
  if (a == nullptr || b == nullptr || dst == nullptr) return;
  // Built in a local, so dst may be the same rectangle as a or b.
  Rect u;
  u.top = std::min(a->top, b->top);
  u.left = std::min(a->left, b->left);
  u.bottom = std::max(a->bottom, b->bottom);
  u.right = std::max(a->right, b->right);
  *dst = u;
}

Boolean SectRect(const Rect* a, const Rect* b, Rect* dst) {
  if (a == nullptr || b == nullptr || dst == nullptr) return false;
  Rect s;
  s.top = std::max(a->top, b->top);
  s.left = std::max(a->left, b->left);
  s.bottom = std::min(a->bottom, b->bottom);
  s.right = std::min(a->right, b->right);
  // Rectangles that merely share an edge do not intersect: 0..10 and 10..20 give 10..10.
  if (IsEmpty(s)) {
    *dst = Rect{0, 0, 0, 0};
    return false;
  }
  *dst = s;
  return true;
}

Boolean PtInRect(Point pt, const Rect* r) {
  if (r == nullptr) return false;
  return pt.h >= r->left && pt.h < r->right && pt.v >= r->top && pt.v < r->bottom;
}

Boolean EqualRect(const Rect* a, const Rect* b) {
  if (a == nullptr || b == nullptr) return false;
  return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right;
}

Boolean EmptyRect(const Rect* r) { return r == nullptr || IsEmpty(*r); }

void SetPt(Point* pt, SInt16 h, SInt16 v) {
  if (pt == nullptr) return;
  pt->h = h;
  pt->v = v;
}
