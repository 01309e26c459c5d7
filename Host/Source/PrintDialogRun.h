// One run of the stand-in print dialog: a pane driven through its life cycle and a user's script.
#pragma once
#include "PaneExtension.h"
#include "UserScript.h"

#include <PrintCore/PrintCore.h>

#include <functional>
#include <ostream>
#include <string>

namespace pdehost {

// What a run is given.
struct RunOptions {
  std::string bundlePath;         // the pane's .plugin folder
  std::string ppdPath;            // the printer's PPD file
  std::string settingsPath;       // print settings kept between runs (optional)
  std::string serverDescription;  // print server description for two-way mode (optional)
  std::string printerName = "NUV Printer";
  std::string deviceURI;  // default: lpd://localhost/print
  PMOrientation orientation = kPMPortrait;
  std::string renderPath;   // picture of the pane (optional)
  bool keepTicket = false;  // leave the job ticket files in place instead of consuming them
  // Called with the dialog window once the pane has committed (Sync(false) succeeded), before it is
  // terminated: what the pane's controls show as the dialog closes (optional; tests read the fields).
  std::function<void(WindowRef)> committed;
};

// Exit statuses of a run.
enum RunStatus {
  kRunOK = 0,
  kRunUsage = 1,
  kRunBadScript = 2,
  kRunBadBundle = 3,
  kRunBadPPD = 4,
  kRunBadServer = 5,
  kRunPaneFailed = 6,
  kRunBadSettings = 7,
  kRunCancelled = 8
};

// The report's line about the pane, from what GetAPIVersion and Prologue told: "Pane: <title> (<user option
// kind>), creator <code>, interface <major>.<minor>, at most <width> x <height>".
std::string PaneLine(const PaneIdentity& identity, const PMPDEAPIVersion& version);

// Runs the dialog: Retain, GetAPIVersion, Prologue, Initialize, Open, the script, Close, Sync,
// GetSummaryText, Terminate, Release; writes the report to out and problems to err; returns a RunStatus.
int RunPrintDialog(const RunOptions& options, const UserScript& script, std::ostream& out, std::ostream& err);

}  // namespace pdehost
