// PaneOverflow: what a pane shows outside the size it reports to the print dialog, which gives it no more.
#include "PaneOverflow.h"

#include "UserScript.h"
#include "VisibleControls.h"

#include <ApplicationServices/QDRecording.h>

#include <algorithm>
#include <set>

namespace pdehost {
namespace {

// Warnings list this many things, then how many more there are.
constexpr size_t kListed = 8;

// Both rectangles must be in the same coordinates. An empty one shows nothing, so it never counts
// as outside. Edges that only touch are inside: with reported.right at 300, a right edge of 300
// fits and 301 does not.
bool Outside(const Rect& bounds, const Rect& reported) {
  if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) return false;
  return bounds.left < reported.left || bounds.top < reported.top || bounds.right > reported.right ||
         bounds.bottom > reported.bottom;
}

// Works on its own copy of the rectangle. With the pane at left 20, a left edge of 15 becomes -5,
// so negative values lie left of or above the pane.
Rect InPane(Rect bounds, const Rect& reported) {
  OffsetRect(&bounds, static_cast<short>(-reported.left), static_cast<short>(-reported.top));
  return bounds;
}

// The kind starts as zero, so a control whose kind cannot be read falls through to the plain
// "control".
const char* KindName(ControlRef control) {
  ControlKind kind = {0, 0};
  GetControlKind(control, &kind);
  switch (kind.kind) {
    case kControlKindPushButton:
      return "button";
    case kControlKindBevelButton:
      return "bevel button";
    case kControlKindCheckBox:
      return "check box";
    case kControlKindRadioButton:
      return "radio button";
    case kControlKindPopupButton:
      return "popup menu";
    case kControlKindStaticText:
      return "static text";
    case kControlKindEditText:
    case kControlKindEditUnicodeText:
      return "text field";
    case kControlKindLittleArrows:
      return "little arrows";
    case kControlKindGroupBox:
      return "group box";
    case kControlKindSeparator:
      return "separator";
    case kControlKindChasingArrows:
      return "chasing arrows";
    case kControlKindPicture:
      return "picture";
    default:
      return "control";
  }
}

bool IsUserPane(ControlRef control) {
  ControlKind kind = {0, 0};
  GetControlKind(control, &kind);
  return kind.kind == kControlKindUserPane;
}

// A visible control that reaches outside, by its kind and ControlID; none for a user pane, which shows only
// what is drawn in it (the port's recording holds that).
bool ControlOutside(ControlRef control, const Rect& reported, Overflow* overflow) {
  if (IsUserPane(control)) return false;
  Rect bounds = {0, 0, 0, 0};
  GetControlBounds(control, &bounds);
  if (!Outside(bounds, reported)) return false;
  ControlID id = {0, 0};
  GetControlID(control, &id);
  overflow->what = std::string(KindName(control)) + " " + (id.signature == 0 ? "0" : FourCharText(id.signature)) + " " +
                   std::to_string(id.id);
  overflow->bounds = InPane(bounds, reported);
  return true;
}

// Gives a line an area, because Outside ignores empty rectangles. A vertical line at h 10 from v
// 20 to 80 with a 1 by 1 pen becomes left 10, top 20, right 11, bottom 81.
Rect OperationBounds(const QDRecordedOp& op) {
  if (op.kind != QDOpKind::Line) return op.rect;
  // Rect fields run top, left, bottom, right, so each v comes before its h.
  Rect bounds = {std::min(op.from.v, op.to.v), std::min(op.from.h, op.to.h), std::max(op.from.v, op.to.v),
                 std::max(op.from.h, op.to.h)};
  // The pen hangs to the right of and below the path, so only those two edges move.
  bounds.right = static_cast<short>(bounds.right + std::max<short>(op.penSize.h, 1));
  bounds.bottom = static_cast<short>(bounds.bottom + std::max<short>(op.penSize.v, 1));
  return bounds;
}

const char* OperationName(QDOpKind kind) {
  switch (kind) {
    case QDOpKind::EraseRect:
      return "erase";
    case QDOpKind::PaintRect:
      return "paint";
    case QDOpKind::FrameRect:
      return "frame";
    case QDOpKind::Line:
      return "line";
    case QDOpKind::PaintPoly:
    case QDOpKind::FramePoly:
      return "polygon";
    case QDOpKind::Text:
      return "text";
    case QDOpKind::Image:
      return "picture";
  }
  // Reached only by a kind that has no case above.
  return "drawing";
}

std::string Where(const Rect& r) {
  return std::to_string(r.left) + ", " + std::to_string(r.top) + " to " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom);
}

}  // namespace

std::vector<Overflow> DrawnOutside(WindowRef window, ControlRef userPane, const Rect& reported,
                                   const std::vector<std::pair<size_t, size_t>>& dialogDrawing) {
  std::vector<Overflow> outside;
  if (window == nullptr) return outside;

  // Stays in window coordinates until the loop ends; empty means no drawing has been found outside
  // yet.
  Rect extent = {0, 0, 0, 0};
  std::set<std::string> kinds;
  std::string names;
  const std::vector<QDRecordedOp>& recording = QDGetRecording(GetWindowPort(window));
  for (size_t i = 0; i < recording.size(); ++i) {
    // Indexes count from the start of this same recording, and a range {3, 5} skips operations 3
    // and 4.
    const bool dialogs =
        std::any_of(dialogDrawing.begin(), dialogDrawing.end(),
                    [i](const std::pair<size_t, size_t>& range) { return i >= range.first && i < range.second; });
    if (dialogs) continue;
    const QDRecordedOp& op = recording[i];
    const Rect bounds = OperationBounds(op);
    if (!Outside(bounds, reported)) continue;
    // The first rectangle is copied, not joined, so the all-zero start value cannot pull the
    // extent towards the window's origin.
    if (EmptyRect(&extent)) {
      extent = bounds;
    } else {
      UnionRect(&extent, &bounds, &extent);
    }
    // A name is added only on its first insertion, so erase, paint, erase reads "erase, paint".
    if (kinds.insert(OperationName(op.kind)).second)
      names += (names.empty() ? "" : ", ") + std::string(OperationName(op.kind));
  }
  if (!EmptyRect(&extent)) outside.push_back(Overflow{"drawing: " + names, InPane(extent, reported)});
  // A hidden user pane adds no controls, but drawing found above is still reported.
  if (userPane != nullptr && IsControlVisible(userPane)) {
    ForEachVisibleControl(userPane, [&](ControlRef control) {
      Overflow overflow;
      if (ControlOutside(control, reported, &overflow)) outside.push_back(overflow);
    });
  }
  return outside;
}

void WarnDrawnOutside(const std::vector<Overflow>& outside, const Rect& reported, std::ostream& err) {
  if (outside.empty()) return;
  // Starts as the pane itself at 0, 0, since the overflow bounds are in pane coordinates. For a
  // 300 x 200 pane and a control reaching right to 340, the result is 0, 0 to 340, 200.
  Rect reach = {0, 0, static_cast<short>(reported.bottom - reported.top),
                static_cast<short>(reported.right - reported.left)};
  for (const Overflow& o : outside) UnionRect(&reach, &o.bounds, &reach);
  err << "pdehost: the pane shows things outside the " << (reported.right - reported.left) << " x "
      << (reported.bottom - reported.top) << " points it reports, which is all the print dialog gives it (it reaches "
      << Where(reach) << "):\n";
  // With 11 entries, 8 are listed and "and 3 more" follows; the reach above covers all 11.
  for (size_t i = 0; i < outside.size() && i < kListed; ++i) {
    err << "  " << outside[i].what << " at " << Where(outside[i].bounds) << "\n";
  }
  if (outside.size() > kListed) err << "  and " << (outside.size() - kListed) << " more\n";
}

}  // namespace pdehost
