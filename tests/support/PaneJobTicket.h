// The job ticket a pane wrote into a session's print settings, read and then removed as the print filter would.
#pragma once

#include <PrintCore/PrintCore.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "CFText.h"
#include "JobTicket.h"
#include "JobTicketReader.h"

// The (site, PostScript) entries of the ticket recorded for bundleID; none when there is no ticket.
inline std::vector<std::pair<int, std::string>> TakePaneJobTicket(PMPrintSession session, std::string const& bundleID) {
  std::vector<std::pair<int, std::string>> result;
  PrintSettingsTicket settings(session);
  CFStringRef path = nullptr;
  if (settings.Get(Str("NUV.PSData." + bundleID).get(), path) != noErr) return result;
  std::vector<pdehost::JobTicketEntry> entries;
  std::string error;
  std::string const file = Text(path, kCFStringEncodingUTF8);
  if (pdehost::ReadJobTicket(file, &entries, &error)) {
    for (auto const& entry : entries) result.emplace_back(entry.site, entry.postscript);
  }
  std::remove(file.c_str());
  return result;
}
