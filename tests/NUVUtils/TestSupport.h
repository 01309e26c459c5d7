// Helpers of the toolkit tests: test bundles and the toolkit's own bundle.
#pragma once

#include <PrintCore/PrintCore.h>

#include <string>
#include <vector>

#include "CFRef.h"
#include "CFText.h"
#include "TempDir.h"
#include "TestSession.h"

// Writes a bundle folder `<dir>/<name>.plugin` with an Info.plist for the identifier
// and, when names are given, a PrinterList.plist serving them; returns the bundle path.
std::string MakeBundle(TempDir const& dir, std::string const& name, std::string const& identifier,
                       std::vector<std::string> const& servedNames, std::string const& extraInfo = "");

// A bundle carrying the toolkit's own resources (dialog NIBs, strings), made once per
// process and recorded as the plug-in's bundle.
CFBundleRef ToolkitBundle();
