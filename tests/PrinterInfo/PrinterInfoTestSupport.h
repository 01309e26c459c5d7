// Helpers of the printer info tests: the pane's bundle, the test servers, a dialog window, the wait for a
// refresh and the answer to the address dialog; TempHome gives them a private HOME.
#pragma once

#include <ApplicationServices/QDRecording.h>
#include <Carbon/Carbon.h>

#include <cstddef>
#include <string>
#include <vector>

#include "ShownText.h"
#include "TempHome.h"
#include "TestDialogWindow.h"
#include "TestSupport.h"

// The built PrinterInfo.plugin, opened once and recorded as the plug-in's bundle.
CFBundleRef PrinterInfoBundle();
// A new reference to the bundle's "PDEProject" NIB (caller disposes), or null.
IBNibRef PrinterInfoNib();
// Points the simulated print server frameworks at tests/fixtures/printer_info/servers.plist and
// long_names.plist (trays whose names are too long for their rows).
void UseTestServers();
// The path of a printer info fixture.
std::string Fixture(char const* name);

// A shown dialog window with the print dialog's 525 x 200 user pane, disposed at scope exit.
class PaneWindow : public TestDialogWindow {
 public:
  // Where the window puts the print dialog's user pane: the 525 x 200 points the pane reports.
  static constexpr Rect kReportedPane = {10, 20, 210, 545};
  PaneWindow() : TestDialogWindow({100, 100, 400, 665}, kReportedPane) {}
};

// Whether `inner` lies within `outer`, edges included.
bool Inside(Rect const& inner, Rect const& outer);

// Runs the main event loop until the pane's latest refresh has been shown (Refresh enabled again);
// false after ten seconds.
bool WaitForRefresh(PaneWindow const& window);
// The toner bars drawn when the panel's status area is redrawn, as when the window is uncovered.
int TonerBarsRedrawn(WindowRef window, ControlRef statusArea);
// Queues the user's answer to the two-way dialog: erase the `shown` address, type `address`, OK.
void QueueAddressReplacement(std::string const& shown, std::string const& address);
// Where a recorded operation draws: its rectangle, or for a line the pixels from one end to the other.
Rect DrawnBounds(QDRecordedOp const& op);
// The drawing recorded before `from` (anything but an erase) that no erase recorded from `from` on covers
// whole: what stays on the window of the earlier drawing.
std::vector<QDRecordedOp> LeftDrawn(std::vector<QDRecordedOp> const& ops, std::size_t from);
