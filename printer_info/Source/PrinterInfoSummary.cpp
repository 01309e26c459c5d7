// The printer info pane's summary lines, made from the status the pane holds.
#include "PrinterInfoSummary.h"

#include <cstdio>
#include <string>

#include "CFRef.h"
#include "PDEBundle.h"

namespace {

void AppendUTF8(CFMutableStringRef string, std::string const& text) {
  CFStringAppendCString(string, text.c_str(), kCFStringEncodingUTF8);
}

}  // namespace

bool PrepareSummary(PrinterStatus const& status, CFMutableStringRef title, CFMutableStringRef value, int line) {
  if (title == nullptr || value == nullptr || line < 0) return false;
  if (line == 0) {
    if (status.tonerCount < 1) return false;
    auto heading = CFRef<CFStringRef>::Adopt(PDEBundle::GetLocalizedCFString(CFSTR("Toner Levels")));
    CFStringAppend(title, heading ? heading.get() : CFSTR("N/F"));
    for (int32_t k = 0; k < status.tonerCount; ++k) {
      PDE_TonerInfo const& toner = status.toners[static_cast<std::size_t>(k)];
      AppendUTF8(value, toner.GetTonerName());
      char level[32];
      // A level the server could not tell reads as in the pane, not as a negative percentage.
      if (toner.GetLevel() < 0)
        std::snprintf(level, sizeof(level), " ???");
      else
        std::snprintf(level, sizeof(level), " %d%%", static_cast<int>(toner.GetLevel()));
      AppendUTF8(value, level);
      if (k + 1 < status.tonerCount) AppendUTF8(value, ", ");
    }
    return true;
  }
  if (line > status.trayCount) return false;
  PDE_TrayInfo const& tray = status.trays[static_cast<std::size_t>(line - 1)];
  AppendUTF8(title, tray.GetTrayName() + " (" + tray.GetMediaName() + ")");
  char level[32];
  std::snprintf(level, sizeof(level), " %d%%", static_cast<int>(tray.GetLevel()));
  AppendUTF8(value, level);
  return true;
}
