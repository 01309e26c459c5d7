// The printer info pane's summary lines, made from the status the pane holds.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include "PrinterStatus.h"

// Fills the summary line `line` of the status: 0 the toner levels, n the tray n; false when there is no
// such line (line 0 without colorants included).
bool PrepareSummary(PrinterStatus const& status, CFMutableStringRef title, CFMutableStringRef value, int line);
