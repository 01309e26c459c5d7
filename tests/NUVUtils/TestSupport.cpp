// Helpers of the toolkit tests: test bundles and the toolkit's own bundle.
#include "TestSupport.h"

#include <PrintCore/PMHostSupport.h>

#include "BundleAt.h"
#include "PDEBundle.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Builds plug-in bundle folders for the tests and keeps one, carrying the toolkit's own resources,
// for the life of the process. ToolkitBundle makes that one through MakeBundle on its first call,
// then records it with PDEBundle on every call.
std::string MakeBundle(TempDir const& dir, std::string const& name, std::string const& identifier,
                       std::vector<std::string> const& servedNames, std::string const& extraInfo) {
  std::string root = name + ".plugin/Contents/";
  // The identifier goes into the XML unescaped, and extraInfo must consist of whole key and value
  // elements, since it lands directly inside the dictionary.
  dir.Write(
      root + "Info.plist",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n"
      "\t<key>CFBundleIdentifier</key>\n\t<string>" +
          identifier + "</string>\n" + extraInfo + "</dict>\n</plist>\n");
  // Without names there is no PrinterList.plist at all, which differs from one holding an empty
  // array.
  if (!servedNames.empty()) {
    std::string names;
    for (auto const& served : servedNames) names += "\t\t<string>" + served + "</string>\n";
    dir.Write(root + "PrinterList.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
              "\t<key>PCFILENAME</key>\n\t<array>\n" +
                  names + "\t</array>\n</dict>\n</plist>\n");
  }
  return dir.path() + "/" + name + ".plugin";
}

CFBundleRef ToolkitBundle() {
  static CFBundleRef const bundle = [] {
    // Lives to the end of the process, as the bundle does, and is removed at exit.
    static TempDir const dir("nuvutils-toolkit");
    std::string path = MakeBundle(dir, "Toolkit", "com.test.toolkit", {"A.PPD"});
    // Has to follow MakeBundle, which creates Contents: the copy makes the Resources folder but
    // not its missing parents.
    fs::copy(fs::path(NUV_SOURCE_DIR) / "NUV Utils" / "Resources", fs::path(path) / "Contents" / "Resources",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    CFBundleRef made = CreateBundleAt(path);
    PDEBundle::InitBundle(made);
    return made;
  }();
  // Repeated on every call, because a test may have recorded another bundle since the last one.
  PDEBundle::InitBundle(bundle);
  return bundle;
}
