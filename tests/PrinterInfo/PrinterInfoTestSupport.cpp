// Helpers of the printer info tests: the pane's bundle, the test servers, a dialog window, the wait for a
// refresh and the answer to the address dialog.
#include "PrinterInfoTestSupport.h"

#include <ApplicationServices/QDRecording.h>
#include <Carbon/ScriptedUser.h>
#include <kcore/SimulatedServer.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "PaneBundles.h"

// Works on the pane from outside: it queues input for it, waits on its controls and sifts the
// QuickDraw operations recorded for its window. The NIB is looked up through the bundle opened
// here, and the server descriptions through the fixture path. LeftDrawn relies on DrawnBounds and
// Inside to decide which earlier drawing survives.
CFBundleRef PrinterInfoBundle() { return OpenPaneBundle(kPrinterInfoPane); }

IBNibRef PrinterInfoNib() {
  IBNibRef nib = nullptr;
  if (CreateNibReferenceWithCFBundle(PrinterInfoBundle(), CFSTR("PDEProject"), &nib) != noErr) return nullptr;
  return nib;
}

std::string Fixture(char const* name) { return std::string(NUV_FIXTURES_DIR "/printer_info/") + name; }

void UseTestServers() {
  kcore_setDescriptionFiles((Fixture("servers.plist") + ":" + Fixture("long_names.plist")).c_str());
}

bool WaitForRefresh(PaneWindow const& window) {
  // If the window has no such control, the loop still drains events until the deadline and then
  // returns false.
  ControlRef refresh = window.Control('cUpd', 1000);
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    HIDrainMainEventQueue();
    if (refresh != nullptr && IsControlEnabled(refresh)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

int TonerBarsRedrawn(WindowRef window, ControlRef statusArea) {
  CGrafPtr port = GetWindowPort(window);
  // Limits the count to this one redraw; whatever the port had recorded before is lost to the
  // caller.
  QDClearRecording(port);
  Draw1Control(statusArea);
  std::vector<QDRecordedOp> const ops = QDGetRecording(port);
  return static_cast<int>(std::count_if(ops.begin(), ops.end(), [](QDRecordedOp const& op) {
    // Width tells the bars apart: toner bars are framed 15 wide, tray bars 70.
    return op.kind == QDOpKind::FrameRect && op.rect.right - op.rect.left == 15;
  }));
}

void QueueAddressReplacement(std::string const& shown, std::string const& address) {
  ScriptedUser::DialogAnswer answer;
  ScriptedUser::Action type;
  type.kind = ScriptedUser::Action::kType;
  type.control = ControlID{'paed', 0};
  // push_back copies the action, so the text set further down reaches only the second typing.
  answer.actions.push_back(type);
  ScriptedUser::Action erase;
  erase.kind = ScriptedUser::Action::kPressKey;
  erase.charCode = 8;  // backspace
  // One backspace per byte, 13 for "plain.example", so `shown` must be ASCII.
  answer.actions.insert(answer.actions.end(), shown.size(), erase);
  type.text = address;
  answer.actions.push_back(type);
  ScriptedUser::Action ok;
  ok.kind = ScriptedUser::Action::kClickCommand;
  ok.command = kHICommandOK;
  answer.actions.push_back(ok);
  ScriptedUser::QueueDialogAnswer(answer);
}

bool Inside(Rect const& inner, Rect const& outer) {
  return inner.top >= outer.top && inner.left >= outer.left && inner.bottom <= outer.bottom &&
         inner.right <= outer.right;
}

Rect DrawnBounds(QDRecordedOp const& op) {
  if (op.kind != QDOpKind::Line) return op.rect;
  // The pen hangs below and right of its point: a 1 x 1 pen from h 20 to h 30 at v 10 gives {10,
  // 20, 11, 31}.
  return Rect{std::min(op.from.v, op.to.v), std::min(op.from.h, op.to.h),
              static_cast<SInt16>(std::max(op.from.v, op.to.v) + std::max<SInt16>(op.penSize.v, 1)),
              static_cast<SInt16>(std::max(op.from.h, op.to.h) + std::max<SInt16>(op.penSize.h, 1))};
}

std::vector<QDRecordedOp> LeftDrawn(std::vector<QDRecordedOp> const& ops, std::size_t from) {
  std::vector<QDRecordedOp> left;
  // Keeps the iterator below in range; past the end, no later erase exists and all earlier drawing
  // counts as left.
  from = std::min(from, ops.size());
  for (std::size_t i = 0; i < from; ++i) {
    if (ops[i].kind == QDOpKind::EraseRect) continue;
    Rect const drawn = DrawnBounds(ops[i]);
    // One erase must cover the operation alone; two that each cover half leave it listed.
    bool const erased =
        std::any_of(ops.begin() + static_cast<std::ptrdiff_t>(from), ops.end(),
                    [&](QDRecordedOp const& op) { return op.kind == QDOpKind::EraseRect && Inside(drawn, op.rect); });
    if (!erased) left.push_back(ops[i]);
  }
  return left;
}
