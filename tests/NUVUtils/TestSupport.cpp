// Helpers of the toolkit tests: temporary folders, test bundles and print sessions.
#include "TestSupport.h"

#include <PrintCore/PMHostSupport.h>

#include "PDEBundle.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "nuvutils-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  char* made = mkdtemp(buffer.data());
  mPath = made != nullptr ? made : "";
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!mPath.empty()) fs::remove_all(mPath, ignored);
}

std::string TempDir::Write(std::string const& relative, std::string const& contents) const {
  fs::path file = fs::path(mPath) / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << contents;
  return file.string();
}

std::string MakeBundle(TempDir const& dir, std::string const& name, std::string const& identifier,
                       std::vector<std::string> const& servedNames, std::string const& extraInfo) {
  std::string root = name + ".plugin/Contents/";
  dir.Write(
      root + "Info.plist",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n"
      "\t<key>CFBundleIdentifier</key>\n\t<string>" +
          identifier + "</string>\n" + extraInfo + "</dict>\n</plist>\n");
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

CFRef<CFStringRef> Str(char const* text) {
  return CFRef<CFStringRef>::Adopt(CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8));
}

std::string Text(CFStringRef string) {
  if (string == nullptr) return "";
  char buffer[4096];
  if (!CFStringGetCString(string, buffer, sizeof(buffer), kCFStringEncodingUTF8)) return "";
  return buffer;
}

CFBundleRef ToolkitBundle() {
  static CFBundleRef const bundle = [] {
    static TempDir* dir = new TempDir();
    std::string path = MakeBundle(*dir, "Toolkit", "com.test.toolkit", {"A.PPD"});
    fs::copy(fs::path(NUV_SOURCE_DIR) / "NUV Utils" / "Resources", fs::path(path) / "Contents" / "Resources",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto url = CFRef<CFURLRef>::Adopt(
        CFURLCreateWithFileSystemPath(nullptr, Str(path.c_str()).get(), kCFURLPOSIXPathStyle, true));
    CFBundleRef made = CFBundleCreate(nullptr, url.get());
    PDEBundle::InitBundle(made);
    return made;
  }();
  PDEBundle::InitBundle(bundle);
  return bundle;
}

TestSession::TestSession(std::string const& ppdPath) {
  auto ppd = ppdPath.empty() ? CFRef<CFStringRef>() : Str(ppdPath.c_str());
  PMCreateSessionWithPrinter(CFSTR("Test Printer"), CFSTR("lpd://printer.example/queue"), ppd.get(), &mSession);
}

TestSession::~TestSession() {
  if (mSession != nullptr) PMRelease(mSession);
}

std::string ReadFile(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}
