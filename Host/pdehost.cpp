// pdehost: the stand-in print dialog's command line.
#include "PrintDialogRun.h"
#include "UserScript.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <string>

namespace {

// Turns the command line into RunOptions and a UserScript, then hands both to RunPrintDialog,
// whose result becomes the exit status. Arguments are read from left to right, and the first one
// that can't be used ends the program with a message and the usage text. The script is loaded only
// after the required paths are known to be present, and it is parsed in full before the dialog run
// starts, so a bad line stops the program before any step is carried out.
const char kUsage[] =
    "usage: pdehost --bundle PANE.plugin --ppd PRINTER.ppd [--settings FILE.plist]\n"
    "               [--orientation portrait|landscape|reverse-portrait|reverse-landscape]\n"
    "               [--server DESCRIPTION] [--printer NAME] [--device-uri URI]\n"
    "               [--script FILE|-] [--render FILE.png] [--keep-ticket]\n";

// The match is exact and case-sensitive. On an unknown name *orientation is left as it was, and
// main turns the false into a usage error.
bool Orientation(const std::string& text, PMOrientation* orientation) {
  struct Named {
    const char* name;
    PMOrientation value;
  } const kNamed[] = {{"portrait", kPMPortrait},
                      {"landscape", kPMLandscape},
                      {"reverse-portrait", kPMReversePortrait},
                      {"reverse-landscape", kPMReverseLandscape}};
  for (const Named& named : kNamed) {
    if (text == named.name) {
      *orientation = named.value;
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) fails the write that meets it, which the run then reports (a full disk);
  // its signal would end the run at once, saying nothing and leaving the file half written.
  std::signal(SIGXFSZ, SIG_IGN);
  pdehost::RunOptions options;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::cout << kUsage;
      return pdehost::kRunOK;
    }
    // This flag takes no value, so it must be handled before the check below, which would
    // otherwise reject it as the last argument.
    if (option == "--keep-ticket") {
      options.keepTicket = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::cerr << "pdehost: " << option << " needs a value\n" << kUsage;
      return pdehost::kRunUsage;
    }
    // The increment consumes the value, so the loop's own ++i moves to the next option. The value
    // is taken as it stands, even if it starts with dashes: "--printer --keep-ticket" names the
    // printer "--keep-ticket" and sets no flag. A repeated option keeps its last value.
    const std::string value = argv[++i];
    if (option == "--bundle") {
      options.bundlePath = value;
    } else if (option == "--ppd") {
      options.ppdPath = value;
    } else if (option == "--settings") {
      options.settingsPath = value;
    } else if (option == "--orientation") {
      if (!Orientation(value, &options.orientation)) {
        std::cerr << "pdehost: unknown orientation " << value << "\n" << kUsage;
        return pdehost::kRunUsage;
      }
    } else if (option == "--server") {
      options.serverDescription = value;
    } else if (option == "--printer") {
      options.printerName = value;
    } else if (option == "--device-uri") {
      options.deviceURI = value;
    } else if (option == "--script") {
      scriptPath = value;
    } else if (option == "--render") {
      options.renderPath = value;
    } else {
      std::cerr << "pdehost: unknown option " << option << "\n" << kUsage;
      return pdehost::kRunUsage;
    }
  }
  // An option given with an empty value counts as missing here.
  if (options.bundlePath.empty() || options.ppdPath.empty()) {
    std::cerr << "pdehost: --bundle and --ppd are required\n" << kUsage;
    return pdehost::kRunUsage;
  }
  pdehost::UserScript script;
  std::string error;
  // Without --script the script stays empty and the dialog still runs, with no steps.
  if (!scriptPath.empty() && !pdehost::LoadUserScript(scriptPath, &script, &error)) {
    std::cerr << "pdehost: " << error << "\n";
    return pdehost::kRunBadScript;
  }
  return pdehost::RunPrintDialog(options, script, std::cout, std::cerr);
}
