// AddressListAlerts: tells the user what a save of the printer address list did that they must know.
#pragma once

#include <Carbon/Carbon.h>

class NUVKorvellPrinterPList;

// After a pane stored an address or a two-way flag (`saved` its outcome): an alert over `parent`, and a
// line in the log (standard error), when the save failed or kept a copy of a file that held no list.
// Nothing is shown when all went well; saves that keep failing for one reason are told once.
void ReportAddressListSave(NUVKorvellPrinterPList* list, bool saved, WindowRef parent);
