// The print server of two-way mode: the one place where the host tells the server frameworks about it.
#pragma once
#include <string>

namespace pdehost {

// Makes the servers of a description file known to the print server frameworks the panes link
// (the simulated servers here); false with *error when the file cannot be read.
bool AttachPrintServer(const std::string& descriptionPath, std::string* error);

}  // namespace pdehost
