// Test support of the color pane: its bundle, parsed color PPDs, generated PPDs, job tickets and servers.
#include "HuevantaTestSupport.h"

#include <kcore/SimulatedServer.h>

#include <cstdio>
#include <filesystem>

#include "BundleAt.h"
#include "CFRef.h"
#include "HuevantaKeywords.h"
#include "JobTicket.h"
#include "NUVJobTicket.h"
#include "PDEBundle.h"
#include "PDEIdentity.h"
#include "PPDText.h"
#include "PPDXControls.h"
#include "PPDXGroups.h"
#include "PPDXPopupControl.h"
#include "PPDXRollDown.h"

namespace fs = std::filesystem;

// The header's extern declaration gives this const array external linkage, so the tests can name
// it; the identity and the bundle on disk both take it from here and so agree.
char const kTestBundleID[] = "com.nuv.print.pde.5B0C7E5E-1D7A-4E61-9C1E-6F2D3A4B5C6D.Hvnt";

PDEBundleIdentity const& GetPDEBundleIdentity() {
  static PDEBundleIdentity const identity = {kTestBundleID, 'NUV1', "Huevanta"};
  return identity;
}

PDEPaneObject* CreatePDEPaneObject() { return nullptr; }

// The first call builds the bundle in a temporary directory and later calls reuse it. Both are
// static so the files last as long as the bundle that refers to them. The static keeps the
// reference, so callers must not release what they get.
CFBundleRef HuevantaTestBundle() {
  static TempDir dir;
  static CFBundleRef const bundle = [] {
    std::string path = MakeBundle(dir, "Huevanta", kTestBundleID, {"NUVHVT.PPD"});
    for (char const* resources : {"NUV Utils/Resources", "Huevanta/Resources"}) {
      // The pane's resources are copied second, so they win where both folders hold a file of the
      // same name. Without overwrite_existing, fs::copy would throw at such a file.
      fs::copy(fs::path(NUV_SOURCE_DIR) / resources, fs::path(path) / "Contents" / "Resources",
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    return CreateBundleAt(path);
  }();
  // Outside the initializer on purpose: each call records the bundle again, not just the first.
  PDEBundle::InitBundle(bundle);
  return bundle;
}

std::string HuevantaFixture(std::string const& name) { return std::string(NUV_FIXTURES_DIR "/huevanta/") + name; }

// Builds a one-name list from `served` and hands it to the parser with the file's URL. A document
// left without controls counts as unreadable and is destroyed here, so callers need to test only
// for null.
std::unique_ptr<NUVPPD> ParseColorPPD(std::string const& path, char const* served) {
  auto url = CFRef<CFURLRef>::Adopt(CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<UInt8 const*>(path.c_str()), static_cast<CFIndex>(path.size()), false));
  auto name = CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, served, kCFStringEncodingUTF8));
  CFStringRef names[] = {name.get()};
  auto list = CFRef<CFArrayRef>::Adopt(
      CFArrayCreate(kCFAllocatorDefault, reinterpret_cast<void const**>(names), 1, &kCFTypeArrayCallBacks));
  auto document = std::make_unique<NUVPPD>(url.get(), kParseOrphans | kParseHidden, list.get());
  if (document->GetControls() == nullptr) return nullptr;
  return document;
}

// The keyword must start with its asterisk, which is cut off where the PPD syntax wants the bare
// name: "*NVPaperSim" gives "*OpenUI *NVPaperSim/NVPaperSim" and "*DefaultNVPaperSim". Each
// option's keyword doubles as its display name, and the default is not checked against the
// options.
std::string PickOne(std::string const& keyword, std::string const& defaultOption,
                    std::vector<std::pair<std::string, std::string>> const& options, std::string const& group) {
  std::string bare = keyword.substr(1);
  std::string text = "*%NUVFlags " + keyword + ": \"Setup\"\n*%NUVGroup " + keyword + ": " + group + "\n*OpenUI " +
                     keyword + "/" + bare + ": PickOne\n*Default" + bare + ": " + defaultOption + "\n";
  for (auto const& [option, code] : options) text += keyword + " " + option + "/" + option + ": \"" + code + "\"\n";
  return text + "*CloseUI: " + keyword + "\n";
}

std::string GeneratedPPDHeader(bool page) {
  // Without a language version the options would have no display names.
  std::string text = PPDHead("NUVHVT.PPD", "Generated");
  // Whoever adds groups must name the same page as parent: NVPPTelvaPrint when `page` is true,
  // TPMain otherwise.
  return text + (page ? "*%NUVPropPage NVPPTelvaPrint/Print: \"True\"\n" : "*%NUVPropPage TPMain/Main: \"True\"\n");
}

// Nests the groups as page, then TPScroll, then the TPHuevanta roll-down. The directory lives
// until the parse has returned, so the file is there while it is read.
std::unique_ptr<NUVPPD> ColorPPDWith(std::string const& options, std::string const& extra, bool page) {
  std::string text = GeneratedPPDHeader(page);
  text += "*%NUVGroupName TPScroll/Scroll Pane: \"True\"\n*%NUVGroupName TPHuevanta/Color: \"True\"\n";
  text += page ? "*%NUVParent TPScroll/NVPPTelvaPrint: \"True|Scrollpane\"\n"
               : "*%NUVParent TPScroll/TPMain: \"True|Scrollpane\"\n";
  text += "*%NUVParent TPHuevanta/TPScroll: \"True|Rolldown\"\n" + options + extra;
  TempDir dir;
  std::string path = dir.Write("generated.ppd", text);
  return ParseColorPPD(path);
}

std::vector<pdehost::JobTicketEntry> SavedEntries(NUVJobTicket& ticket, PMPrintSession session) {
  std::vector<pdehost::JobTicketEntry> entries;
  if (!ticket.Save(CFSTR("com.nuv.test"))) return entries;
  PrintSettingsTicket settings(session);
  CFStringRef path = nullptr;
  auto key = CFRef<CFStringRef>::Adopt(CreatePostscriptDataFileKey());
  if (settings.Get(key.get(), path) != noErr || path == nullptr) return entries;
  // Copied into a string of our own, because the name is still needed for reading and removing the
  // file.
  std::string file = Text(path);
  std::string error;
  pdehost::ReadJobTicket(file, &entries, &error);
  std::remove(file.c_str());
  settings.Release(key.get());
  return entries;
}

// A missing TPHuevanta group, or one that is not a roll-down, gives an empty list; TPColor is not
// tried. The controls object keeps the position of the walk, so the loop body must not start
// another popup walk on it.
std::vector<std::string> ColorGroupPopups(NUVPPD& document) {
  std::vector<std::string> names;
  auto* rollDown = dynamic_cast<PPDXRollDown*>(document.GetGroups()->Find("TPHuevanta", true));
  PPDXControls* controls = rollDown ? rollDown->Controls() : nullptr;
  for (PPDXPopupControl* popup = controls ? controls->FirstPopupControl() : nullptr; popup != nullptr;
       popup = controls->NextPopupControl()) {
    names.push_back(popup->Keyword());
  }
  return names;
}

size_t BidiPopupCount(NUVPPD& document) {
  size_t count = 0;
  for (std::string const& keyword : ColorGroupPopups(document)) count += isBidiKeyword(keyword.c_str()) ? 1 : 0;
  return count;
}

void ColorServerTest::SetUp() {
  DescribedServerTest::SetUp();
  // Comes after the base set-up, so this list of servers is the one in force when the test body
  // starts.
  UseColorServers();
}

// Joins the description files with colons. A fatal assertion returns only from this method: during
// SetUp it keeps the test body from running, but after a call from a test body that body goes on.
void ColorServerTest::UseColorServers(std::string const& more) {
  std::string paths = std::string(NUV_FIXTURES_DIR "/servers/studio.plist:") + HuevantaFixture("servers.plist");
  if (!more.empty()) paths += ":" + more;
  ASSERT_GT(kcore_setDescriptionFiles(paths.c_str()), 0);
}
