// Helpers of the color pane tests: color PPDs made to order, sessions, the bundle, a dialog window, job tickets.
#pragma once

#include <Carbon/Carbon.h>
#include <PrintCore/PrintCore.h>
#include <kcore/SimulatedServer.h>

#include <string>
#include <utility>
#include <vector>

#include "CFRef.h"
#include "CFText.h"
#include "HeldServerCalls.h"
#include "TempDir.h"
#include "TestDialogWindow.h"
#include "TestSession.h"

// The color bundle's identifier.
extern char const* const kHuevantaBundleID;

// What a color PPD made for a test offers in its roll-down TPHuevanta.
struct ColorShape {
  std::string pcFileName = "NUVHV1.PPD";
  std::vector<std::string> colorModes = {"CMYK", "Grayscale", "Expert"};
  // Pane popups (two options each, "False" and "True" for *NVTrapping) and pane check boxes, by keyword without "*".
  std::vector<std::string> popups = {"NVBrightness", "NVTrapping"};
  std::vector<std::string> booleans = {"NVSeparations"};
  // Expert options (two options each).
  std::vector<std::string> expert = {"NVRGBOverride", "NVSimulation", "NVOutProfile"};
  // Further expert options with their own option keywords, the first the default.
  std::vector<std::pair<std::string, std::vector<std::string>>> expertOptions = {};
  // The special option that has the expert dialog show the server's device links.
  bool deviceLinks = false;
};

// The PPD text of the shape.
std::string MakeColorPPD(ColorShape const& shape);

// The printer the color pane tests print to (the address list names it).
inline constexpr char kColorPrinter[] = "Color Printer";

// The built Huevanta.plugin, opened once and recorded as the plug-in's bundle.
CFBundleRef HuevantaBundle();

// The (site, PostScript) entries of the job ticket the print settings name; its file removed.
std::vector<std::pair<int, std::string>> TakeJobTicket(PMPrintSession session);
// True when the print settings hold the bundle's job ticket key.
bool HasJobTicketKey(PMPrintSession session);

// A dialog window with the print dialog's user pane and its Print button, disposed at scope exit.
class DialogWindow : public TestDialogWindow {
 public:
  DialogWindow() : TestDialogWindow({100, 100, 420, 645}, {0, 10, 200, 535}, {290, 450, 310, 530}) {}
};

// Runs the event loop until the main queue is empty and `done` holds, at most `seconds`; true when it held.
template <typename Done>
bool RunUntil(Done done, double seconds = 10) {
  for (double waited = 0; waited < seconds; waited += 0.01) {
    HIDrainMainEventQueue();
    if (done()) return true;
    RunCurrentEventLoop(0.01);
  }
  HIDrainMainEventQueue();
  return done();
}

// A simulated print server answering to "color.example" with the expert keys of the shape's defaults,
// a delay per call, and an optional failure of one operation; its file removed at scope exit.
class ServerDescription {
 public:
  explicit ServerDescription(int delayMilliseconds = 0, std::string const& failingOperation = "");
  ~ServerDescription();
  ServerDescription(ServerDescription const&) = delete;
  ServerDescription& operator=(ServerDescription const&) = delete;
  std::string const& path() const { return mFile.path(); }

 private:
  TempFile mFile;
};

// The server description text of that delay and failure.
std::string ServerDescriptionText(int delayMilliseconds, std::string const& failingOperation);
