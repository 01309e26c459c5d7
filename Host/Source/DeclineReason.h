// Why a pane declined the printer, told from Initialize's status and the bundle's list of served PPDs.
#pragma once
#include <PrintCore/PrintCore.h>

#include <string>

namespace pdehost {

// True when the bundle's PrinterList.plist names the PPD's *PCFileName; *name receives the PPD's
// name ("" when it has none). False also when either file cannot be read.
bool BundleServesPPD(const std::string& bundlePath, const std::string& ppdPath, std::string* name);

// The report line for an Initialize that did not build the pane.
std::string DeclineReason(OSStatus status, const std::string& bundlePath, const std::string& ppdPath);

}  // namespace pdehost
