// Helpers of the color pane tests: color PPDs made to order, sessions, the bundle, a dialog window, job tickets.
#include "HuevantaPaneSupport.h"

#include <PrintCore/PMHostSupport.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "JobTicket.h"
#include "JobTicketReader.h"
#include "PPDText.h"
#include "PaneBundles.h"
#include "PaneJobTicket.h"

// Writes the made-to-order inputs of the color pane tests as text and reads back the job ticket a
// pane leaves in the print settings. A ColorShape becomes PPD text, which a test saves to a file
// and opens a session on; a delay and a failing operation become the property list that describes
// the simulated server. The job ticket helpers and the bundle opener both go by kColorPane, so the
// key looked up carries the identifier of the bundle opened.
char const* const kHuevantaBundleID = kColorPane.bundleID;

namespace {

// The first option becomes the default, so `options` must hold at least one. The group line puts
// the option in TPHuevanta. Each choice is titled with keyword and option, as in "NVSimulation A",
// which the view tests compare with menu texts.
void PickOne(std::ostringstream& out, std::string const& name, std::vector<std::string> const& options) {
  out << "*%NUVFlags *" << name << ": \"Setup\"\n*%NUVGroup *" << name << ": TPHuevanta\n"
      << "*OpenUI *" << name << "/" << name << ": PickOne\n*Default" << name << ": " << options.front() << "\n";
  for (std::string const& option : options) {
    out << "*" << name << " " << option << "/" << name << " " << option << ": \"userdict /" << name << " (" << option
        << ") put\"\n";
  }
  out << "*CloseUI: *" << name << "\n\n";
}

}  // namespace

std::string MakeColorPPD(ColorShape const& shape) {
  std::ostringstream out;
  out << PPDHead(shape.pcFileName, "Color Test Printer") << "\n"
      << "*%NUVPropPage NVPPTelvaPrint/Color: \"True\"\n*%NUVGroupName TPScroll/Scroll: \"True\"\n"
      << "*%NUVGroupName TPHuevanta/Color: \"True\"\n"
      << "*%NUVParent TPScroll/NVPPTelvaPrint: \"True|Scrollpane\"\n"
      << "*%NUVParent TPHuevanta/TPScroll: \"True|Rolldown\"\n\n";
  // Order counts: in the default shape CMYK is item 1 and Grayscale item 2, the numbers the print
  // mode tests expect from the popup.
  PickOne(out, "NVColorMode", shape.colorModes);
  for (std::string const& popup : shape.popups) {
    PickOne(
        out, popup,
        popup == "NVTrapping" ? std::vector<std::string>{"False", "True"} : std::vector<std::string>{"Low", "High"});
  }
  // Written out here because the PostScript value is a bare true or false, where PickOne puts a
  // string such as (Low). Every check box starts off.
  for (std::string const& name : shape.booleans) {
    out << "*%NUVFlags *" << name << ": \"Setup\"\n*%NUVGroup *" << name << ": TPHuevanta\n"
        << "*OpenUI *" << name << "/" << name << ": Boolean\n*Default" << name << ": False\n"
        << "*" << name << " True/On: \"userdict /" << name << " true put\"\n"
        << "*" << name << " False/Off: \"userdict /" << name << " false put\"\n*CloseUI: *" << name << "\n\n";
  }
  for (std::string const& name : shape.expert) PickOne(out, name, {"A", "B"});
  for (auto const& [name, options] : shape.expertOptions) PickOne(out, name, options);
  if (shape.deviceLinks) out << "*%NUVSpecialOption *DeviceLink: True\n";
  return out.str();
}

CFBundleRef HuevantaBundle() { return OpenPaneBundle(kColorPane); }

// Tells only that a path is stored under "NUV.PSData." plus the bundle identifier, not that its
// file exists: the tests store "/tmp/none" and still get true.
bool HasJobTicketKey(PMPrintSession session) {
  PrintSettingsTicket settings(session);
  CFStringRef path = nullptr;
  return settings.Get(Str(("NUV.PSData." + std::string(kHuevantaBundleID)).c_str()).get(), path) == noErr &&
         path != nullptr;
}

std::vector<std::pair<int, std::string>> TakeJobTicket(PMPrintSession session) {
  return TakePaneJobTicket(session, kHuevantaBundleID);
}

std::string ServerDescriptionText(int delayMilliseconds, std::string const& failingOperation) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict><key>Servers</key><array><dict>\n"
      << "<key>Hosts</key><array><string>color.example</string></array>\n"
      << "<key>DelayMilliseconds</key><integer>" << delayMilliseconds << "</integer>\n";
  // The operation name goes into the XML unescaped. An empty name leaves the Failures dictionary
  // out.
  if (!failingOperation.empty()) {
    out << "<key>Failures</key><dict><key>" << failingOperation << "</key><integer>-1</integer></dict>\n";
  }
  // Both color defaults differ from the PPD's: the server says B for *NVSimulation, a default PPD
  // says A. The Update test replaces the exact text of the ADOBE default, so a change to its
  // spelling or spacing here breaks that test.
  out << "<key>Features</key><array><dict><key>Name</key><string>Huevanta</string><key>Value</key>"
      << "<string>1</string></dict></array>\n"
      << "<key>Localization</key><dict><key>DefaultLocale</key><string>en_US</string>"
      << "<key>Locales</key><array/><key>DefaultEncoding</key><string>MacRoman</string>"
      << "<key>Encodings</key><array/><key>Strings</key><dict><key>en_US</key><dict><key>NoContext</key><dict>"
      << "<key>*NVSimulation</key><string>Press Simulation</string></dict></dict></dict></dict>\n"
      << "<key>Devices</key><array><dict><key>PrettyName</key><string>Color Press</string>\n"
      << "<key>ColorDefaults</key><array>\n"
      << "<dict><key>Key</key><string>*NVRGBOverride</string><key>Default</key><string>ADOBE</string>"
      << "<key>Values</key><array><string>SRGB</string><string>ADOBE</string></array></dict>\n"
      << "<dict><key>Key</key><string>*NVSimulation</string><key>Default</key><string>B</string>"
      << "<key>Values</key><array><string>A</string><string>B</string></array></dict>\n"
      << "</array></dict></array>\n</dict></array></dict>\n</plist>\n";
  return out.str();
}

// Only writes the file; the simulated server reads it once the test hands path() to
// kcore_setDescriptionFiles.
ServerDescription::ServerDescription(int delayMilliseconds, std::string const& failingOperation)
    : mFile("server.plist", ServerDescriptionText(delayMilliseconds, failingOperation)) {}

ServerDescription::~ServerDescription() = default;
