// Parsing the printer's PPD with the PPD model, as the panes do, to show what the parse recorded.
#include "PPDCheck.h"

#include <CoreServices/CoreServices.h>

#include <fstream>

#include "CFRef.h"
#include "HostFiles.h"
#include "NUVPPD.h"
#include "PPDXErrors.h"

namespace pdehost {
namespace {

// The bundle's resource file made current for a scope; the one current before comes back after.
class BundleResources {
 public:
  explicit BundleResources(CFBundleRef bundle) : bundle_(bundle), saved_(CurResFile()) {
    if (bundle_ != nullptr) map_ = CFBundleOpenBundleResourceMap(bundle_);
    if (map_ != -1) UseResFile(map_);
  }
  ~BundleResources() {
    if (map_ != -1) CFBundleCloseBundleResourceMap(bundle_, map_);
    if (saved_ != -1) UseResFile(saved_);
  }
  BundleResources(const BundleResources&) = delete;
  BundleResources& operator=(const BundleResources&) = delete;

 private:
  CFBundleRef bundle_;
  ResFileRefNum saved_;
  CFBundleRefNum map_ = -1;
};

// Whether the file holds nothing but blank space (or nothing at all): the parse then finds no first line to
// judge. False when it cannot be read.
bool OnlyBlankSpace(const std::string& path, bool* empty) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  *empty = true;
  char c = 0;
  while (file.get(c)) {
    *empty = false;
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return file.eof();
}

}  // namespace

PPDCheck CheckPPD(const std::string& ppdPath, CFBundleRef bundle) {
  PPDCheck check;
  auto url = CFRef<CFURLRef>::Adopt(
      CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(ppdPath.c_str()),
                                              static_cast<CFIndex>(ppdPath.size()), false));
  if (!url) return check;
  BundleResources resources(bundle);
  // Without a list of served names the document parses any file.
  NUVPPD document(url.get(), kParseOrphans | kParseHidden, nullptr);
  check.isPPD = true;
  PPDXErrors* errors = document.GetErrors();
  for (PPDXErrorObj* error = errors != nullptr ? errors->First() : nullptr; error != nullptr; error = errors->Next()) {
    PPDParseError entry;
    entry.code = error->Code();
    entry.fatal = error->IsFatal();
    if (*error == kPPDXErrNotPPD43) check.isPPD = false;
    if (error->Keyword() != nullptr) entry.keyword = error->Keyword();
    if (error->Description() != nullptr) entry.description = error->Description();
    check.errors.push_back(entry);
  }
  const char* const kFirstLine = "*PPD-Adobe: \"4.3\"";
  bool empty = false;
  if (!check.isPPD) {
    check.notPPD = std::string("it does not begin with ") + kFirstLine;
  } else if (OnlyBlankSpace(ppdPath, &empty)) {
    check.isPPD = false;
    check.notPPD = std::string(empty ? "it is empty" : "it holds only blank space") +
                   ", where a PPD file begins with " + kFirstLine;
  }
  return check;
}

void PrintPPDErrors(const PPDCheck& check, std::ostream& out) {
  if (check.errors.empty()) return;
  out << "PPD errors:\n";
  for (const PPDParseError& error : check.errors) {
    out << "  error " << error.code << (error.fatal ? " (fatal)" : "");
    if (!error.keyword.empty()) out << ", " << PrintableLine(error.keyword);
    out << ": " << (error.description.empty() ? "(the bundle has no text for it)" : PrintableLine(error.description))
        << "\n";
  }
}

}  // namespace pdehost
