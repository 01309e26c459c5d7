// libFuzzer target: a print settings file read into a session, written, read into a second
// session and written again; the two writings must be the same bytes.
#include <CoreFoundation/CoreFoundation.h>
#include <PrintCore/PrintCore.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzFile.h"

namespace {

std::string Contents(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A session of its own for each reading, released at the end.
struct FuzzSession {
  PMPrintSession session = nullptr;
  FuzzSession() { PMCreateSession(&session); }
  ~FuzzSession() {
    if (session != nullptr) PMRelease(session);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  static fuzzsupport::ScratchPath const input(".settings/input.plist");
  static std::string const firstPath = input.Root() + "/first.plist", secondPath = input.Root() + "/second.plist";
  static CFURLRef const inputURL = fuzzsupport::CreateURL(input.Path(), false);
  static CFURLRef const firstURL = fuzzsupport::CreateURL(firstPath, false);
  static CFURLRef const secondURL = fuzzsupport::CreateURL(secondPath, false);
  if (!input.Write(data, size)) return 0;

  FuzzSession read;
  if (read.session == nullptr || PMSessionReadTicketsFromFile(read.session, inputURL) != noErr) return 0;
  if (PMSessionWriteTicketsToFile(read.session, firstURL) != noErr) return 0;
  FuzzSession again;
  if (PMSessionReadTicketsFromFile(again.session, firstURL) != noErr)
    fuzzsupport::Fail("print settings we wrote cannot be read back");
  if (PMSessionWriteTicketsToFile(again.session, secondURL) != noErr)
    fuzzsupport::Fail("print settings read back cannot be written again");
  if (Contents(firstPath) != Contents(secondPath)) fuzzsupport::Fail("print settings change on a round trip");
  return 0;
}
