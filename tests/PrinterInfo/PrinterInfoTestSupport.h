// Helpers of the printer info tests: the pane's bundle, the test servers, a dialog window, the wait for a
// refresh and the answer to the address dialog; TempHome gives them a private HOME.
#pragma once

#include <Carbon/Carbon.h>

#include <string>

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
  PaneWindow() : TestDialogWindow({100, 100, 400, 665}, {10, 20, 210, 545}) {}
};

// Runs the main event loop until the pane's latest refresh has been shown (Refresh enabled again);
// false after ten seconds.
bool WaitForRefresh(PaneWindow const& window);
// The toner bars drawn when the panel's status area is redrawn, as when the window is uncovered.
int TonerBarsRedrawn(WindowRef window, ControlRef statusArea);
// Queues the user's answer to the two-way dialog: erase the `shown` address, type `address`, OK.
void QueueAddressReplacement(std::string const& shown, std::string const& address);
