// PaneOverflow: what a pane shows outside the size it reports to the print dialog, which gives it no more.
#pragma once
#include <Carbon/Carbon.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace pdehost {

// One thing the pane shows that reaches outside its reported size.
struct Overflow {
  // A visible control ("static text 0 139") or the pane's drawing on the window ("drawing: erase, paint").
  std::string what;
  // Where it lies, in the pane's own coordinates (from its top left).
  Rect bounds;
};

// The visible controls in the user pane, and the drawing recorded on the window's port, that reach outside
// `reported`, the pane's reported size at its place in the window (window coordinates). The drawing is one
// entry: the extent of every operation that reaches outside, but for the dialog's own (`dialogDrawing`,
// [first, end) ranges of the recording).
std::vector<Overflow> DrawnOutside(WindowRef window, ControlRef userPane, const Rect& reported,
                                   const std::vector<std::pair<size_t, size_t>>& dialogDrawing = {});

// Writes the warning for what reaches outside to err; nothing when nothing does.
void WarnDrawnOutside(const std::vector<Overflow>& outside, const Rect& reported, std::ostream& err);

}  // namespace pdehost
