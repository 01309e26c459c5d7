// The printer info pane's server query: one connection, read into a status of its own.
#pragma once

#include <string>

#include "PrinterStatus.h"

class ProgressHandler;
class StopSignal;

// Connects to the print server at `address` and reads its first device's messages, trays and
// colorants; reports code 8 once connected. Runs on the refresh worker; offline when unreachable. Once
// `stop` is raised no further server call is made: what was read by then is returned, sessions closed.
PrinterStatus QueryParvanel(std::string const& address, ProgressHandler* progress, StopSignal const* stop = nullptr);
