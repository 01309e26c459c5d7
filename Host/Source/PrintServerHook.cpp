// Two-way mode: the simulated print server frameworks read the servers of a description file.
#include "PrintServerHook.h"

#include <kcore/SimulatedServer.h>

#include <cstdlib>

namespace pdehost {

bool AttachPrintServer(const std::string& descriptionPath, std::string* error) {
  // Bundles loaded later read the same variable; the frameworks are shared, so telling them once is enough.
  setenv(KORVELL_SERVER_DESCRIPTIONS_ENV, descriptionPath.c_str(), 1);
  if (kcore_setDescriptionFiles(descriptionPath.c_str()) < 0) {
    *error = "the print server description cannot be read: " + descriptionPath;
    return false;
  }
  return true;
}

}  // namespace pdehost
