// Helpers of the PPD fuzz targets: a control's PostScript, asked for the way the job ticket does.
#pragma once

#include <vector>

class NUVPPD;
class PPDXControl;

namespace fuzzsupport {

// The control's PostScript: size query, then fill into a buffer of that size; stops the run when
// the two disagree.
std::vector<unsigned char> PostScriptOf(PPDXControl& control);
// Asks every control of the document for its PostScript.
void AllPostScript(NUVPPD& document);

}  // namespace fuzzsupport
