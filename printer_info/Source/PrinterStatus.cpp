// PrinterStatus: the bounded lists of trays and colorants of one query.
#include "PrinterStatus.h"

bool PrinterStatus::AddTray(PDE_TrayInfo tray) {
  if (trayCount >= kMaxTrays) return false;
  trays[static_cast<std::size_t>(trayCount++)] = std::move(tray);
  return true;
}

bool PrinterStatus::AddToner(PDE_TonerInfo toner) {
  if (tonerCount >= kMaxToners) return false;
  toners[static_cast<std::size_t>(tonerCount++)] = std::move(toner);
  return true;
}
