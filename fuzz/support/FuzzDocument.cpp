// A control's PostScript for the PPD fuzz targets.
#include "FuzzDocument.h"

#include "FuzzFile.h"
#include "NUVPPD.h"
#include "PPDXControl.h"
#include "PPDXControls.h"

namespace fuzzsupport {

std::vector<unsigned char> PostScriptOf(PPDXControl& control) {
  long const size = control.PostScript(nullptr);
  // A size of zero or less gives an empty vector and skips the fill call, so PostScript is never
  // asked to write into a buffer without room.
  std::vector<unsigned char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
  if (size > 0 && control.PostScript(bytes.data()) != size) Fail("PostScript size and fill disagree");
  return bytes;
}

void AllPostScript(NUVPPD& document) {
  PPDXControls* controls = document.GetControls();
  if (controls == nullptr) return;
  CNTL_TYPE type;
  // The bytes are dropped: the walk is made for the calls themselves and for the size check in
  // PostScriptOf.
  for (PPDXControl* c = controls->First(type); c; c = controls->Next(type)) PostScriptOf(*c);
}

}  // namespace fuzzsupport
