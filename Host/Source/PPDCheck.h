// What the PPD model's parse makes of the printer's PPD, told before the pane's report: a file that is
// not a PPD, and every error the parse records, with the pane bundle's text for it.
#pragma once
#include <CoreFoundation/CoreFoundation.h>

#include <ostream>
#include <string>
#include <vector>

namespace pdehost {

// One error the parse recorded.
struct PPDParseError {
  int code = 0;
  bool fatal = false;
  std::string keyword;      // "" when the error concerns none
  std::string description;  // the bundle's text; "" when it has none
};

// The outcome of parsing a PPD file.
struct PPDCheck {
  bool isPPD = false;  // it begins with *PPD-Adobe: "4.3"
  std::string notPPD;  // why it is no PPD file, when it is not
  std::vector<PPDParseError> errors;
};

// Parses the PPD as the panes do (orphans and hidden options kept), whatever printer names it carries,
// with the bundle's resource file current so that the error texts are the bundle's.
PPDCheck CheckPPD(const std::string& ppdPath, CFBundleRef bundle);

// Writes the recorded errors, one a line, under "PPD errors:"; nothing when there are none.
void PrintPPDErrors(const PPDCheck& check, std::ostream& out);

}  // namespace pdehost
