// libFuzzer target: the print server client driven through a simulated server whose description
// holds arbitrary bytes, as the two two-way panes drive it. The printer info pane's status query is
// drawn into a view of the pane's own window; the color pane's expert list is built from the
// server's color settings against a color PPD. Every text the server gave is cut to fit its label.
// The run stops when a bar is drawn for a level outside 0 to 100 %, a cut text is wider than its
// label's budget or is not the text's beginning, or the client leaves framework memory, connections
// or sessions behind.
#include <ApplicationServices/QDRecording.h>
#include <Carbon/Carbon.h>
#include <CoreFoundation/CoreFoundation.h>
#include <arpa/inet.h>
#include <kcore/SimulatedServer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CFRef.h"
#include "FuzzBundle.h"
#include "FuzzFile.h"
#include "ExpertColorFeatures.h"
#include "LabelText.h"
#include "HuevantaBIDIItemList.h"
#include "HuevantaItem.h"
#include "NUVPPD.h"
#include "PDEBundle.h"
#include "PDEIdentity.h"
#include "PrinterInfoQuery.h"
#include "PrinterInfoSummary.h"
#include "UTF8Text.h"
#include "UI_PrinterInfo.h"

namespace {

using fuzzsupport::Fail;

// The color pane's narrowest popup in the expert dialog: the width its option names are shown in.
constexpr SInt16 kColorPopupWidth = 160;
constexpr UniChar kEllipsis = 0x2026;
// Option names read from one item, and lines and blocks read from a list, at most: a popup holds
// far fewer.
constexpr int kMaxOptionNames = 200;
// Options of each side tried for device links, at most.
constexpr long kMaxLinkOptions = 12;

// The printer info bundle (identity, NIB, strings and pictures) made once, and its window's NIB.
IBNibRef PaneNib() {
  static fuzzsupport::ScratchPath const folder(".client/PrinterInfo.plugin");
  static IBNibRef const nib = [] {
    std::string const source = NUV_SOURCE_DIR;
    CFBundleRef bundle = fuzzsupport::CreateScratchBundle(folder.Path(), GetPDEBundleIdentity().bundleID,
                                                          {"NUVPI1.PPD"}, {source + "/printer_info/Resources"});
    PDEBundle::InitBundle(bundle);
    IBNibRef made = nullptr;
    if (CreateNibReferenceWithCFBundle(bundle, CFSTR("PDEProject"), &made) != noErr) Fail("the pane's NIB is missing");
    return made;
  }();
  return nib;
}

// The hosts the description's first server answers to, in order.
std::vector<std::string> FirstServerHosts(uint8_t const* data, std::size_t size) {
  std::vector<std::string> hosts;
  auto root = CFRef<CFPropertyListRef>::Adopt(fuzzsupport::CreatePropertyList(data, size));
  if (!root || CFGetTypeID(root.get()) != CFDictionaryGetTypeID()) return hosts;
  auto servers = CFDictionaryGetValue(static_cast<CFDictionaryRef>(root.get()), CFSTR("Servers"));
  if (servers == nullptr || CFGetTypeID(servers) != CFArrayGetTypeID() ||
      CFArrayGetCount(static_cast<CFArrayRef>(servers)) < 1)
    return hosts;
  auto server = CFArrayGetValueAtIndex(static_cast<CFArrayRef>(servers), 0);
  if (CFGetTypeID(server) != CFDictionaryGetTypeID()) return hosts;
  auto list = CFDictionaryGetValue(static_cast<CFDictionaryRef>(server), CFSTR("Hosts"));
  if (list == nullptr || CFGetTypeID(list) != CFArrayGetTypeID()) return hosts;
  for (CFIndex i = 0; i < CFArrayGetCount(static_cast<CFArrayRef>(list)); ++i) {
    auto host = CFArrayGetValueAtIndex(static_cast<CFArrayRef>(list), i);
    if (CFGetTypeID(host) == CFStringGetTypeID()) hosts.push_back(UTF8Of(static_cast<CFStringRef>(host)));
  }
  return hosts;
}

std::u16string UnitsOf(CFStringRef text) {
  std::u16string units(static_cast<std::size_t>(CFStringGetLength(text)), u'\0');
  if (!units.empty()) {
    CFStringGetCharacters(text, CFRangeMake(0, CFStringGetLength(text)), reinterpret_cast<UniChar*>(units.data()));
  }
  return units;
}

SInt16 WidthOf(CFStringRef text) {
  Point bounds{0, 0};
  SInt16 baseline = 0;
  if (GetThemeTextDimensions(text, kThemeSmallSystemFont, kThemeStateActive, false, &bounds, &baseline) != noErr)
    Fail("a text cannot be measured");
  return bounds.h;
}

// Cuts the text to `budget` pixels as the panes cut a label's text, and checks the cut: it fits, and
// it is the text itself when that fitted, else the text's beginning and an ellipsis (or nothing).
void CheckCut(CFStringRef text, SInt16 budget) {
  if (text == nullptr) return;
  auto cut = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutableCopy(kCFAllocatorDefault, 0, text));
  Boolean truncated = false;
  if (TruncateThemeText(cut.get(), kThemeSmallSystemFont, kThemeStateActive, budget, truncEnd, &truncated) != noErr)
    Fail("a text cannot be cut to its label");
  std::u16string const whole = UnitsOf(text);
  std::u16string const part = UnitsOf(cut.get());
  if (!part.empty() && WidthOf(cut.get()) > budget) Fail("a cut text is wider than its label's budget");
  if (!truncated) {
    if (part != whole) Fail("a text that fits its label was changed");
    return;
  }
  if (part.empty()) return;
  if (part.back() != kEllipsis || whole.compare(0, part.size() - 1, part, 0, part.size() - 1) != 0)
    Fail("a cut text is not the text's beginning and an ellipsis");
}

void CheckCut(std::string const& utf8, SInt16 budget) { CheckCut(CFStringOfUTF8(utf8).get(), budget); }

SInt16 WidthOfControl(WindowRef window, OSType signature, SInt32 id) {
  ControlID const controlID{signature, id};
  ControlRef control = nullptr;
  if (GetControlByID(window, &controlID, &control) != noErr) Fail("a control of the pane's window is missing");
  Rect bounds{};
  GetControlBounds(control, &bounds);
  return static_cast<SInt16>(bounds.right - bounds.left);
}

CFRef<CFStringRef> LabelText(WindowRef window, SInt32 id) {
  ControlID const controlID{0, id};
  ControlRef control = nullptr;
  CFStringRef text = nullptr;
  if (GetControlByID(window, &controlID, &control) != noErr ||
      GetControlData(control, kControlEntireControl, kControlStaticTextCFStringTag, sizeof(text), &text, nullptr) !=
          noErr)
    return CFRef<CFStringRef>();
  return CFRef<CFStringRef>::Adopt(text);
}

// Whether a label shows the text whole, or its beginning and an ellipsis, or nothing.
bool WholeOrCut(CFStringRef shown, std::string const& utf8) {
  CFRef<CFStringRef> const wholeText = CFStringOfUTF8(utf8);
  std::u16string const whole = wholeText ? UnitsOf(wholeText.get()) : std::u16string();
  std::u16string const part = shown != nullptr ? UnitsOf(shown) : std::u16string();
  if (part == whole || part.empty()) return true;
  return part.back() == kEllipsis && whole.compare(0, part.size() - 1, part, 0, part.size() - 1) == 0;
}

bool Inside(Rect const& inner, Rect const& outer) {
  return inner.top >= outer.top && inner.left >= outer.left && inner.bottom <= outer.bottom &&
         inner.right <= outer.right;
}

// Every fill of a bar lies inside a bar: tray bars are framed 70 pixels wide and filled 66, toner
// bars framed 15 and filled 11. A fill above its bar shows a level above 100 %.
void CheckBars(std::vector<QDRecordedOp> const& ops) {
  struct Bar {
    int frame;
    int fill;
  } const bars[] = {{70, 66}, {15, 11}};
  for (Bar const& bar : bars) {
    std::vector<Rect> frames;
    for (QDRecordedOp const& op : ops) {
      if (op.kind == QDOpKind::FrameRect && op.rect.right - op.rect.left == bar.frame) frames.push_back(op.rect);
    }
    for (QDRecordedOp const& op : ops) {
      if (op.kind != QDOpKind::PaintRect || op.rect.right - op.rect.left != bar.fill) continue;
      bool inBar = false;
      for (Rect const& frame : frames) inBar = inBar || Inside(op.rect, frame);
      if (!inBar) Fail("a bar is drawn for a level outside 0 to 100 %");
    }
  }
}

// The labels the view set: a tray's name, wrapped in its label's font, lies inside its label and is the
// name itself or its beginning and an ellipsis, a tray's level is a percentage from 0 to 100, and a
// toner's percentage tells the level it was given.
void CheckLabels(WindowRef window, PrinterStatus const& status, bool binPaper) {
  for (int i = 0; i < status.trayCount; ++i) {
    CFRef<CFStringRef> name = LabelText(window, kTrayNameLabelID + i);
    ControlID const labelID{0, kTrayNameLabelID + i};
    ControlRef label = nullptr;
    if (!name || GetControlByID(window, &labelID, &label) != noErr) Fail("a tray's name label is missing");
    Rect bounds{};
    GetControlBounds(label, &bounds);
    Point const size = LabelTextSize(label, name.get());
    if (size.h > bounds.right - bounds.left ||
        size.v > std::max<int>(bounds.bottom - bounds.top, LabelLineHeight(label)))
      Fail("a tray's name runs outside its label");
    PDE_TrayInfo const& tray = status.trays[static_cast<std::size_t>(i)];
    if (!WholeOrCut(name.get(), tray.GetTrayName() + " (" + tray.GetMediaName() + ")"))
      Fail("a tray's cut name is not the name's beginning and an ellipsis");
    if (binPaper) continue;
    int percent = -1;
    std::string const level = UTF8Of(LabelText(window, kTrayLevelLabelID + i).get());
    if (std::sscanf(level.c_str(), "%d%%", &percent) != 1 || percent < 0 || percent > 100)
      Fail("a tray's level label is no percentage from 0 to 100");
  }
  for (int k = 0; k < status.tonerCount; ++k) {
    int32_t const level = status.toners[static_cast<std::size_t>(k)].GetLevel();
    // A level too long for its label (a server's capacity far below its level) is cut like any text.
    CFRef<CFStringRef> const shown = LabelText(window, kTonerLevelLabelID + k);
    if (!shown || CFStringGetLength(shown.get()) == 0 ||
        !WholeOrCut(shown.get(), level < 0 ? "???" : std::to_string(level) + "%"))
      Fail("a toner's label does not tell its level");
  }
}

// The printer info pane's refresh: the query, the view drawn from it, the summary lines, and every
// server text cut to the label it is shown in.
void ShowPrinterStatus(std::string const& host, bool binPaper) {
  PrinterStatus const status = QueryParvanel(host, nullptr);
  if (status.trayCount < 0 || status.trayCount > PrinterStatus::kMaxTrays || status.tonerCount < 0 ||
      status.tonerCount > PrinterStatus::kMaxToners)
    Fail("the status holds more trays or colorants than the pane shows");

  WindowRef window = nullptr;
  if (CreateWindowFromNib(PaneNib(), CFSTR("PDEMain"), &window) != noErr) Fail("the pane's window cannot be made");
  // Shown, as the print dialog shows it.
  ShowWindow(window);
  {
    UI_PrinterInfo view(window, false, binPaper);
    view.Initialize();
    CGrafPtr port = GetWindowPort(window);
    QDClearRecording(port);
    view.UpdateUI(status);
    CheckBars(QDGetRecording(port));
    CheckLabels(window, status, binPaper);
    for (int line = 0; line <= status.trayCount + 1; ++line) {
      auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(kCFAllocatorDefault, 0));
      auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(kCFAllocatorDefault, 0));
      bool const given = PrepareSummary(status, title.get(), value.get(), line);
      if (given != (line == 0 ? status.tonerCount > 0 : line <= status.trayCount))
        Fail("a summary line is given or left out against the status");
    }

    SInt16 const statusWidth = WidthOfControl(window, kHeaderSignature, kStatusTextID);
    CheckCut(status.firstMessage, statusWidth);
    CheckCut(status.secondMessage, statusWidth);
    SInt16 const trayWidth = WidthOfControl(window, 0, kTrayNameLabelID);
    for (int i = 0; i < status.trayCount; ++i) {
      PDE_TrayInfo const& tray = status.trays[static_cast<std::size_t>(i)];
      CheckCut(tray.GetMediaName(), trayWidth);
    }
    SInt16 const tonerWidth = WidthOfControl(window, 0, kTonerNameLabelID);
    for (int k = 0; k < status.tonerCount; ++k)
      CheckCut(status.toners[static_cast<std::size_t>(k)].GetTonerName(), tonerWidth);
  }
  DisposeWindow(window);
}

CFRef<CFStringRef> ApplicationText(char const* text) {
  if (text == nullptr) return CFRef<CFStringRef>();
  return CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingMacRoman));
}

// The device's and the device links' names come in UTF-8, as the client keeps every server text.
CFRef<CFStringRef> ClientText(char const* text) {
  if (text == nullptr) return CFRef<CFStringRef>();
  CFRef<CFStringRef> string = CFStringOfUTF8(text);
  if (!string) Fail("a server text the client kept is no UTF-8");
  return string;
}

// The number of options of an expert item, at most kMaxOptionNames.
long OptionCount(HuevantaItem& item) {
  long count = 0;
  while (count < kMaxOptionNames && item.getNthItemName(static_cast<int>(count + 1)) != nullptr) ++count;
  return count;
}

// A feature block of the job ticket: its first line the comment that opens it, its last the one
// that ends it, and every PostScript string in between closed where it is meant to be: a server
// value that closed a string early would run as PostScript in the job.
void CheckFeatureBlock(std::string const& block) {
  std::string_view const begin = "%%BeginFeature: ";
  std::string_view const end = "%%EndFeature\n";
  std::size_t const firstLine = block.find('\n');
  if (block.size() < begin.size() + end.size() || block.compare(0, begin.size(), begin) != 0 ||
      block.compare(block.size() - end.size(), end.size(), end) != 0)
    Fail("an expert item's PostScript is no whole feature block");
  int depth = 0;
  bool comment = false;
  for (std::size_t i = firstLine + 1; i < block.size() - end.size(); ++i) {
    char const c = block[i];
    if (comment) {
      comment = c != '\n' && c != '\r';
    } else if (depth > 0) {
      if (c == '\\') ++i;
      depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    } else if (c == '(') {
      depth = 1;
    } else if (c == ')') {
      Fail("an expert item's PostScript closes a string it never opened");
    } else {
      comment = c == '%';
    }
  }
  if (depth != 0) Fail("an expert item's PostScript leaves a string open");
}

// The device-link name the expert dialog shows for every pair of the two items' options.
void CheckDeviceLinks(ExpertColorFeatures& features, HuevantaItem* input, HuevantaItem* profile,
                      char const* (ExpertColorFeatures::*lookUp)(HuevantaItem*, HuevantaItem*)) {
  if (input == nullptr || profile == nullptr) return;
  long const inputs = std::min<long>(OptionCount(*input), kMaxLinkOptions);
  long const profiles = std::min<long>(OptionCount(*profile), kMaxLinkOptions);
  for (long p = 1; p <= profiles; ++p) {
    profile->setValue(p);
    for (long i = 1; i <= inputs; ++i) {
      input->setValue(i);
      CheckCut(ClientText((features.*lookUp)(input, profile)).get(), kColorPopupWidth);
    }
  }
}

// The color pane's two-way expert fetch against the color PPD: the device's and every feature's
// name, option and summary line cut to the expert dialog's popups, the job ticket's PostScript of
// every feature, and the device links between every pair of options.
void FetchColorFeatures(std::string const& host) {
  static std::string const ppd = std::string(NUV_FIXTURES_DIR) + "/huevanta/ColorGroup.ppd";
  static CFURLRef const url = fuzzsupport::CreateURL(ppd, false);
  static CFArrayRef const names = fuzzsupport::CreateStringArray({"NUVHVT.PPD"});
  auto document = std::make_unique<NUVPPD>(url, kParseOrphans | kParseHidden, names);
  if (document->GetControls() == nullptr) Fail("the color PPD cannot be read");
  ExpertColorFeatures features(document.get(), true, host.c_str(), true, false, nullptr);
  auto* list = dynamic_cast<HuevantaBIDIItemList*>(features.getExpertColorFeatures());
  if (list == nullptr) return;
  CheckCut(ClientText(list->GetDeviceName()).get(), kColorPopupWidth);
  for (HuevantaItem* item = features.FirstExpertColorItem(); item != nullptr; item = features.NextExpertColorItem()) {
    CFStringRef name = nullptr;
    if (item->getFeatureDisplayName(name)) CheckCut(CFRef<CFStringRef>::Adopt(name).get(), kColorPopupWidth);
    for (int n = 1; n <= kMaxOptionNames; ++n) {
      char const* option = item->getNthItemName(n);
      if (option == nullptr) break;
      CheckCut(ApplicationText(option).get(), kColorPopupWidth);
    }
  }
  features.restartWalks();
  for (long line = 0; line < kMaxOptionNames; ++line) {
    auto title = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(kCFAllocatorDefault, 0));
    auto value = CFRef<CFMutableStringRef>::Adopt(CFStringCreateMutable(kCFAllocatorDefault, 0));
    bool enabled = false;
    if (!features.getExpertColorFeatureInfo(title.get(), value.get(), enabled)) break;
    CheckCut(title.get(), kColorPopupWidth);
    CheckCut(value.get(), kColorPopupWidth);
  }
  for (HuevantaItem* item = list->firstItem(); item != nullptr; item = HuevantaItemList::nextItem(item)) {
    PostScriptWriter const write = features.expertPostScript(item);
    long const length = write(nullptr, 0);
    if (length <= 0) continue;
    std::string block(static_cast<std::size_t>(length), '\0');
    if (write(reinterpret_cast<unsigned char*>(block.data()), length) != length)
      Fail("an expert item's PostScript size and fill disagree");
    CheckFeatureBlock(block);
  }
  HuevantaItem* profile = list->findByKeyword("*NVOutProfile");
  CheckDeviceLinks(features, list->findByKeyword("*NVRGBOverride"), profile,
                   &ExpertColorFeatures::RGBSeparationDeviceLinkExists);
  CheckDeviceLinks(features, list->findByKeyword("*NVSimulation"), profile,
                   &ExpertColorFeatures::CYMKSimulationDeviceLinkExists);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, std::size_t size) {
  static fuzzsupport::ScratchPath const file(".client.plist");
  PaneNib();
  // Delays the description asks for are not waited.
  kcore_setTimeScale(0.0);
  if (!file.Write(data, size)) return 0;
  kcore_resetInvalidFrees();
  if (kcore_setDescriptionFiles(file.Path().c_str()) > 0) {
    std::vector<std::string> const hosts = FirstServerHosts(data, size);
    if (!hosts.empty()) ShowPrinterStatus(hosts.front(), (size & 1) != 0);
    // The color pane looks a name up; a dotted address is taken as it is, with no look-up.
    for (std::string const& host : hosts) {
      if (inet_addr(host.c_str()) == INADDR_NONE) continue;
      FetchColorFeatures(host);
      break;
    }
  }
  if (kcore_liveAllocations() != 0) Fail("the client leaves framework memory unfreed");
  if (kcore_invalidFrees() != 0) Fail("the client frees framework memory it does not hold");
  if (kcore_liveConnections() != 0 || kcore_liveSessions() != 0) Fail("the client leaves a connection or session open");
  kcore_setDescriptionFiles(nullptr);
  return 0;
}
