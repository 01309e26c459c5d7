// Helpers of the image shift tests: PPDs made to order, documents, sessions, the pane's bundle, job tickets.
#pragma once

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CFRef.h"
#include "CFText.h"
#include "TempDir.h"
#include "TestDialogWindow.h"
#include "TestSession.h"

class NUVPPD;

// What a PPD made for a test offers.
struct PPDShape {
  std::string pcFileName = "NUVIS1.PPD";
  std::string frontGroup = "TPImageShift";   // roll-down of the two front ranges
  std::string backGroup = "TPImageShift";    // roll-down of the two back ranges
  std::string flagDefault = "True";          // *NVImageFlag default; empty: no flag
  std::string unitsDefault = "Inches";       // *NVImageUnit default; empty: no units option
  bool align = true;                         // *NVImageAlign present
  std::string plainGroup;                    // a plain (not roll-down) group of this name, empty: none
  long frontXMin = -3600, frontXMax = 3600;  // front X range in hundredths of a point
  long rangeMin = -3600, rangeMax = 3600;    // the other three ranges
  long increment = 1;
  long defaultValue = 0;
};

// The PPD text of the shape.
std::string MakePPDText(PPDShape const& shape);

// The document parsed from a PPD file (whatever its *PCFileName).
std::unique_ptr<NUVPPD> ParseDocument(std::string const& path);

// The built ImageShift.plugin, opened once and recorded as the plug-in's bundle.
CFBundleRef ImageShiftBundle();

// The (site, first line of the PostScript) pairs of the job ticket the print settings name; its file removed.
std::vector<std::pair<int, std::string>> TakeJobTicket(PMPrintSession session);

// A dialog window with the print dialog's user pane and default button, disposed at scope exit.
class DialogWindow : public TestDialogWindow {
 public:
  DialogWindow() : TestDialogWindow({100, 100, 300, 645}, {0, 10, 200, 535}, {170, 450, 190, 530}) {}
  using TestDialogWindow::Control;
  // The pane's control with the 'ImSh' ID, or null.
  ControlRef Control(SInt32 id) const { return Control('ImSh', id); }
};

// The text of an edit or static text control.
std::string FieldText(ControlRef control);
// Replaces an edit text's text, as if the user had selected all and typed it.
void SetFieldText(ControlRef control, std::string const& text);
