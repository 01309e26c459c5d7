// Helpers of the image shift tests: PPDs made to order, documents, sessions, the pane's bundle, job tickets.
#include "ImageShiftTestSupport.h"

#include <PrintCore/PMHostSupport.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "JobTicket.h"
#include "JobTicketReader.h"
#include "NUVPPD.h"
#include "PPDText.h"
#include "PaneBundles.h"
#include "PaneJobTicket.h"
#include "ShownText.h"

namespace {

// Writes a numeric option with lines that all start with "*%", which a PPD reader unaware of these
// keywords skips as comments. The parenthesis holds minimum, maximum, increment and default in
// that order: with the default shape NVImageFrontX gets (-3600;3600;1;0). The <*name> inside the
// PostScript stands where the chosen number goes.
void RangeOption(std::ostringstream& out, std::string const& name, std::string const& group, long min, long max,
                 long increment, long defaultValue) {
  out << "*%NUVFlags *" << name << ": \"MacIS\"\n"
      << "*%NUVGroup *" << name << ": " << group << "\n"
      << "*%NUVRange *" << name << "/" << name << ": (" << min << ";" << max << ";" << increment << ";" << defaultValue
      << ") \"/" << name << " <*" << name << "> def\"\n\n";
}

// Unlike RangeOption this writes a standard OpenUI block. The default state is copied unchecked,
// so it must be "True" or "False" to name one of the two choices.
void BooleanOption(std::ostringstream& out, std::string const& name, std::string const& group,
                   std::string const& defaultState) {
  out << "*%NUVFlags *" << name << ": \"MacIS\"\n"
      << "*%NUVGroup *" << name << ": " << group << "\n"
      << "*OpenUI *" << name << "/" << name << ": Boolean\n"
      << "*Default" << name << ": " << defaultState << "\n"
      << "*" << name << " True/On: \"/" << name << " true def\"\n"
      << "*" << name << " False/Off: \"/" << name << " false def\"\n"
      << "*CloseUI: *" << name << "\n\n";
}

}  // namespace

// Builds the text from the top down: head, page and scroll pane, then the groups, then the options
// that name those groups. An empty string in the shape drops the part it describes.
std::string MakePPDText(PPDShape const& shape) {
  std::ostringstream out;
  out << PPDHead(shape.pcFileName, "Test Printer") << "\n"
      << "*%NUVPropPage TPMain/Main: \"True\"\n*%NUVGroupName TPScroll/Scroll: \"True\"\n"
      << "*%NUVParent TPScroll/TPMain: \"True|Scrollpane\"\n";
  std::vector<std::string> groups = {shape.frontGroup};
  // With equal names, as in the default shape, the group is declared once and holds all four
  // ranges.
  if (shape.backGroup != shape.frontGroup) groups.push_back(shape.backGroup);
  for (std::string const& group : groups) {
    out << "*%NUVGroupName " << group << "/" << group << ": \"True\"\n"
        << "*%NUVParent " << group << "/TPScroll: \"True|Rolldown\"\n";
  }
  // No parent line is written for this group, so it stays outside TPScroll, and no option here is
  // put in it.
  if (!shape.plainGroup.empty()) out << "*%NUVGroupName " << shape.plainGroup << "/Plain: \"True\"\n";
  out << "\n";
  if (!shape.flagDefault.empty()) BooleanOption(out, "NVImageFlag", shape.frontGroup, shape.flagDefault);
  // The default must be MM, Inches or Points to match a choice below; nothing checks it.
  if (!shape.unitsDefault.empty()) {
    out << "*%NUVFlags *NVImageUnit: \"MacIS\"\n*%NUVGroup *NVImageUnit: " << shape.frontGroup
        << "\n*OpenUI *NVImageUnit/Units: PickOne\n"
        << "*DefaultNVImageUnit: " << shape.unitsDefault << "\n"
        << "*NVImageUnit MM/Millimeters: \"/NVImageUnit (mm) def\"\n"
        << "*NVImageUnit Inches/Inches: \"/NVImageUnit (in) def\"\n"
        << "*NVImageUnit Points/Points: \"/NVImageUnit (pt) def\"\n*CloseUI: *NVImageUnit\n\n";
  }
  if (shape.align) BooleanOption(out, "NVImageAlign", shape.frontGroup, "False");
  // Front X alone takes its own limits, so a test can tell it from the other three. Increment and
  // default are shared by all four, so a default of 0 falls outside a front X range starting at
  // 100.
  RangeOption(out, "NVImageFrontX", shape.frontGroup, shape.frontXMin, shape.frontXMax, shape.increment,
              shape.defaultValue);
  RangeOption(out, "NVImageFrontY", shape.frontGroup, shape.rangeMin, shape.rangeMax, shape.increment,
              shape.defaultValue);
  RangeOption(out, "NVImageBackX", shape.backGroup, shape.rangeMin, shape.rangeMax, shape.increment,
              shape.defaultValue);
  RangeOption(out, "NVImageBackY", shape.backGroup, shape.rangeMin, shape.rangeMax, shape.increment,
              shape.defaultValue);
  return out.str();
}

std::unique_ptr<NUVPPD> ParseDocument(std::string const& path) {
  // The length is in bytes, and the final false marks the path as a file, not a folder.
  auto url = CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(path.c_str()), static_cast<CFIndex>(path.size()), false));
  return std::make_unique<NUVPPD>(url.get(), kParseOrphans | kParseHidden, nullptr);
}

CFBundleRef ImageShiftBundle() { return OpenPaneBundle(kImageShiftPane); }

std::vector<std::pair<int, std::string>> TakeJobTicket(PMPrintSession session) {
  auto entries = TakePaneJobTicket(session, kImageShiftPane.bundleID);
  // Without a newline find gives npos, and substr then keeps the whole text.
  for (auto& entry : entries) entry.second = entry.second.substr(0, entry.second.find('\n'));
  return entries;
}

std::string FieldText(ControlRef control) { return EditText(control); }

void SetFieldText(ControlRef control, std::string const& text) {
  auto string = Str(text.c_str());
  CFStringRef value = string.get();
  // This tag takes the address of a CFStringRef, so the size is that of the reference, not of the
  // text.
  SetControlData(control, kControlEditTextPart, kControlEditTextCFStringTag, sizeof(value), &value);
}
