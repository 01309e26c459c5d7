// Decoding a pane's job ticket file: (injection site, PostScript) pairs in the order they were added.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pdehost {

// One PostScript fragment of a job ticket.
struct JobTicketEntry {
  int32_t site = 0;
  std::string postscript;
};

// Reads the job ticket at path; false with *error when it is missing or not a list of
// alternating site numbers and PostScript data.
bool ReadJobTicket(const std::string& path, std::vector<JobTicketEntry>* entries, std::string* error);

}  // namespace pdehost
