// libFuzzer target: a job ticket file decoded from arbitrary bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFile.h"
#include "JobTicketReader.h"

// Each input is written to one scratch path kept for the whole process, then decoded; a refusal
// passes as long as it fills the error text.
extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  static fuzzsupport::ScratchPath const file(".ticket");
  if (!file.Write(data, size)) return 0;
  std::vector<pdehost::JobTicketEntry> entries;
  std::string error;
  if (!pdehost::ReadJobTicket(file.Path(), &entries, &error) && error.empty())
    fuzzsupport::Fail("a refused job ticket gives no reason");
  return 0;
}
