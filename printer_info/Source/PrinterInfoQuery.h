// The printer info pane's server query: one connection, read into a status of its own.
#pragma once

#include <string>

#include "PrinterStatus.h"

class ProgressHandler;
class StopSignal;

// Connects to the print server at `address` and reads its first device's messages, trays and
// colorants; reports code 8 once connected. Runs on the refresh worker; offline, with the failure's kind,
// when unreachable and when a read got no answer (said on standard error). Once `stop` is raised the call
// under way ends and no further server call is made; sessions and connection are closed, and what the
// query returns is incomplete.
PrinterStatus QueryParvanel(std::string const& address, ProgressHandler* progress, StopSignal const* stop = nullptr);
