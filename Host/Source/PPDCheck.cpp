// Parsing the printer's PPD with the PPD model, as the panes do, to show what the parse recorded.
#include "PPDCheck.h"

#include <CoreServices/CoreServices.h>

#include "CFRef.h"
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
  return check;
}

void PrintPPDErrors(const PPDCheck& check, std::ostream& out) {
  if (check.errors.empty()) return;
  out << "PPD errors:\n";
  for (const PPDParseError& error : check.errors) {
    out << "  error " << error.code << (error.fatal ? " (fatal)" : "");
    if (!error.keyword.empty()) out << ", " << error.keyword;
    out << ": " << (error.description.empty() ? "(the bundle has no text for it)" : error.description) << "\n";
  }
}

}  // namespace pdehost
