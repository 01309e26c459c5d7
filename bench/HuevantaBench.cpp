// Google Benchmark measurements of the color pane's data object over a large color PPD.
#include <PrintCore/PMHostSupport.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "CFRef.h"
#include "HuevantaData.h"
#include "HuevantaItemList.h"
#include "HuevantaKeywords.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "NUVPPD.h"
#include "PDEIdentity.h"

// Times two steps over one large generated color PPD: building the color data object until its
// expert list is ready, and writing its job-ticket entries. LargeColorPPD composes the text,
// ColorPrinter writes it to a temporary file, parses it and opens a print session, and Printer
// hands that one instance to both benchmarks. Each benchmark makes its own settings ticket from
// the shared session and does its setup ahead of the timed loop.
PDEBundleIdentity const& GetPDEBundleIdentity() {
  static PDEBundleIdentity const identity = {"com.nuv.print.pde.0B6F1C4E-2C55-4A59-8E1B-7A0C9D3E2F10.Hvnt", 'NUV1',
                                             "Huevanta"};
  return identity;
}

PDEPaneObject* CreatePDEPaneObject() { return nullptr; }

namespace {

// With the constants below, the pane popups and those of the other groups come to 200 + 20 * 20 =
// 600, or 14,400 options at 24 each.
constexpr int kOptionsPerPopup = 24;
constexpr int kPanePopups = 200;
constexpr int kPaneBooleans = 100;
constexpr int kOtherGroups = 20;

// The keyword comes with its leading asterisk, which is dropped for the default line and the
// setpagedevice key: "*NVPane0" gives "*DefaultNVPane0: O1". It must not be empty, since substr(1)
// would throw.
std::string PopupBlock(std::string const& keyword, std::string const& group) {
  std::string bare = keyword.substr(1);
  std::string text = "*%NUVFlags " + keyword + ": \"Setup\"\n*%NUVGroup " + keyword + ": " + group + "\n*OpenUI " +
                     keyword + "/" + bare + ": PickOne\n*Default" + bare + ": O1\n";
  // Counts from 1 so that O1, named above as the default, is one of the options.
  for (int i = 1; i <= kOptionsPerPopup; ++i) {
    std::string option = "O" + std::to_string(i);
    text += keyword + " " + option + "/Option " + std::to_string(i) + ": \"<< /" + bare + " (" + option +
            ") >> setpagedevice\"\n";
  }
  return text + "*CloseUI: " + keyword + "\n";
}

// A vendor-form PPD whose color roll-down holds the color mode, all 18 expert popups, 200 other popups
// and 100 booleans (24 options each), beside 20 other roll-downs of 20 popups.
std::string LargeColorPPD() {
  // Each parent is declared before the line that refers to it: the page, then the scroll pane in
  // it, then the color roll-down in the scroll pane.
  std::string text =
      "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
      "*LanguageEncoding: ISOLatin1\n*PCFileName: \"NUVHVT.PPD\"\n*ModelName: \"Large Color\"\n"
      "*%NUVPropPage NVPPTelvaPrint/Print: \"True\"\n*%NUVGroupName TPScroll/Scroll Pane: \"True\"\n"
      "*%NUVParent TPScroll/NVPPTelvaPrint: \"True|Scrollpane\"\n*%NUVGroupName TPHuevanta/Color: \"True\"\n"
      "*%NUVParent TPHuevanta/TPScroll: \"True|Rolldown\"\n";
  for (int g = 0; g < kOtherGroups; ++g) {
    std::string group = "TPOther" + std::to_string(g);
    text += "*%NUVGroupName " + group + "/Other: \"True\"\n*%NUVParent " + group + "/TPScroll: \"True|Rolldown\"\n";
  }
  text +=
      "*%NUVFlags *NVColorMode: \"Setup\"\n*%NUVGroup *NVColorMode: TPHuevanta\n*OpenUI *NVColorMode/Print Mode: "
      "PickOne\n*DefaultNVColorMode: CMYK\n"
      "*NVColorMode CMYK/Standard: \"(CMYK)\"\n*NVColorMode GRAY/Gray: \"(GRAY)\"\n"
      "*NVColorMode Expert/Expert: \"(Expert)\"\n*CloseUI: *NVColorMode\n";
  // Entry 0 is skipped and the last index is included, so the number of expert popups equals
  // kLastExpertKeywordIdx, the count BuildColorData checks for.
  for (int i = 1; i <= kLastExpertKeywordIdx; ++i) text += PopupBlock(gHuevantaKeywords[i], "TPHuevanta");
  for (int i = 0; i < kPanePopups; ++i) text += PopupBlock("*NVPane" + std::to_string(i), "TPHuevanta");
  for (int i = 0; i < kPaneBooleans; ++i) {
    std::string keyword = "*NVFlag" + std::to_string(i);
    text += "*%NUVFlags " + keyword + ": \"Setup\"\n*%NUVGroup " + keyword + ": TPHuevanta\n*OpenUI " + keyword +
            "/Flag: Boolean\n*Default" + keyword.substr(1) + ": False\n" + keyword + " True/On: \"true\"\n" + keyword +
            " False/Off: \"false\"\n" + "*CloseUI: " + keyword + "\n";
  }
  for (int g = 0; g < kOtherGroups; ++g) {
    for (int i = 0; i < 20; ++i) {
      // The "x" keeps the keywords distinct: without it, group 1 with popup 11 and group 11 with
      // popup 1 would both be *NVOther111.
      text += PopupBlock("*NVOther" + std::to_string(g) + "x" + std::to_string(i), "TPOther" + std::to_string(g));
    }
  }
  return text;
}

// The generated PPD, its parsed document and a print session, made once.
struct ColorPrinter {
  ColorPrinter() {
    // A writable array, because mkstemp replaces the six X characters in place.
    char name[] = "/tmp/huevanta-bench-XXXXXX";
    int fd = mkstemp(name);
    // mkstemp has already created the file; its descriptor is not needed, as the text goes through
    // a stream.
    if (fd >= 0) close(fd);
    path = name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the parser opens it.
    std::ofstream(path) << LargeColorPPD();
    auto url = CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
        nullptr, reinterpret_cast<UInt8 const*>(path.c_str()), static_cast<CFIndex>(path.size()), false));
    document = std::make_unique<NUVPPD>(url.get(), kParseOrphans | kParseHidden, nullptr);
    auto ppd = CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8));
    PMCreateSessionWithPrinter(CFSTR("Large Color"), CFSTR("lpd://printer.example/queue"), ppd.get(), &session);
  }
  // Runs at process exit, as the instance is a static. The document is a member, so it is
  // destroyed only after this body has removed the file.
  ~ColorPrinter() {
    PMRelease(session);
    std::remove(path.c_str());
  }
  std::string path;
  std::unique_ptr<NUVPPD> document;
  PMPrintSession session = nullptr;
};

// The static is built on the first call, so a run that filters out both benchmarks never generates
// the PPD.
ColorPrinter& Printer() {
  static ColorPrinter printer;
  return printer;
}

// The data object built and its PPD-only expert fetch finished, as Initialize and the first Open see it.
void BuildColorData(benchmark::State& state) {
  ColorPrinter& printer = Printer();
  PrintSettingsTicket settings(printer.session);
  NUVJobTicket ticket(&settings, CFSTR("NUV.PSData.bench"));
  for (auto _ : state) {
    // Built and destroyed in each iteration, so the time covers construction, the wait for the
    // expert fetch and destruction.
    HuevantaData data(printer.session, printer.document.get(), ticket, false, nullptr);
    data.WaitForExpertColorFeatures(false);
    HuevantaItemList* expert = data.GetExpertColorFeaturesList();
    if (!data.Valid() || expert == nullptr || expert->count() != kLastExpertKeywordIdx) {
      state.SkipWithError(data.Valid() ? "no expert list" : "not valid");
      // SkipWithError does not leave the loop body by itself.
      break;
    }
    benchmark::DoNotOptimize(expert);
  }
}
BENCHMARK(BuildColorData)->Unit(benchmark::kMillisecond);

// The job-ticket entries of a Sync(false): keywords, the pane items' and the expert items' PostScript.
void ColorJobTicket(benchmark::State& state) {
  ColorPrinter& printer = Printer();
  PrintSettingsTicket settings(printer.session);
  // Needed only to construct the data object; the loop writes to tickets of its own.
  NUVJobTicket unused(&settings, CFSTR("NUV.PSData.bench"));
  HuevantaData data(printer.session, printer.document.get(), unused, false, nullptr);
  // Waiting here keeps the expert fetch out of the timed loop.
  data.WaitForExpertColorFeatures(false);
  for (auto _ : state) {
    NUVJobTicket ticket(&settings, CFSTR("NUV.PSData.bench"));
    data.OutPostscriptData(ticket);
    benchmark::DoNotOptimize(ticket.EntryCount());
  }
}
BENCHMARK(ColorJobTicket)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
