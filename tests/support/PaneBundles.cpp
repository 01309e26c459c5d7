// The pane bundles the build makes, as the tests know them.
#include "PaneBundles.h"

#include <map>
#include <sstream>

#include "BundleAt.h"
#include "PDEBundle.h"
#include "PaneExtension.h"
#include "PrintDialogRun.h"

// Finds, opens and checks the built pane bundles. OpenPaneBundle and SaysWhoItIs both start from
// BundlePath, but the first keeps a CFBundle for code in the test's own process, while the second
// loads the bundle through pdehost::PaneExtension and compares what its Prologue tells with
// PaneReportLine.
std::string BundlePath(PaneBundle const& pane) {
  return std::string(NUV_BINARY_DIR "/Bundles/") + pane.name + ".plugin";
}

CFBundleRef OpenPaneBundle(PaneBundle const& pane) {
  // Kept to the end of the process, as a loaded bundle is.
  static std::map<std::string, CFBundleRef> opened;
  auto found = opened.find(pane.name);
  // A failed open is kept too: the null stays in the map under this name and is not tried again.
  if (found == opened.end()) found = opened.emplace(pane.name, CreateBundleAt(BundlePath(pane))).first;
  // Done on cached bundles as well, since another pane's bundle may have been recorded in between.
  PDEBundle::InitBundle(found->second);
  return found->second;
}

std::string PaneReportLine(PaneBundle const& pane) {
  std::ostringstream line;
  line << "Pane: " << pane.title << " (" << pane.bundleID << "), creator " << pane.creator
       << ", interface 1.0, at most " << pane.width << " x " << pane.height;
  return line.str();
}

::testing::AssertionResult SaysWhoItIs(PaneBundle const& pane) {
  pdehost::PaneExtension extension;
  std::string error;
  if (!extension.Load(BundlePath(pane), &error)) return ::testing::AssertionFailure() << error;
  // The dialog's own opening calls, in its order.
  PMPDEAPIVersion version = {0, 0, 0, 0};
  pdehost::PaneIdentity identity;
  OSStatus status = extension.Retain();
  // Each call runs only after the one before returned noErr, so status ends as the first failure.
  if (status == noErr) status = extension.GetAPIVersion(&version);
  if (status == noErr) status = extension.Prologue(&identity);
  if (status != noErr) return ::testing::AssertionFailure() << pane.name << " refused to start: " << status;
  std::string const told = pdehost::PaneLine(identity, version);
  if (told != PaneReportLine(pane))
    return ::testing::AssertionFailure() << "told \"" << told << "\", not \"" << PaneReportLine(pane) << "\"";
  return ::testing::AssertionSuccess() << told;
}
