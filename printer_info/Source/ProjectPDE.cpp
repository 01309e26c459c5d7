// ProjectPDE: the printer info pane on the shared pane life cycle, and its Open that lifts the dialog.
#include "ProjectPDE.h"

#include <memory>
#include <new>

namespace {

constexpr UInt32 kPaneWidth = 525;
constexpr UInt32 kPaneHeight = 200;
// Open moves a dialog window up until its content top would reach this.
constexpr short kLowestContentTop = 60;
constexpr short kWindowStep = 4;

}  // namespace

ProjectPDE::ProjectPDE() : PDEPane(kPaneWidth, kPaneHeight, ResourceMap::kOpen) {}

// Allocation failure and a data object that is not OK both return false before SetData; the
// unique_ptr frees the rejected object.
bool ProjectPDE::MakeData(PMPrintSession session, NUVJobTicket&) {
  std::unique_ptr<PDEData> data(new (std::nothrow) PDEData(session, Document(), this));
  if (!data || !data->IsOK()) return false;
  SetData(std::move(data));
  return true;
}

UI_Panel* ProjectPDE::MakeView() { return new (std::nothrow) UI_Panel(Nib(), ParentUserPane(), PaneData()); }

// The flag is ignored: a view is made on every call, and a null from MakeView's non-throwing new
// becomes false here.
bool ProjectPDE::BindView(bool) {
  ReplaceView(nullptr);
  ReplaceView(MakeView());
  return PaneView() != nullptr;
}

OSStatus ProjectPDE::CommitChanges(NUVJobTicket& jobTicket, PrintSettingsTicket&, CFStringRef) {
  return PaneData() != nullptr ? PaneData()->OutPostscriptData(jobTicket) : static_cast<OSStatus>(noErr);
}

OSStatus ProjectPDE::StatusWithoutDocument(OSStatus, OSStatus) const { return noErr; }

void ProjectPDE::MoveWindowUp(WindowRef window) {
  if (window == nullptr) return;
  Rect content{};
  if (GetWindowBounds(window, kWindowContentRgn, &content) != noErr) return;
  // With a content top of 100 the window steps through 99, 95 and so on to 63, since 59 fails the
  // test; from 61 or higher up the screen it stays put. The false leaves its front-to-back order
  // alone.
  for (int top = content.top - 1; top > kLowestContentTop; top -= kWindowStep) {
    MoveWindow(window, content.left, static_cast<short>(top), false);
  }
}

OSStatus ProjectPDE::Open() {
  ControlRef userPane = ParentUserPane();
  WindowRef window = userPane != nullptr ? GetControlOwner(userPane) : nullptr;
  WindowRef sheetParent = nullptr;
  // The error is the test: the call fails for a window that is not a sheet, and only such a window
  // is moved.
  if (window != nullptr && GetSheetWindowParent(window, &sheetParent) != noErr) MoveWindowUp(window);
  return PDEPaneBase::Open();
}
